// The fixture of the tests that reach for the dialog's widgets.
#pragma once

#include "dialog/main_form.h"
#include "host/application.h"
#include "tests/support/addin_test.h"

namespace vexa::test {

class DialogTest : public AddinTest {
protected:
    F_Main& form() { return static_cast<F_Main&>(*host().addin().mainForm()); }

    std::optional<std::string> stored(std::string_view name)
    {
        return cx().system.registry.GetSetting({"VEXA16", "4", name});
    }

    void store(std::string_view name, std::string_view text)
    {
        cx().system.registry.SaveSetting({"VEXA16", "4", name}, text);
    }
};

} // namespace vexa::test

// The sibling server that keeps named values with a drawing.
#pragma once

#include "platform/document.h"

namespace vexa {

struct DrawingVariable {
    std::string_view owner; ///< the build name of the add-in that it belongs to
    std::string_view name;
    std::string_view subKey;
};

class VariableServer : public AutomationObject {
public:
    /// "!INIT" prepares the server; 0 is success.
    virtual int AppCommand(AcadDocument& document, std::string_view command) = 0;
    virtual Variant KVTGetVar(AcadDocument& document, const DrawingVariable& variable,
                              const Variant& fallback) = 0;
    virtual void KVTSaveVar(AcadDocument& document, const DrawingVariable& variable,
                            const Variant& value) = 0;
};

} // namespace vexa

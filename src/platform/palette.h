// The component through which the add-in puts rows of its own into the Properties palette.
#pragma once

#include "platform/entities.h"

#include <functional>

namespace vexa {

enum class RowValueType { Integer, Real, Text };

/// An item of an entity's extended data: the n-th of its group code in that application's record.
struct XDataBinding {
    std::string application;
    int code = 0;
    int occurrence = 1; ///< counted from 1
};

struct RowChoice {
    std::string text; ///< what the palette shows
    Variant value;
};

struct PaletteRow {
    std::string category;
    std::string className; ///< the entities that get the row; "AcDbEntity" for all
    std::string displayName;
    std::string description;
    bool readOnly = false;
    /// What typed text is turned into. A bound row goes by its group code instead.
    RowValueType valueType = RowValueType::Text;
    /// The palette shows and writes that item itself; `OnSet` is called after the write, and where it
    /// refuses, the item is put back.
    std::optional<XDataBinding> binding;
    std::vector<RowChoice> enumeration;

    /// For one entity the palette asks all rows, in the order of their activation, whether they are
    /// enabled, and then the enabled ones for their values. Each callback may be left out; one that
    /// throws `HostError` counts as not enabled, no value, or a refused edit.
    std::function<bool(const Ref<AcadEntity>&)> OnEnabled;
    std::function<Variant(const Ref<AcadEntity>&)> OnGet;
    std::function<void(const Ref<AcadEntity>&, const Variant&)> OnSet;
};

/// One row. It leaves the palette when its last reference goes.
class OpmProperty : public AutomationObject {
public:
    virtual void Activate(PaletteRow row) = 0;
};

} // namespace vexa

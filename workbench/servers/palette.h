// The Properties palette without its looks: which rows the selection has, and what editing one does.
#pragma once

#include "platform/palette.h"

#include <list>

namespace vexa::workbench {

class Palette {
public:
    struct Row {
        std::string category;
        std::string name;
        std::string description;
        std::string text;
        bool readOnly = false;
        std::vector<std::string> choices;
    };

    /// With the rows for layer and colour.
    Palette();

    /// The row component, whose row belongs to this palette once it is activated.
    Ref<AutomationObject> makeComponent();

    /// The rows that are enabled for every selected entity.
    std::vector<Row> rowsFor(const Entities& selection) const;
    /// Throws `HostError` where there is no such row, or it does not take the text.
    void edit(const Entities& selection, std::string_view name, const std::string& text) const;

private:
    class Component;

    std::vector<const PaletteRow*> enabledFor(const Entities& selection) const;

    std::shared_ptr<std::list<PaletteRow>> m_rows;
};

} // namespace vexa::workbench

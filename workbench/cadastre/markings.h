// Floor markings: the add-in's marking lines and areas, known by the records of their members.
#pragma once

#include "workbench/automation/document.h"

namespace vexa::workbench {

struct Marking {
    std::string group;
    const Entity* baseLine = nullptr;
    std::vector<const Entity*> members;
};

/// By their names in the cadastre: that of the group which a marking had when it was first entered.
std::map<std::string, Marking> markingsIn(const Drawing& drawing);

/// Lets the marking keep that name when it is rebuilt, which gives it another group.
void stampName(Drawing& drawing, const Marking& marking, const std::string& name);
/// Copies the one marking of an excerpt into a drawing, as a symbol that the add-in can rebuild.
void drawMarking(const SharedDrawing& open, const Drawing& excerpt, const std::string& name);

} // namespace vexa::workbench

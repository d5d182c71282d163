// What R12 says in other ways than the versions that are written.
#pragma once

#include "workbench/drawing/drawing.h"

namespace vexa::workbench {

/// R12 has other names for the two spaces.
std::string raisedBlockName(const std::string& name);
/// Gives an entity that is kept as tags its subclass markers, and a viewport its view as tags.
void raiseEntity(const Drawing& drawing, Entity& entity);
/// Has the dimension styles point to their arrow blocks, which R12 names.
void raiseDimStyles(Drawing& drawing);

} // namespace vexa::workbench

// Copying entities within a drawing and from one drawing into another.
#pragma once

#include "workbench/drawing/drawing.h"

namespace vexa::workbench {

/// Adds a copy, with its attributes and its extended data, to the same block.
Handle copyEntity(Drawing& drawing, const Entity& entity);

/// Both bring along the layers, linetypes, styles and blocks that the target lacks.
void importEntities(Drawing& target, const Drawing& source);
/// Makes the source's model space the block of that name. Throws `HostError`, and changes nothing, where
/// that block would contain itself.
void importAsBlock(Drawing& target, const Drawing& source, const std::string& name);

/// Copies entities into another drawing's model space, with no definitions but those that they use. A
/// clipped insert stays clipped.
std::vector<Handle> importExcerpt(Drawing& target, const Drawing& source,
                                  const std::vector<const Entity*>& entities);

/// Adds a reference with the block's attributes at their defaults; `insert` holds an `Insert`.
Handle addInsert(Drawing& drawing, Entity insert);

/// What is wrong with the way the blocks hold each other, if anything: one contains itself, or they nest
/// so deep or so often that they could never be drawn.
std::optional<std::string> nestingFault(const Drawing& drawing);

} // namespace vexa::workbench

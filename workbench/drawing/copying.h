// Copying entities within a drawing and from one drawing into another.
#pragma once

#include "workbench/drawing/drawing.h"

#include <map>

namespace vexa::workbench {

/// Adds a copy, with its attributes and its extended data, to the same block.
Handle copyEntity(Drawing& drawing, const Entity& entity);

/// The entities that could not go to another drawing, counted by their type in the file.
using PassedOver = std::map<std::string, int>;

/// Both bring along the layers, linetypes, styles and blocks that the target lacks, but no entity that is
/// nothing without the objects it points to.
PassedOver importEntities(Drawing& target, const Drawing& source);
/// Makes the source's model space the block of that name. Throws `HostError`, and changes nothing, where
/// that block would contain itself.
PassedOver importAsBlock(Drawing& target, const Drawing& source, const std::string& name);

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

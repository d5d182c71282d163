// Making a point's block, and exchanging it for that of another code.
#pragma once

#include "points/points.h"

namespace vexa {

/// Draws the point with its code's symbol, or else the default code's. A missing layer is made in that
/// colour, and made current; an empty name leaves the block on the current one. Where the point cannot be
/// written whole, nothing of it stays, and `HostError` says why.
void Point_CreateOrUpdate(Points& points, const TypeVexaPoint& point, const std::string& layer,
                          int layerColor);

/// Adds a block of the new code with the old one's place, record and attributes. The old one, which the
/// palette is still showing, is noted in `ObjectIDsEdited`. False, and nothing is added, where that fails.
bool Point_ChangeBlock(Points& points, AcadBlockReference& old, const std::string& newCode);
/// The block that has replaced this one; nothing where none has, or where that was undone.
Ref<AcadBlockReference> successorOf(const Points& points, ObjectId block);
/// Erases the blocks that have a successor, and forgets them.
void Point_DeleteObjectIDs(Points& points);

/// Gives each symbol that follows the plan's scale its size; `onEach` is called for every block.
void rescalePoints(Points& points, const std::function<void()>& onEach);

} // namespace vexa

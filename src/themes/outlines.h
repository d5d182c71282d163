// Finding the boundaries around a point, and merging the outlines of neighbouring areas.
#pragma once

#include "themes/draw_properties.h"

namespace vexa {

/// What the boundary search draws besides the outer boundary of the face around the point.
enum class BoundaryParts {
    Islands = 0,
    /// In place of the islands, the outlines of the areas that closed lines enclose within the face: their
    /// outer edges, and the islands and courtyards within them.
    Areas = 1,
};

/// Draws the outer boundary and the other parts as new polylines, and returns the largest first. With the
/// areas, what the added outlines enclose is an area whatever the others are: it may fill their holes.
Entities Rix_GetBoundaryAtPoint(Context& cx, Point3 point, std::string_view layerPattern,
                                BoundaryParts parts = BoundaryParts::Islands, const Entities& added = {});

/// Replaces the outlines of one area, its outer edge first, and their neighbours on the same layer by the
/// outlines of the areas that they enclose together: the common outer edges, and the islands and courtyards
/// within. The neighbours are the outlines that come near the outer edge and those that lie all around it.
void Rix_MergeOutlines(Context& cx, const Entities& outlines, const cRixDrawProperty& properties);

} // namespace vexa

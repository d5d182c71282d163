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

/// Draws the outer boundary and the other parts as new polylines, and returns the largest first.
Entities Rix_GetBoundaryAtPoint(Context& cx, Point3 point, std::string_view layerPattern,
                                BoundaryParts parts = BoundaryParts::Islands);

/// Replaces the outline and its neighbours on the same layer by the outlines of the areas that they enclose
/// together: the common outer edges, and the islands and courtyards within.
void Rix_MergeOutlines(Context& cx, const AcadEntity& outline, const cRixDrawProperty& properties);

} // namespace vexa

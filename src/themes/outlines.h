// Finding the boundaries around a point, and merging the outlines of neighbouring areas.
#pragma once

#include "themes/draw_properties.h"

namespace vexa {

/// Draws the outer boundary and the islands as new polylines, and returns the largest first.
Entities Rix_GetBoundaryAtPoint(Context& cx, Point3 point, std::string_view layerPattern);

/// Replaces the outline and its neighbours on the same layer by the contours around them all.
void Rix_MergeOutlines(Context& cx, const AcadEntity& outline, const cRixDrawProperty& properties);

} // namespace vexa

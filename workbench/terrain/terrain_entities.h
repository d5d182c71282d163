// What the terrain package puts into a drawing: plain faces, polylines and texts that any program reads.
#pragma once

#include "workbench/drawing/drawing.h"
#include "workbench/terrain/contours.h"

namespace vexa::workbench {

void drawFaces(Drawing& drawing, const std::vector<Face>& faces);

/// Every fifth level goes to a layer of its own, which is drawn bolder.
void drawContours(Drawing& drawing, const std::vector<Contour>& contours, double interval);
/// Writes its height along each contour wherever the line crosses it, and tells how often that was.
std::size_t labelContours(Drawing& drawing, Point3 start, Point3 end);
/// With their labels; what lies on a locked layer stays. Tells how many contours went.
std::size_t eraseContours(Drawing& drawing);

} // namespace vexa::workbench

// The faces that lines and arcs enclose.
#pragma once

#include "workbench/geometry/curve.h"

namespace vexa::workbench {

/// The outer boundary of the face around the point, and then its islands; none where the point lies in the
/// open. Arcs come back as arcs.
std::vector<Curve> faceAround(Point3 point, std::vector<Segment> segments);

/// The outer boundary of the face around the point, and then the outlines of the areas within it: an area is
/// what one of the closed rings encloses, less the rings nested in it, where a ring nested once more makes an
/// area again. Rings side by side are one area, so that the gaps which they leave between them are outlines
/// too. The added rings make areas of their own in the same way, which join those of the others: what they
/// enclose is an area even where it lies in a hole of the others. None where the point lies in the open.
std::vector<Curve> areasAround(Point3 point, std::vector<Segment> segments, const std::vector<Curve>& rings,
                               const std::vector<Curve>& added = {});

} // namespace vexa::workbench

// The faces that lines and arcs enclose.
#pragma once

#include "workbench/geometry/curve.h"

namespace vexa::workbench {

/// The outer boundary of the face around the point, and then its islands; none where the point lies in the
/// open. Arcs come back as arcs.
std::vector<Curve> faceAround(Point3 point, std::vector<Segment> segments);

} // namespace vexa::workbench

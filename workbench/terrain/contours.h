// The lines of equal height on a mesh.
#pragma once

#include "workbench/terrain/mesh.h"

namespace vexa::workbench {

/// A vertex on every edge that it crosses, all at its level. A closed one ends with its first vertex.
using Contour = std::vector<Point3>;

/// At all multiples of the interval, from the lowest up. Refuses an interval that is not above 0 or would
/// give more than a drawing can hold.
std::vector<Contour> traceContours(const Mesh& mesh, double interval);

} // namespace vexa::workbench

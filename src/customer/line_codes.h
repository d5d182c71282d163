// Drawing the lines that a field survey has recorded in its points' line codes.
#pragma once

#include "points/points.h"

#include <functional>

namespace vexa {

/// Shows the sorted entries of a point list.
using PointListBox = std::function<void(const std::vector<std::string>& entries)>;

/// A point with the line code "-" continues the line of the point before it in the order of their numbers.
/// Each such run becomes a polyline, from its last point back to its first.
void IND_BRANTEL_LtgConnect(Points& points, const PointListBox& pointList);

} // namespace vexa

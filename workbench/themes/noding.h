// Cutting lines and arcs where they meet, so that they form a network.
#pragma once

#include "workbench/geometry/segment.h"

namespace vexa::workbench {

/// In plan. The pieces meet only at their ends, which are then equal to the bit, and none is there twice.
/// An end that was rounded to the millimetre still meets the line it was put on. The given ends keep their
/// coordinates.
std::vector<Segment> noded(std::vector<Segment> segments);

} // namespace vexa::workbench

// Inserts that show only within an outline.
#pragma once

#include "workbench/drawing/drawing.h"

namespace vexa::workbench {

/// The outline that an insert is clipped to, in the coordinates of its block; none where it shows whole.
std::vector<Point3> clipOf(const Drawing& drawing, const Entity& insert);
/// The outline is in world coordinates.
void setClip(Drawing& drawing, Handle insert, const std::vector<Point3>& outline);

} // namespace vexa::workbench

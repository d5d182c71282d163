// Making contours bend sharply at break lines, however they are smoothed later.
#pragma once

#include "terrain_profiles/terrain.h"

namespace vexa {

/// Where a contour crosses a break line of these layers at a vertex, it gets one more vertex that far to
/// either side, and all its vertices are rounded to millimetres. The layers are patterns, separated by ";".
void DGM_ContoursAtBreakLines(Context& cx, const AeccSurface& surface, std::string_view layers,
                              double distance);

} // namespace vexa

// The outside LISP function (Rix_Boundary POINT LOWER-LEFT UPPER-RIGHT LAYERS 0).
//
// It draws the boundary of the face around the point, and those of its islands, as closed polylines. The face
// is formed by the visible lines on the layers that match the pattern. It need not lie within the two corners
// of the view: the search spreads from the point until it has the whole face.
#pragma once

#include "workbench/commands/editor.h"

namespace vexa::workbench {

void defineBoundaryFunction(Editor& editor);

} // namespace vexa::workbench

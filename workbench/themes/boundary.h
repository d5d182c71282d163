// The outside LISP function that draws the boundaries of a face.
#pragma once

#include "workbench/commands/editor.h"

namespace vexa::workbench {

/// (Rix_Boundary POINT LOWER-LEFT UPPER-RIGHT LAYERS 0) draws the boundary of the face around the point, and
/// those of its islands, as closed polylines. The face is formed by the visible lines on the layers that
/// match the pattern, and need not lie within the two corners of the view.
void defineBoundaryFunction(Editor& editor);

} // namespace vexa::workbench

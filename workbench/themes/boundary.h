// The outside LISP function that draws the boundaries of a face.
#pragma once

#include "workbench/commands/editor.h"

namespace vexa::workbench {

/// (Rix_Boundary POINT LOWER-LEFT UPPER-RIGHT LAYERS 0) draws the boundary of the face around the point, and
/// those of its islands, as closed polylines. The face is formed by the visible lines on the layers that
/// match the pattern, and need not lie within the two corners of the view.
///
/// With 1 in place of the 0, it draws the face's outer boundary and then, instead of its islands, the
/// outlines of the areas that the closed lines within it enclose (see `areasAround`): the islands' outer
/// edges, and the holes and courtyards within them. A list of closed lines after the 1 names those that are
/// being added: what they enclose is an area, joined to the others' areas, even where it fills a hole.
void defineBoundaryFunction(Editor& editor);

} // namespace vexa::workbench

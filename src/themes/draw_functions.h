// Turning a theme's base objects into map graphics.
#pragma once

#include "themes/themes.h"

namespace vexa {

/// Runs the theme's draw functions that fit the drawing's scale and the chosen representation. The base
/// objects are a polygon's outer boundary and then its islands, or one line or node.
void Rix_ApplyDrawFunctions(Themes& themes, const Entities& baseObjects, const cRixTheme& theme);

} // namespace vexa

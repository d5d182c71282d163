// What happens when a theme is dropped onto the drawing.
#pragma once

#include "themes/themes.h"

namespace vexa {

/// Asks for the base objects of the active theme with that key, and draws them.
void Rix_CreateObjects(Themes& themes, std::string_view themeKey);

} // namespace vexa

// Symbols along a line, which a sibling server draws from a template block.
#pragma once

#include "themes/draw_properties.h"

namespace vexa {

/// The block is the drawing's, or else the file of that name in the themes' symbol folder. Without a block
/// or without the server nothing is drawn.
void SymbFollowLine_Create(Themes& themes, const AcadEntity& line, const cRixDrawProperty& properties);
void SymbFollowLine_Release(Themes& themes);

} // namespace vexa

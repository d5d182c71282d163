// Giving the drawing its scale, and bringing what it holds in line with that.
#pragma once

#include "dialog/subsystems.h"

namespace vexa {

/// Stamps the scale 1:n, given as the text of n, into the drawing; no object changes. A text that is no
/// sensible scale is refused with a message.
void applyScale(Context& cx, std::string_view text);

/// Rescales the survey points, the add-in's dimensions and the linetypes, as one undo step.
void adaptToScale(Subsystems& subsystems);

/// Rounds what the user selects to a grid, and rebuilds the symbols and profiles that rest on it.
void snapToRaster(Subsystems& subsystems);

/// Brings in the template's blocks, layers, linetypes and styles that the drawing lacks.
void reimportTemplate(Context& cx);

} // namespace vexa

// Turning texts and attributes so that they can be read on the plan. An outside LISP function does the work.
#pragma once

#include "points/points.h"

namespace vexa {

/// Reads lines of NAME;1 and NAME;2 into the definition of `TLES`, once for as long as the add-in is loaded.
bool TextLesbar_ReadConfig(Points& points, const std::string& path);
void TextLesbar_Run(Points& points);

/// Both, with the configured file and with messages.
void makeTextsReadable(Points& points);

} // namespace vexa

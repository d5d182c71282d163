// The colours of a drawing as they appear on white paper.
#pragma once

#include <QRgb>

namespace vexa::workbench {

constexpr QRgb paperColor = 0xffffffff;
constexpr QRgb highlightColor = 0xff1c7ed6;

/// Of a colour number. 7, and whatever is no number from 1 to 255, is black.
QRgb indexedColor(int number);
/// Darkened as far as a thin line needs to be seen.
QRgb legible(QRgb color);

} // namespace vexa::workbench

// Keeping a window above all others. The one call after the other just brings it to the front.
#pragma once

class QWidget;

namespace vexa {

/// Neither moves, resizes or activates the window, which must have been shown.
void KVT_WINDOW_SetTopMost(QWidget& form);
void KVT_WINDOW_SetNotTopMost(QWidget& form);

} // namespace vexa

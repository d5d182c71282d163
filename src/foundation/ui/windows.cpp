#include "foundation/ui/windows.h"

#include <QWidget>
#include <QWindow>

namespace vexa {

// The flag goes to the window itself: a widget is hidden when its flags change.

void KVT_WINDOW_SetTopMost(QWidget& form)
{
    if (QWindow* window = form.windowHandle()) {
        window->setFlag(Qt::WindowStaysOnTopHint, true);
        window->raise();
    }
}

void KVT_WINDOW_SetNotTopMost(QWidget& form)
{
    if (QWindow* window = form.windowHandle()) {
        window->setFlag(Qt::WindowStaysOnTopHint, false);
        window->raise(); // some window managers would put it behind the window that has the focus
    }
}

} // namespace vexa

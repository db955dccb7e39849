/*
 * Restores, shows, raises and activates a window, clearing just its minimized flag so that a
 * maximized window stays maximized.
 */
#include "window_front.h"

#include <QWidget>

namespace dw {

void BringToFront(QWidget* w) {
    if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace dw

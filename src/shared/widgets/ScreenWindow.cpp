/*
 * Fits a window to the available area of its owner window's screen, else the primary screen;
 * without any screen the window is left as it is.
 */
#include "shared/widgets/ScreenWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ly {

void PlaceOverScreen(QWidget *window)
{
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        window->setGeometry(screen->availableGeometry());
}

} // namespace ly

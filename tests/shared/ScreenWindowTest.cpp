#include "shared/widgets/ScreenWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A full-screen window has the screen's area before it is shown, owned or not, so no window
// manager is needed to make it fill the screen.
TEST(ScreenWindowTest, AWindowTakesTheAvailableAreaOfItsScreenBeforeItShows)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(10, 10, 200, 100);
    for (QWidget *parent : {static_cast<QWidget *>(nullptr), &owner}) {
        QWidget window(parent, Qt::Window | Qt::FramelessWindowHint);
        window.resize(100, 30);
        ly::PlaceOverScreen(&window);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.geometry(), area);
    }
}

} // namespace

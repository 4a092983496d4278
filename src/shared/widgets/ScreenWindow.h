#pragma once

class QWidget;

namespace ly {

// Gives a window the available area of its screen (its owner's screen, else the primary one).
// Full-screen windows take it before they are shown maximized, so that they fill the screen
// also where no window manager maximizes them.
void PlaceOverScreen(QWidget *window);

} // namespace ly

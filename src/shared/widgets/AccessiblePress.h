#pragma once

// Controls of our own that act on a mouse click (picture buttons, thumbnail tiles) are plain
// widgets to assistive technology, which can neither tell what they are nor press them. A
// control that declares
//
//     Q_INVOKABLE void AccessiblePress();
//
// and calls InstallAccessiblePress() once (its constructor may) is shown as a button named by
// its accessible name, else its object name, whose press action runs AccessiblePress after the
// request has been answered (so a press that opens a modal window does not hold the caller).
namespace ly {

void InstallAccessiblePress();

} // namespace ly

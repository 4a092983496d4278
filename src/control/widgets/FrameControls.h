#pragma once

#include "card/FrameCardSection.h"

class QWidget;

// The widgets of the frame card's controls, made from their stored values: the designer's
// surface and the card player build them alike, so the card shows what was designed.
namespace ly::framecard {

// Makes the control of v's kind as a child of parent, with every stored property applied:
// a picture (or the built-in one where the file cannot be read) at its stored bounds, a
// raised-text label, an animated text panel with the lines of its text file, a link, a bevel.
// baseFont is the font a text control has where its font string is empty or broken. The
// widget's object name is the component name.
QWidget *CreateFrameControl(const FrameControl &v, const QString &projectFolder, const TFont &baseFont,
                            QWidget *parent);

// Gives a text control (StaticText, AniText, UrlText) the font and its colour over the
// control's parent's font; nothing for the other kinds.
void SetFrameControlFont(QWidget *control, Kind kind, const TFont &font);

} // namespace ly::framecard

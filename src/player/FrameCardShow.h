#pragma once

#include "card/FrameCardSection.h"

#include <QList>
#include <QPointF>
#include <QRect>

// The frame card of a playing card, without a window: the card window of [PnlMain] and its
// controls from the back-most to the front-most, where the window stands on the screen (its
// show location, and with random move a path that wanders over the screen, turning at its
// edges, at the speed of the move velocity), and which addresses its links may open.
namespace ly::player {

class FrameCardShow
{
public:
    // Pixels per second of the random move: "Standard", "Rapidness", "Slow".
    static constexpr int kSpeeds[framecard::PnlMainSection::kVelocities] = {60, 150, 25};

    FrameCardShow(const QString &projectFile, const QString &projectFolder, quint32 seed);

    const framecard::PnlMainSection &window() const { return m_window; }
    // The controls, back-most first.
    const QList<framecard::FrameControl> &controls() const { return m_controls; }
    const QString &projectFolder() const { return m_folder; }
    // The icon's file; empty without one.
    QString iconFile() const;
    // The client size of the card window.
    QSize clientSize() const;
    bool moves() const { return m_window.random == 0; }

    // The window's place at elapsed ms after it came on the screen.
    QRect windowRect(QRect screen, qint64 elapsed) const;

private:
    framecard::PnlMainSection m_window;
    QList<framecard::FrameControl> m_controls;
    QString m_folder;
    QPointF m_direction; // unit vector of the random move
};

// Whether a link of the card may be handed to the desktop: an http or https address with a
// host, or a mailto address; nothing else (no file:, no other scheme, no bare path).
bool LinkMayOpen(const QString &url);

} // namespace ly::player

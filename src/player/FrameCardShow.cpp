/*
 * Holds the window of a frame card read from the project, computes where it sits on the screen at
 * a given time, and checks which links may be opened. The constructor reads the main panel, and
 * the controls of its picture and text items, only when the project has a main panel. It also
 * draws a seeded direction. windowRect places the window at a start corner or the centre and, when
 * moves() holds, bounces it between the screen's edges along that direction.
 */
#include "player/FrameCardShow.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>
#include <numbers>

namespace ly::player {

namespace fc = framecard;

FrameCardShow::FrameCardShow(const QString &projectFile, const QString &projectFolder, quint32 seed)
    : m_folder(projectFolder)
{
    if (fc::HasPnlMain(projectFile)) {
        m_window = fc::ReadPnlMain(projectFile);
        for (const fc::FrameItem &item : fc::ReadPictureTextItems(projectFile))
            m_controls.append(fc::ReadFrameControl(projectFile, item.id));
    }
    // A direction that is never nearly along an edge, so the window crosses the screen.
    QRandomGenerator random(seed);
    // The angle is 20° to 69° plus a random multiple of 90°, so it may point into any quadrant but
    // stays at least 20° from each axis. The same seed always gives the same direction.
    const double angle = (20 + random.bounded(50)) * std::numbers::pi / 180 + random.bounded(4) * std::numbers::pi / 2;
    m_direction = QPointF(std::cos(angle), std::sin(angle));
}

QString FrameCardShow::iconFile() const
{
    const QString file = fc::ResolvedPath(m_folder, m_window.icon);
    // The kNoFile value from ResolvedPath becomes an empty string for callers.
    return file == fc::kNoFile ? QString() : file;
}

QSize FrameCardShow::clientSize() const
{
    return QSize(m_window.width, m_window.height);
}

namespace {

// A position that runs from 0 to span and back at the given speed.
int bounce(double start, double distance, int span)
{
    if (span <= 0)
        return 0;
    const double period = 2.0 * span;
    double p = std::fmod(start + distance, period);
    if (p < 0)
        p += period;
    return int(std::lround(p <= span ? p : period - p));
}

} // namespace

QRect FrameCardShow::windowRect(QRect screen, qint64 elapsed) const
{
    // The window is clipped to the screen's size, so the free ranges right and bottom are never
    // negative.
    const QSize size = clientSize().boundedTo(screen.size());
    const int right = screen.width() - size.width();
    const int bottom = screen.height() - size.height();
    QPoint at;
    // Start values 1 to 4 pick a corner; any other value centres the window.
    switch (m_window.start) {
    case 1: at = QPoint(0, 0); break;
    case 2: at = QPoint(right, 0); break;
    case 3: at = QPoint(0, bottom); break;
    case 4: at = QPoint(right, bottom); break;
    default: at = QPoint(right / 2, bottom / 2); break;
    }
    if (moves() && elapsed > 0) {
        // The distance travelled so far is the speed for this velocity times the elapsed seconds,
        // split along the direction's x and y parts.
        const double distance = kSpeeds[m_window.velocity] * double(elapsed) / 1000.0;
        at = QPoint(bounce(at.x(), distance * m_direction.x(), right), bounce(at.y(), distance * m_direction.y(), bottom));
    }
    return QRect(screen.topLeft() + at, size);
}

bool LinkMayOpen(const QString &url)
{
    const QString text = url.trimmed();
    // Whitespace or control characters anywhere in the link refuse it.
    if (text.isEmpty() || text.contains(QRegularExpression(QStringLiteral("[\\s\\x00-\\x1f]"))))
        return false;
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid())
        return false;
    // Only http or https links with a host, and mailto links with an address and no host, may
    // open; every other scheme is refused.
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !parsed.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !parsed.path().isEmpty() && parsed.host().isEmpty();
    return false;
}

} // namespace ly::player

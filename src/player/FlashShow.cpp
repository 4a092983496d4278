/*
 * Builds the timeline and the geometry of a card's Flash part. The constructors walk the
 * [FrmFlash] list and pass each SWF to add, which resolves its file in the Flash folder, reads its
 * header, normalises its frame count and rate, clamps its play and panel ranges, and derives its
 * length in ms. at, panelsOn and the rectangle methods then answer from those items without
 * touching files. The rectangle methods map panel coordinates from the movie's picture in the 470
 * × 330 editor area to its picture on the card.
 */
#include "player/FlashShow.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace ly::player {

namespace {

// Swaps the ends so that start <= end, as FlashItem's ranges require.
FrameRange ordered(FrameRange range)
{
    if (range.start > range.end)
        std::swap(range.start, range.end);
    return range;
}

} // namespace

QString CardFolderFile(const QString &folder, const QString &name)
{
    // Rejects names that could step into another folder or name the folder itself.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    const QFileInfo info(folder + name);
    // Links are refused outright, and the canonical parent must equal the canonical folder. A
    // folder that cannot be resolved gives an empty result.
    if (info.isSymLink() || !info.isFile())
        return QString();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || QFileInfo(info.canonicalFilePath()).absolutePath() != root)
        return QString();
    return info.absoluteFilePath();
}

// For example, content of 400 × 300 in a 470 × 330 area scales to 440 × 330 at x offset 15.
// Content with no size, or an empty area, returns the area unchanged.
QRect FitCentred(QSize content, QRect area)
{
    if (content.width() <= 0 || content.height() <= 0 || area.isEmpty())
        return area;
    const QSize fitted = content.scaled(area.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return QRect(QPoint(area.left() + (area.width() - fitted.width()) / 2,
                        area.top() + (area.height() - fitted.height()) / 2),
                 fitted);
}

FlashShow::FlashShow(const QString &projectFile, const QString &projectFolder,
                     const std::function<void(const QString &)> &log)
{
    const FrmFlashSection section = ReadFrmFlashSection(projectFile);
    m_fullScreen = section.fullScreen;
    const QString folder = projectFolder + QStringLiteral("Flash/");
    for (const SwfItem &swf : section.swfs)
        add(swf, ReadSwfSection(projectFile, swf.name, TFont()), folder, log);
}

FlashShow::FlashShow(const FrmFlashSection &section, const QList<SwfSection> &swfSections,
                     const QString &projectFolder, const std::function<void(const QString &)> &log)
    : m_fullScreen(section.fullScreen)
{
    const QString folder = projectFolder + QStringLiteral("Flash/");
    // swfSections is matched to the SWF list by position; a missing one gives a default SwfSection
    // through value(i).
    for (qsizetype i = 0; i < section.swfs.size(); ++i)
        add(section.swfs.at(i), swfSections.value(i), folder, log);
}

void FlashShow::add(const SwfItem &swf, const SwfSection &section, const QString &folder,
                    const std::function<void(const QString &)> &log)
{
    FlashItem item;
    item.name = swf.name;
    item.file = CardFolderFile(folder, swf.name);
    if (item.file.isEmpty()) {
        log(QStringLiteral("The Flash movie \"%1\" is not in the card; it is left out.").arg(swf.name));
        return;
    }
    if (!ReadSwfStage(item.file, item.stage)) {
        log(QStringLiteral("The Flash movie \"%1\" cannot be read; it is left out.").arg(swf.name));
        return;
    }
    // As the Flash control takes them: at least one frame, 12 frames a second without a rate.
    item.stage.frameCount = std::max(item.stage.frameCount, 1);
    if (!(item.stage.frameRate > 0))
        item.stage.frameRate = kDefaultRate;
    const int total = item.stage.frameCount;
    // Without a play range the whole movie plays; with one, its ends are clamped to the movie and
    // put in order.
    item.play = section.playRange
                    ? ordered(ClampFrameRange(FrameRange{section.playStart, section.playEnd}, total))
                    : FrameRange{0, total - 1};
    if (section.panelsOn) {
        // Panels are kept only when they are switched on, and then at most kMaxFlashPanels of
        // them.
        for (const FlashPanel &p : section.panels.mid(0, kMaxFlashPanels)) {
            FlashPanel panel = p;
            panel.range = ordered(ClampFrameRange(p.range, total));
            item.panels.append(panel);
        }
    }
    // For example, frames 0–23 at 12 fps give 24 frames and 2000 ms, while 25 frames give
    // ceil(2083.3) = 2084 ms.
    const int frames = item.play.end - item.play.start + 1;
    item.length = qint64(std::ceil(frames * 1000.0 / item.stage.frameRate));
    m_items.append(item);
}

qint64 FlashShow::totalLength() const
{
    qint64 total = 0;
    for (const FlashItem &item : m_items)
        total += item.length;
    return total;
}

// Walks the items in order, subtracting each length until elapsed falls inside one. For example,
// 2500 ms into a 12 fps item whose play starts at frame 10 gives step 30 and frame 40. Negative
// time counts as 0, and time past the total leaves index at -1.
FlashShow::Moment FlashShow::at(qint64 elapsed) const
{
    Moment m;
    elapsed = std::max<qint64>(elapsed, 0);
    for (int i = 0; i < count(); ++i) {
        const FlashItem &item = m_items.at(i);
        if (elapsed < item.length) {
            m.index = i;
            m.position = elapsed;
            const qint64 step = qint64(std::floor(elapsed * item.stage.frameRate / 1000.0));
            m.frame = int(std::min<qint64>(item.play.start + step, item.play.end));
            return m;
        }
        elapsed -= item.length;
    }
    return m;
}

QList<int> FlashShow::panelsOn(int index, int frame) const
{
    QList<int> on;
    if (index < 0 || index >= count())
        return on;
    const QList<FlashPanel> &panels = m_items.at(index).panels;
    // Both ends of a panel's range are inclusive.
    for (int i = 0; i < panels.size(); ++i)
        if (frame >= panels.at(i).range.start && frame <= panels.at(i).range.end)
            on.append(i);
    return on;
}

QSize FlashShow::movieSize(int index) const
{
    const SwfStage &s = m_items.at(index).stage;
    // A header without a positive size falls back to the editor's area.
    if (s.width <= 0 || s.height <= 0)
        return QSize(kEditorWidth, kEditorHeight);
    return QSize(s.width, s.height);
}

QRect FlashShow::area(int index, QRect screen) const
{
    if (m_fullScreen)
        return screen;
    QSize size = movieSize(index);
    // The movie is only ever scaled down; a movie smaller than the screen keeps its own size and
    // is centred.
    if (size.width() > screen.width() || size.height() > screen.height())
        size = size.scaled(screen.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return QRect(QPoint(screen.left() + (screen.width() - size.width()) / 2,
                        screen.top() + (screen.height() - size.height()) / 2),
                 size);
}

QRect FlashShow::pictureRect(int index, QSize area) const
{
    return FitCentred(movieSize(index), QRect(QPoint(0, 0), area));
}

double FlashShow::panelScale(int index, QSize area) const
{
    const QRect editor = FitCentred(movieSize(index), QRect(0, 0, kEditorWidth, kEditorHeight));
    // The ratio of the movie's picture width on the card to its picture width in the editor.
    return double(pictureRect(index, area).width()) / editor.width();
}

QRect FlashShow::panelRect(int index, const FlashPanel &panel, QSize area) const
{
    const QRect editor = FitCentred(movieSize(index), QRect(0, 0, kEditorWidth, kEditorHeight));
    const QRect picture = pictureRect(index, area);
    const double sx = double(picture.width()) / editor.width();
    const double sy = double(picture.height()) / editor.height();
    // Coordinates are taken relative to the editor picture's corner, scaled separately in x and y,
    // and offset to the card picture's corner.
    const auto x = [&](int v) { return picture.left() + int(std::lround((v - editor.left()) * sx)); };
    const auto y = [&](int v) { return picture.top() + int(std::lround((v - editor.top()) * sy)); };
    const int left = x(panel.left);
    const int top = y(panel.top);
    // The right and bottom edges are mapped as well, and the size is taken as the difference, so
    // rounding of the width and height does not drift from the edges.
    return QRect(left, top, x(panel.left + panel.width) - left, y(panel.top + panel.height) - top);
}

} // namespace ly::player

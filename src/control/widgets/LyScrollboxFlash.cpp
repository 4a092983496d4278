/*
 * Fills the shared thumbnail grid with one Flash tile per SWF file of a folder. ListFolder
 * supplies the file list, MakePreparer returns the function the grid's loader runs off this thread
 * to read each header and build its hint, and CreateTile, back on this thread, turns that result
 * into a TLyFlashPanel whose click is routed to the grid's TileClick. The grid's progress and tile
 * clicks leave through this browser's own signals, and a click carries the clicked tile's header
 * texts.
 */
#include "control/widgets/LyScrollboxFlash.h"

#include "control/SwfHeader.h"
#include "control/widgets/LyFlashPanel.h"
#include "shared/Messages.h"

#include <QDir>

#include <algorithm>

namespace {

// What the preparer hands from the loader thread to CreateTile inside a std::any: the header texts
// and the hint made from them.
struct PreparedFlash
{
    ly::SwfHeaderInfo texts;
    QString hint;
};

} // namespace

namespace ly {

QStringList ListSwfFolder(const QString &folder)
{
    QDir dir(folder);
    // Files only (a folder named "x.swf" is none), and ".SWF" as well as ".swf".
    const QFileInfoList all =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    QStringList files;
    for (const QFileInfo &entry : all) {
        // QFileInfo::suffix is the text after the last dot, so "clip.old.swf" matches while a file
        // named just "swf" does not.
        if (entry.suffix().compare(QLatin1String("swf"), Qt::CaseInsensitive) == 0 && entry.isFile())
            files << entry.absoluteFilePath();
    }
    return files;
}

} // namespace ly

TlyScrollboxFlash::TlyScrollboxFlash(QWidget *parent) : TlyThumbGrid(ly::WM_FLASHPROGRESS, parent)
{
    // TileClick then ignores tile clicks until LoadFinished has run for the current folder.
    SetClicksOnlyWhenLoaded(true);
}

void TlyScrollboxFlash::setLyFlashPath(const QString &folder)
{
    // The folder shown is loaded again while its loader still runs (a second click on it).
    ShowFolder(folder, folder == Folder() && Loading());
}

TLyFlashPanel *TlyScrollboxFlash::Tile(int index) const
{
    return static_cast<TLyFlashPanel *>(TileWidget(index));
}

QStringList TlyScrollboxFlash::ListFolder(const QString &folder)
{
    return ly::ListSwfFolder(folder);
}

TlyThumbGrid::Preparer TlyScrollboxFlash::MakePreparer()
{
    // The lambda captures nothing, so the loader thread reaches no state of this browser through
    // it.
    return [](const QString &file) -> std::any {
        PreparedFlash prepared;
        ly::ReadSwfHeader(file, prepared.texts);
        prepared.hint = ly::SwfHint(prepared.texts);
        return prepared;
    };
}

QWidget *TlyScrollboxFlash::CreateTile(int, const QString &file, const std::any &prepared,
                                       QWidget *parent)
{
    auto *tile = new TLyFlashPanel(parent);
    connect(tile, &TLyFlashPanel::OnFlashClick, this, [this, tile] { TileClick(tile); });
    // A prepared value that holds no PreparedFlash leaves the tile only the file name to work
    // from.
    if (const auto *p = std::any_cast<PreparedFlash>(&prepared))
        tile->setPreparedFlash(file, p->texts, p->hint);
    else
        tile->setLyFlashFile(file);
    return tile;
}

void TlyScrollboxFlash::ReportProgress(int progress, int maxValue)
{
    Q_EMIT OnThumbProgress(progress, maxValue);
}

void TlyScrollboxFlash::ReportTileClick(int, QWidget *tile)
{
    // The cast holds because every tile comes from CreateTile, which only makes TLyFlashPanel
    // objects.
    const ly::SwfHeaderInfo &t = static_cast<TLyFlashPanel *>(tile)->texts();
    Q_EMIT OnlyFlashClick(this, ClickedPath(), t.name, t.size, t.type, t.date, t.version,
                          t.frameCount, t.rate, t.pixel);
}

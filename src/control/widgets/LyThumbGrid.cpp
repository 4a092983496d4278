/*
 * Runs the shared thumbnail browser and its loader thread. ShowFolder lists the files through the
 * derived ListFolder, sizes the content and starts a TMyThread with a fresh stop flag; the thread
 * runs the preparer on each file, one file ahead through std::async, and, blocking in
 * RunOnUiThread, has PlaceNewTile, SendProgress and LoadFinished run on the user-interface thread.
 * PlaceNewTile sends the progress event first and only then creates a backing shadow panel and the
 * derived tile at the cell ly::ThumbShadowPos gives. LoadFinished sets the stop flag and the ready
 * flags, which re-layout on resize and selection wait for. Replaced loaders are abandoned and kept
 * in m_retired until their finished signal or the destructor deletes them.
 */
#include "control/widgets/LyThumbGrid.h"

#include "control/Thumbnail.h"
#include "control/widgets/NewPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <future>

using ly::THUMB_COLUMN_PITCH;
using ly::THUMB_SHADOW_OFFSET;

// ---- Progress message ----------------------------------------------------------------------

TlyThumbGrid::ProgressEvent::ProgressEvent(QEvent::Type type, int wParam, int lParam)
    : QEvent(type), m_wParam(wParam), m_lParam(lParam)
{
}

// ---- Loader --------------------------------------------------------------------------------

TlyThumbGrid::TMyThread::TMyThread(TlyThumbGrid *browser, QStringList files, Preparer prepare,
                                   std::shared_ptr<std::atomic<bool>> stop)
    : m_browser(browser), m_files(std::move(files)), m_prepare(std::move(prepare)),
      m_stop(std::move(stop))
{
    // The count covers the object's whole life, from construction to destruction, not only the
    // time its thread runs.
    ++s_loaderThreads;
}

TlyThumbGrid::TMyThread::~TMyThread()
{
    // wait() blocks the user-interface thread; a loader blocked in RunOnUiThread would wait for a
    // step that thread can then never run, so Abandon first releases it.
    Abandon();
    wait();
    --s_loaderThreads;
}

void TlyThumbGrid::TMyThread::Abandon()
{
    // Setting the shared flag also keeps run from starting another read-ahead.
    m_stop->store(true);
    QMutexLocker lock(&m_mutex);
    m_abandoned = true;
    // Wakes a loader waiting in RunOnUiThread; it then returns unless a step of it is running on
    // the user-interface thread right now.
    m_stepDone.wakeAll();
}

bool TlyThumbGrid::TMyThread::RunOnUiThread(std::function<void()> step)
{
    QMutexLocker lock(&m_mutex);
    if (m_abandoned)
        return false;
    // Reset per step, so an earlier step's completion cannot end this wait.
    m_done = false;
    // The step runs in this object's thread, the user-interface thread. A step that has begun
    // is always waited for, even when it abandons the loader itself (through a handler of the
    // progress event), because it may still use what the loader handed to it.
    QMetaObject::invokeMethod(
        this,
        [this, step = std::move(step)] {
            {
                QMutexLocker stepLock(&m_mutex);
                // A step still queued when the loader is abandoned does nothing, so it never
                // touches tiles that belong to a newer load.
                if (m_abandoned)
                    return;
                m_stepRunning = true;
            }
            step();
            QMutexLocker stepLock(&m_mutex);
            m_stepRunning = false;
            m_done = true;
            m_stepDone.wakeAll();
        },
        Qt::QueuedConnection);
    // The wait ends when the step has finished, or when the loader is abandoned and no step is
    // running; a step in progress at the time of Abandon is still waited for, and then m_done
    // makes the call return true.
    while (!m_done && !(m_abandoned && !m_stepRunning))
        m_stepDone.wait(&m_mutex);
    // False only when the loader was abandoned before the step started.
    return m_done;
}

void TlyThumbGrid::TMyThread::run()
{
    const int count = int(m_files.size());
    // The next file is read while the current tile is placed and during the pause, so
    // the pause costs no reading time. Once stopped, nothing more is read: the tile in
    // progress is only announced.
    const auto readAhead = [this](int i) {
        // std::async works on its own copies of the preparer and the file name.
        return std::async(std::launch::async, m_prepare, m_files[i]);
    };
    // A future from std::async blocks in its destructor, so a run that returns early still waits
    // for a read that is in progress.
    std::future<std::any> next;
    if (count > 0)
        next = readAhead(0);
    for (int i = 0; i < count; ++i) {
        // A future that was not started gives an empty std::any, which CreateTile must accept.
        const std::any prepared = next.valid() ? next.get() : std::any();
        if (i + 1 < count && !m_stop->load())
            next = readAhead(i + 1);
        // The prepared value is copied into the step; false means the loader was abandoned, so it
        // leaves without any further step.
        if (!RunOnUiThread([this, i, count, prepared] { m_browser->PlaceNewTile(i, count, prepared); }))
            return;
        if (m_stop->load()) {
            // A stop ends the load with a (0, 0) progress message instead of LoadFinished.
            RunOnUiThread([this] { m_browser->SendProgress(0, 0); });
            return;
        }
        msleep(10);
    }
    // Only a complete pass over the list reaches LoadFinished.
    if (count > 0)
        RunOnUiThread([this] { m_browser->LoadFinished(); });
}

// ---- Browser -------------------------------------------------------------------------------

TlyThumbGrid::TlyThumbGrid(QEvent::Type progressMessage, QWidget *parent)
    : QScrollArea(parent),
      m_progressMessage(progressMessage),
      m_content(new QWidget),
      m_stop(std::make_shared<std::atomic<bool>>(false))
{
    setWidget(m_content);
    // With resizing off the content keeps the size UpdateContentSize gives it, which lets it grow
    // beyond the viewport and scroll.
    setWidgetResizable(false);
    // Mouse presses and releases on the empty area reach eventFilter.
    m_content->installEventFilter(this);
    UpdateContentSize();
}

std::atomic<int> TlyThumbGrid::s_loaderThreads{0};

TlyThumbGrid::~TlyThumbGrid()
{
    // The current loader joins the retired ones so that all are abandoned before any is deleted.
    if (m_loader)
        m_retired.append(m_loader);
    for (TMyThread *loader : std::as_const(m_retired))
        loader->Abandon();
    // Each delete waits for its thread; Abandon has already released any loader blocked on a step,
    // so these waits end.
    qDeleteAll(m_retired); // each waits for its thread
}

QWidget *TlyThumbGrid::TileWidget(int index) const
{
    // An index out of range gives nullptr, and so does a tile not yet created.
    return index >= 0 && index < m_tiles.size() ? m_tiles[index] : nullptr;
}

QWidget *TlyThumbGrid::Shadow(int index) const
{
    return index >= 0 && index < m_shadows.size() ? m_shadows[index] : nullptr;
}

void TlyThumbGrid::StopLoading()
{
    // Run checks this flag after each tile, and PlaceNewTile checks it before creating a tile.
    m_stop->store(true);
}

void TlyThumbGrid::ShowFolder(const QString &folder, bool reload)
{
    // The same folder without reload does nothing; a relative path is stored as the folder but
    // leaves the tiles and the loader as they are.
    if (folder == m_folder && !reload)
        return;
    m_folder = folder;
    if (!QDir::isAbsolutePath(folder))
        return;

    // A loader still at work stops before its tiles go, and never touches the new ones.
    RetireLoader();
    // Tiles are freed only after the loader is abandoned, so none of its queued steps can still
    // place a tile among them.
    FreeTiles();
    m_files = ListFolder(folder);
    const int count = int(m_files.size());
    m_columns = ly::ThumbColumns(width());
    m_extent = ly::ThumbExtent(count, m_columns);
    UpdateContentSize();

    m_createdCount = 0;
    // A new flag per load: the old loader keeps the old flag, which Abandon has set, so it stays
    // stopped.
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_layoutReady = false;
    m_selectionReady = false;
    if (count == 0)
        return;
    m_tiles.reserve(count);
    m_shadows.reserve(count);
    // The preparer is made here, on the user-interface thread, before the thread starts.
    m_loader = new TMyThread(this, m_files, MakePreparer(), m_stop);
    TMyThread *loader = m_loader;
    // The queued finished signal deletes the loader; it clears m_loader only when no newer load
    // has replaced it, and it removes the loader from the retired list so that the destructor does
    // not delete it a second time.
    connect(loader, &QThread::finished, this, [this, loader] {
        if (m_loader == loader)
            m_loader = nullptr;
        m_retired.removeOne(loader);
        delete loader;
    });
    loader->start();
}

void TlyThumbGrid::RetireLoader()
{
    if (!m_loader)
        return;
    // The retired loader is not waited for here; it may still be inside a preparer call.
    m_loader->Abandon();
    m_retired.append(m_loader);
    m_loader = nullptr;
}

void TlyThumbGrid::FreeTiles()
{
    m_extent = 0;
    m_layoutReady = false;
    // Tiles and shadows are children of m_content, so deleting them removes them from the view.
    qDeleteAll(m_tiles);
    qDeleteAll(m_shadows);
    m_tiles.clear();
    m_shadows.clear();
    m_layoutReady = true;
}

void TlyThumbGrid::SendProgress(int progress, int maxValue)
{
    ProgressEvent message(m_progressMessage, progress, maxValue);
    // sendEvent is synchronous: the derived ReportProgress runs, through event(), before the tile
    // is created.
    QCoreApplication::sendEvent(this, &message);
}

void TlyThumbGrid::PlaceNewTile(int index, int count, const std::any &prepared)
{
    // A handler that starts another folder replaces m_stop; the copy still holds this load's flag,
    // which RetireLoader has set, so no tile of the old list lands in the new view.
    const auto stop = m_stop; // a progress handler may start another folder
    SendProgress(index + 1, count);
    if (stop->load())
        return;

    auto *shadow = new QWidget(m_content);
    shadow->setAutoFillBackground(true);
    QPalette palette = shadow->palette();
    palette.setColor(QPalette::Window, SHADOW_COLOR);
    shadow->setPalette(palette);
    // The index goes into the object name, which TileClick parses back: tile 12 is named
    // "lyMyImg_12".
    QWidget *tile = CreateTile(index, m_files[index], prepared, m_content);
    tile->setObjectName(QStringLiteral("lyMyImg_") + QString::number(index));
    m_shadows.append(shadow);
    m_tiles.append(tile);
    const QPoint pos = ly::ThumbShadowPos(index, m_columns, m_horz);
    shadow->setGeometry(QRect(pos, QSize(ly::THUMB_TILE_WIDTH, ly::THUMB_TILE_HEIGHT)));
    // The tile sits THUMB_SHADOW_OFFSET up and left of its shadow, so the shadow shows along its
    // lower and right edges.
    tile->move(pos - QPoint(THUMB_SHADOW_OFFSET, THUMB_SHADOW_OFFSET));
    shadow->show();
    tile->show();
    // Raised so it stays above its own shadow and above the shadows placed before it.
    tile->raise();
    m_content->update();
    ++m_createdCount;
}

void TlyThumbGrid::LoadFinished()
{
    m_layoutReady = true;
    // The stop flag also marks the load as over, and LayoutTiles requires it.
    m_stop->store(true);
    m_selectionReady = true;
    LayoutTiles();
}

void TlyThumbGrid::LayoutTiles()
{
    m_layoutSize = size();
    // The size is recorded even when nothing is laid out, so resizeEvent does not try again at the
    // same size; the layout runs only after a finished or stopped load with files.
    if (!m_layoutReady || !m_stop->load() || m_files.isEmpty())
        return;
    ResetScroll();
    m_columns = ly::ThumbColumns(width());
    m_extent = ly::ThumbExtent(int(m_files.size()), m_columns);
    PlaceTiles();
    UpdateContentSize();
}

void TlyThumbGrid::PlaceTiles()
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        const QPoint pos = ly::ThumbShadowPos(i, m_columns, m_horz);
        m_shadows[i]->move(pos);
        m_tiles[i]->move(pos - QPoint(THUMB_SHADOW_OFFSET, THUMB_SHADOW_OFFSET));
    }
}

void TlyThumbGrid::UpdateContentSize()
{
    const int count = int(m_files.size());
    const QSize view = viewport()->size();
    // One row holds all tiles; otherwise the row width is the column count capped by the file
    // count, e.g. 2 files in 4 columns take the width of 2.
    const int columns = m_horz ? count : std::min(count, m_columns);
    const int width = columns > 0 ? (columns - 1) * THUMB_COLUMN_PITCH + ly::THUMB_TILE_WIDTH +
                                        2 * THUMB_SHADOW_OFFSET
                                  : 0;
    const int height = m_horz ? (count > 0 ? ly::THUMB_ROW_PITCH : 0) : m_extent;
    // The content is never smaller than the viewport, so the empty area under the tiles still
    // receives clicks.
    m_content->resize(std::max(view.width(), width), std::max(view.height(), height));
}

void TlyThumbGrid::ResetScroll()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    // The wheel position is kept apart from the scroll bars and resets together with them.
    m_wheelPos = 0;
}

void TlyThumbGrid::setLyHorzFlag(bool oneRow)
{
    if (oneRow == m_horz)
        return;
    // The tiles shown so far move into the new arrangement; a running loader places the
    // rest there too.
    m_horz = oneRow;
    ResetScroll();
    m_columns = ly::ThumbColumns(width());
    m_extent = ly::ThumbExtent(int(m_files.size()), m_columns);
    PlaceTiles();
    UpdateContentSize();
}

void TlyThumbGrid::Select(int index)
{
    // Before LoadFinished, selection does nothing.
    if (!m_selectionReady)
        return;
    for (int i = 0; i < m_shadows.size(); ++i) {
        QPalette palette = m_shadows[i]->palette();
        // Every shadow is repainted, so -1 or any index with no tile clears the highlight.
        palette.setColor(QPalette::Window, i == index ? SELECTED_SHADOW_COLOR : SHADOW_COLOR);
        m_shadows[i]->setPalette(palette);
    }
}

void TlyThumbGrid::TileClick(QWidget *tile)
{
    if (m_clicksOnlyWhenLoaded && !m_selectionReady)
        return;
    const QString name = tile->objectName();
    // The index is the text after the "_" of the name PlaceNewTile gave: "lyMyImg_7" gives 7.
    const int index = name.mid(name.indexOf(QLatin1Char('_')) + 1).toInt();
    // Guards against an index outside the current file list.
    if (index < 0 || index >= m_files.size())
        return;
    Select(index);
    m_clickedPath = m_files[index];
    ReportTileClick(index, tile);
}

QScrollBar *TlyThumbGrid::WheelBar() const
{
    return m_horz ? horizontalScrollBar() : verticalScrollBar();
}

int TlyThumbGrid::WheelLimit() const
{
    // In one row the limit is the full row width, count × THUMB_COLUMN_PITCH; in columns it is the
    // content extent.
    return m_horz ? int(m_files.size()) * THUMB_COLUMN_PITCH : m_extent;
}

void TlyThumbGrid::WheelDown()
{
    // m_wheelPos can pass the limit by up to one step; QScrollBar::setValue clamps the bar itself
    // to its range.
    if (m_wheelPos < WheelLimit()) {
        m_wheelPos += ly::THUMB_WHEEL_STEP;
        WheelBar()->setValue(m_wheelPos);
    }
}

void TlyThumbGrid::WheelUp()
{
    if (m_wheelPos > 0) {
        // Positions change only in whole steps from 0, so this never goes below 0.
        m_wheelPos -= ly::THUMB_WHEEL_STEP;
        WheelBar()->setValue(m_wheelPos);
    }
}

bool TlyThumbGrid::event(QEvent *event)
{
    // Each browser has its own event type from the constructor, so only its own progress messages
    // end here.
    if (event->type() == m_progressMessage) {
        const auto *message = static_cast<ProgressEvent *>(event);
        ReportProgress(message->wParam(), message->lParam());
        return true;
    }
    return QScrollArea::event(event);
}

bool TlyThumbGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Remembered so that the release can be matched to a left press that began on the
            // empty area.
            m_emptyLeftDown = mouse->button() == Qt::LeftButton;
            if (IsClickPress(mouse))
                Q_EMIT OnClick();
            // Every press on the empty area is consumed, whether or not it counts as a click.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const bool click =
                IsClickRelease(static_cast<QMouseEvent *>(event), m_content, m_emptyLeftDown);
            m_emptyLeftDown = false;
            if (click)
                Q_EMIT OnClick();
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void TlyThumbGrid::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Only a new size of the browser lays the tiles out again, not a scroll bar coming or
    // going inside it.
    if (size() != m_layoutSize)
        LayoutTiles();
    // A scroll bar appearing or going changes the viewport, so the content size follows on every
    // resize.
    UpdateContentSize();
}

void TlyThumbGrid::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // Vertical wheel movement wins; horizontal is used only without it, and each event moves one
    // step whatever its size.
    const int steps = delta.y() != 0 ? delta.y() : delta.x();
    if (steps < 0)
        WheelDown();
    else if (steps > 0)
        WheelUp();
    // Accepted, so the wheel never reaches the parent or the default scrolling.
    event->accept();
}

#pragma once

#include <QEvent>
#include <QList>
#include <QMutex>
#include <QScrollArea>
#include <QThread>
#include <QWaitCondition>

#include <any>
#include <atomic>
#include <functional>
#include <memory>

// What the two thumbnail browsers (pictures and Flash movies) share: a scroll box that lists
// the files of one folder as a grid of tiles (125 × 130 pixel cells from (4, 4), each tile
// 4 pixels up and left of its backing panel) and creates them one by one from a loader
// thread, so the window stays responsive. The loader prepares each file off this thread (what
// it reads is the browser's business) and has the browser create the tile on this thread,
// sending a progress message per tile. A click on a tile highlights its backing panel; a
// click on the empty area, or a right-button press on it, is the browser's OnClick.
//
// Each browser keeps its own loading state; destroying a browser stops its loader and waits
// for it.
class TlyThumbGrid : public QScrollArea
{
    Q_OBJECT

public:
    class TMyThread;
    // Prepares one file on the loader thread; it must not touch a widget.
    using Preparer = std::function<std::any(const QString &file)>;

    // The progress message, sent (not posted) to the browser: wParam is the tile number
    // counting from 1, lParam the number of files; (0, 0) when loading was stopped.
    class ProgressEvent : public QEvent
    {
    public:
        ProgressEvent(QEvent::Type type, int wParam, int lParam);
        int wParam() const { return m_wParam; }
        int lParam() const { return m_lParam; }

    private:
        int m_wParam;
        int m_lParam;
    };

    TlyThumbGrid(QEvent::Type progressMessage, QWidget *parent);
    ~TlyThumbGrid() override;

    bool lyHorzFlag() const { return m_horz; }
    void setLyHorzFlag(bool oneRow);

    // Asks the running loader to stop after the tile it is creating.
    void StopLoading();
    // Highlights the tile with that index (its backing panel turns black), or none for -1;
    // only once loading has finished.
    void Select(int index);
    // Scroll by one wheel step.
    void WheelDown();
    void WheelUp();

    // State, for owners and tests.
    const QStringList &Files() const { return m_files; }
    int ContentExtent() const { return m_extent; }
    int WheelPosition() const { return m_wheelPos; }
    QString ClickedPath() const { return m_clickedPath; }
    int CreatedCount() const { return m_createdCount; }
    bool StopFlag() const { return m_stop->load(); }
    bool Loading() const { return m_loader != nullptr; }
    // The loader threads of all browsers that still exist, running or finishing; none means
    // that no tile or progress can come any more.
    static int LoaderThreads() { return s_loaderThreads.load(); }
    QWidget *TileWidget(int index) const;
    QWidget *Shadow(int index) const;

    static constexpr QColor SHADOW_COLOR{180, 180, 182};
    static constexpr QColor SELECTED_SHADOW_COLOR{0, 0, 0};

Q_SIGNALS:
    void OnClick();

protected:
    // Lists folder (when it is absolute) and starts loading it, after stopping a loader
    // still at work and freeing the tiles. `reload` lists the folder even when it is the
    // one shown (a click on the same folder while it loads starts it again).
    void ShowFolder(const QString &folder, bool reload);
    QString Folder() const { return m_folder; }

    // The files of folder, in the order they are shown.
    virtual QStringList ListFolder(const QString &folder) = 0;
    // The preparation step for the loader; made on this thread, run on the loader's.
    virtual Preparer MakePreparer() = 0;
    // Creates tile `index` for file with what the preparer gave; the grid places it.
    virtual QWidget *CreateTile(int index, const QString &file, const std::any &prepared,
                                QWidget *parent) = 0;
    // The browser's own progress signal.
    virtual void ReportProgress(int progress, int maxValue) = 0;
    // A tile was clicked (after the highlight and ClickedPath are set).
    virtual void ReportTileClick(int index, QWidget *tile) = 0;

    // Derived tiles call this with themselves when clicked.
    void TileClick(QWidget *tile);
    // Clicks on tiles count only once a load has completed.
    void SetClicksOnlyWhenLoaded(bool onlyThen) { m_clicksOnlyWhenLoaded = onlyThen; }

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend class TMyThread;

    // Steps the loader has run on this thread.
    void PlaceNewTile(int index, int count, const std::any &prepared);
    void SendProgress(int progress, int maxValue);
    void LoadFinished();

    void FreeTiles();
    void RetireLoader();
    void LayoutTiles();
    void PlaceTiles();
    void UpdateContentSize();
    void ResetScroll();
    QScrollBar *WheelBar() const;
    int WheelLimit() const;

    const QEvent::Type m_progressMessage;
    QWidget *m_content;
    QString m_folder;
    bool m_horz = false;
    QStringList m_files;
    int m_columns = 1;
    int m_extent = 0;
    int m_wheelPos = 0;
    QString m_clickedPath;
    QSize m_layoutSize;          // the browser's size at the last layout
    bool m_emptyLeftDown = false; // a left press on the empty area, waiting for its release
    bool m_clicksOnlyWhenLoaded = false;

    // Loading state. The stop flag is shared with the loader; each load has its own, so a
    // loader that was replaced stays stopped.
    std::shared_ptr<std::atomic<bool>> m_stop;
    bool m_layoutReady = false;
    bool m_selectionReady = false;
    int m_createdCount = 0;
    QList<QWidget *> m_tiles;
    QList<QWidget *> m_shadows;
    TMyThread *m_loader = nullptr;
    QList<TMyThread *> m_retired; // replaced loaders still finishing their current file
    static std::atomic<int> s_loaderThreads;
};

// The loader: prepares the files of the list one after another and has the browser create
// each tile on the user-interface thread, waiting until that is done; checks the stop flag
// after every tile and pauses 10 ms between tiles. It never touches a widget itself.
class TlyThumbGrid::TMyThread : public QThread
{
    Q_OBJECT

public:
    TMyThread(TlyThumbGrid *browser, QStringList files, Preparer prepare,
              std::shared_ptr<std::atomic<bool>> stop);
    ~TMyThread() override;

    // Detaches the loader from the browser: it stops, and no step of it runs on the
    // user-interface thread any more. Call on the user-interface thread.
    void Abandon();

protected:
    void run() override;

private:
    // Runs a step on the user-interface thread and waits for it. False when the loader was
    // abandoned before the step ran.
    bool RunOnUiThread(std::function<void()> step);

    TlyThumbGrid *m_browser;
    const QStringList m_files;
    const Preparer m_prepare;
    std::shared_ptr<std::atomic<bool>> m_stop;

    QMutex m_mutex;
    QWaitCondition m_stepDone;
    bool m_abandoned = false;
    bool m_stepRunning = false;
    bool m_done = false;
};

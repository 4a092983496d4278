/*
 * Drives one SWF file through two layers. The FlashTimeline model keeps the frame numbers and the
 * play state, while a web view, when one can be made, shows the movie through the SWF player's
 * script files. setMovie reads the stage, loads the model, writes a host movie and an HTML page
 * into a temporary folder and shows that page. Each later frame call changes the model first, then
 * syncPicture pushes the model's frame into the page. A 200 ms timer asks the page which frame it
 * shows and resyncs on drift; when the view is not drawing, paintEvent draws the still picture
 * instead.
 */
#include "platform/widgets/FlashPlayer.h"

#include "control/SwfHeader.h"
#include "platform/FlashHostMovie.h"
#include "platform/WebView.h"
#include "shared/Error.h"
#include "shared/Log.h"
#include "shared/Paths.h"

#include <QChildEvent>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

#include <cmath>

namespace ly::platform {

namespace {

// A function-local static: it starts empty, meaning the program folder's player, until
// OverridePlayerFilesDir sets it.
QString &playerDirOverride()
{
    static QString dir;
    return dir;
}

// The reason the still picture stands in, logged once per program run.
void noteStillPicture(const QString &why)
{
    // Only the first reason is logged; later calls with other reasons are dropped.
    static bool noted = false;
    if (noted)
        return;
    noted = true;
    WriteLog(QStringLiteral("Flash pictures are still pictures: ") + why);
}

// How often the picture's frame is read back while a movie plays.
constexpr int kPollMs = 200;

} // namespace

// A set override wins and passes through AddTrailingBackslash; otherwise the path under the
// program folder already ends in '/'.
QString FlashPlayer::PlayerFilesDir()
{
    if (!playerDirOverride().isEmpty())
        return AddTrailingBackslash(playerDirOverride());
    return ProgramDir() + QStringLiteral("flash/node_modules/@ruffle-rs/ruffle/");
}

// The player counts as present when its ruffle.js entry script exists as a file; the other files
// it loads are not checked.
bool FlashPlayer::PlayerFilesPresent()
{
    return QFileInfo(PlayerFilesDir() + QStringLiteral("ruffle.js")).isFile();
}

void FlashPlayer::OverridePlayerFilesDir(const QString &dir)
{
    playerDirOverride() = dir;
}

FlashPlayer::FlashPlayer(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Only the still picture repaints on frame changes, because its text shows the frame number;
    // the web view paints itself.
    connect(&m_timeline, &FlashTimeline::frameChanged, this, [this](int frame) {
        if (!drawsRealPicture())
            update();
        Q_EMIT frameChanged(frame);
    });
    connect(&m_timeline, &FlashTimeline::playingChanged, this, [this](bool playing) {
        // The model stopping by itself (the end of a movie without loop) stops the picture.
        if (!playing)
            syncPicture();
        Q_EMIT playingChanged(playing);
    });
    // The timer is set up here, but only setMovie starts it, once a page is shown.
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &FlashPlayer::poll);
}

FlashPlayer::~FlashPlayer() = default;

void FlashPlayer::setMovie(const QString &path)
{
    // The model is loaded before the picture starts, so frame calls work even when startPicture
    // fails and the still picture stands in.
    m_movie = path;
    SwfStage stage;
    const bool readable = QFileInfo(path).isFile() && ReadSwfStage(path, stage);
    // An unreadable path unloads everything: no name, no picture, no frames.
    if (!readable) {
        m_movie.clear();
        m_name.clear();
        stopPicture();
        m_timeline.unload();
        update();
        return;
    }
    // The absolute path is kept so the file URL built below and the readable path given to the web
    // view agree.
    m_movie = QFileInfo(path).absoluteFilePath();
    m_name = QFileInfo(path).fileName();
    m_background = stage.background;
    m_timeline.load(stage.frameCount, stage.frameRate);
    // These are the stage facts the generated host movie needs; the frame rate is taken from the
    // model as it was loaded.
    FlashHostStage host;
    host.width = stage.width;
    host.height = stage.height;
    host.frameRate = m_timeline.frameRate();
    host.background = stage.background;
    // A failure here leaves the model loaded, so the still picture shows the name and the frame
    // counts.
    if (!startPicture(path, stage.actionScript3)) {
        stopPicture();
        update();
        return;
    }
    // The host page of this movie.
    const QString dir = m_pageDir->path() + u'/';
    QFile swf(dir + QStringLiteral("host.swf"));
    // Both URLs are fully percent-encoded, so paths with spaces or non-ASCII characters survive
    // inside the generated page.
    const QString movieUrl = QUrl::fromLocalFile(m_movie).toString(QUrl::FullyEncoded);
    const QString playerUrl = QUrl::fromLocalFile(PlayerFilesDir()).toString(QUrl::FullyEncoded);
    // m_controlled decides whether syncPicture and the drift check act; poll still reads the frame
    // of an ActionScript 3 movie.
    m_controlled = !stage.actionScript3;
    // An ActionScript 3 movie cannot live in an ActionScript 2 host: it plays on its own,
    // and only the model knows its frames.
    const QString swfUrl = m_controlled ? QStringLiteral("host.swf") : movieUrl;
    QFile page(dir + QStringLiteral("flash.htm"));
    // The chain stops at the first failed open or write, and the comma operator closes host.swf
    // before the page is opened. The page gets the host or movie URL, the player folder, the
    // background and high quality for any nonzero m_quality.
    const bool written =
        swf.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && swf.write(FlashHostMovie(host, movieUrl)) >= 0 && (swf.close(), true)
        && page.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && page.write(FlashPage(swfUrl, playerUrl, stage.background, m_quality != 0).toUtf8()) >= 0;
    // The page is closed whatever the outcome, before the result is checked.
    page.close();
    if (!written) {
        noteStillPicture(QStringLiteral("the page cannot be written to ") + dir);
        stopPicture();
        update();
        return;
    }
    // Per-movie reset: no frame reported yet, no reports counted (so pictureShown fires again for
    // this movie) and no query outstanding.
    m_pictureFrame = -1;
    m_reports = 0;
    m_pollPending = false;
    // Besides the page's own folder, the player folder and the movie file are the paths the view
    // is given to read.
    m_view->showPage(page.fileName(), {PlayerFilesDir(), m_movie});
    m_view->widget()->show();
    m_loaded = true;
    m_poll.start();
    update();
}

// Returns false, and logs the first reason once, in still-only mode, without player files, without
// a web engine or without a temporary folder. The folder and the view are made once and reused by
// later movies.
bool FlashPlayer::startPicture(const QString &path, bool actionScript3)
{
    Q_UNUSED(path);
    Q_UNUSED(actionScript3);
    if (m_stillOnly)
        return false;
    if (!PlayerFilesPresent()) {
        noteStillPicture(QStringLiteral("the SWF player's files are missing in ") + PlayerFilesDir());
        return false;
    }
    if (!WebViewAvailable()) {
        noteStillPicture(kNoWebEngineText);
        return false;
    }
    try {
        if (!m_pageDir) {
            // The XXXXXX pattern makes a unique folder under the temp folder, and the unique_ptr
            // removes it along with the control.
            auto dir = std::make_unique<QTemporaryDir>(TempDir() + QStringLiteral("flash-XXXXXX"));
            if (!dir->isValid())
                throw Error(QStringLiteral("no page folder in ") + TempDir());
            m_pageDir = std::move(dir);
        }
        if (!m_view) {
            // The view fills this control and is lowered beneath the overlay children; watch hooks
            // its widget tree so that clicks on the movie still reach mousePressed.
            m_view = CreateWebView(this);
            QWidget *w = m_view->widget();
            w->setGeometry(rect());
            w->lower();
            watch(w);
        }
    } catch (const Error &e) {
        noteStillPicture(e.text());
        return false;
    }
    return true;
}

// Keeps the view and the page folder for the next movie and only hides the view, so
// drawsRealPicture turns false and paintEvent takes over.
void FlashPlayer::stopPicture()
{
    m_poll.stop();
    m_loaded = false;
    m_controlled = false;
    m_pictureFrame = -1;
    if (m_view)
        m_view->widget()->hide();
}

// Sends the model's frame, counted from 1 as the page counts, and its play state; the result is
// ignored. Example: model frame 0 while playing becomes lySync(1, true).
void FlashPlayer::syncPicture()
{
    if (!drawsRealPicture() || !m_controlled)
        return;
    m_view->runJavaScript(QStringLiteral("lySync(%1, %2)")
                              .arg(m_timeline.currentFrame() + 1)
                              .arg(m_timeline.isPlaying() ? QStringLiteral("true")
                                                          : QStringLiteral("false")),
                          {});
}

void FlashPlayer::poll()
{
    // At most one query is in flight; m_pollPending blocks new ones until the answer arrives.
    if (!drawsRealPicture() || m_pollPending)
        return;
    m_pollPending = true;
    // The answer may come after the control is gone or after another movie was set; the QPointer
    // and the captured path guard both cases.
    const QPointer<FlashPlayer> self(this);
    const QString movie = m_movie;
    m_view->runJavaScript(QStringLiteral("typeof ly === 'undefined' ? null : [ly.frame, ly.total, ly.reports]"),
                          [self, movie](const QVariant &result) {
                              if (!self)
                                  return;
                              self->m_pollPending = false;
                              const QVariantList v = result.toList();
                              // A page whose script has not run yet answers null, which is not a
                              // three-element list and is ignored.
                              if (self->m_movie != movie || v.size() != 3)
                                  return;
                              const int reports = v[2].toInt();
                              // The page counts frames from 1; the stored frame counts from 0.
                              self->m_pictureFrame = v[0].toInt() - 1;
                              // pictureShown fires on the first nonzero report count for this
                              // movie.
                              if (reports > 0 && self->m_reports == 0)
                                  Q_EMIT self->pictureShown();
                              self->m_reports = reports;
                              // Only a host-controlled movie is corrected, and only after it has
                              // reported.
                              if (!self->m_controlled || reports == 0)
                                  return;
                              // The picture plays by its own clock: it is set back on the
                              // model's frame when it drifts by more than half a second.
                              const FlashTimeline &t = self->m_timeline;
                              const int total = std::max(t.totalFrames(), 1);
                              int drift = std::abs(self->m_pictureFrame - t.currentFrame());
                              // With looping, drift is measured the short way round. Example: 100
                              // frames, picture at 98, model at 2: drift 96 becomes 4.
                              if (t.loop())
                                  drift = std::min(drift, total - drift);
                              // Playing at 24 fps tolerates 12 frames, and at 2 fps the floor of
                              // 2; when stopped, any difference resyncs.
                              const int tolerance = t.isPlaying()
                                                        ? std::max(2, int(t.frameRate() / 2))
                                                        : 0;
                              if (drift > tolerance)
                                  self->syncPicture();
                          });
}

void FlashPlayer::play()
{
    // Each control call changes the model first, then mirrors it into the picture; syncPicture
    // does nothing for the still picture or an ActionScript 3 movie.
    m_timeline.play();
    syncPicture();
}

void FlashPlayer::stop()
{
    m_timeline.stop();
    syncPicture();
}

void FlashPlayer::rewind()
{
    m_timeline.rewind();
    syncPicture();
}

void FlashPlayer::back()
{
    m_timeline.back();
    syncPicture();
}

void FlashPlayer::forward()
{
    m_timeline.forward();
    syncPicture();
}

void FlashPlayer::gotoFrame(int frame)
{
    m_timeline.gotoFrame(frame);
    syncPicture();
}

QImage FlashPlayer::stillPicture() const
{
    // At least 1×1, so an unsized control still yields a valid image.
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (m_movie.isEmpty()) {
        image.fill(palette().color(QPalette::Window));
        return image;
    }
    // fromRgb ignores the alpha byte, so the background is opaque. The text turns black on
    // backgrounds of lightness above 128 and white otherwise.
    const QColor background = QColor::fromRgb(m_background);
    image.fill(background);
    QPainter p(&image);
    p.setPen(background.lightness() > 128 ? Qt::black : Qt::white);
    p.setFont(font());
    const QString text = m_name + QStringLiteral("\nframe %1/%2")
                                      .arg(m_timeline.currentFrame() + 1)
                                      .arg(m_timeline.totalFrames());
    p.drawText(image.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, text);
    return image;
}

QImage FlashPlayer::picture()
{
    // The player's picture is a grab of the web view widget.
    if (drawsRealPicture())
        return m_view->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return stillPicture();
}

void FlashPlayer::paintEvent(QPaintEvent *)
{
    // The web view child covers the control, so nothing is painted beneath it.
    if (drawsRealPicture())
        return;
    QPainter p(this);
    p.drawImage(0, 0, stillPicture());
}

void FlashPlayer::resizeEvent(QResizeEvent *event)
{
    // Keeps the web view filling the control.
    if (m_view)
        m_view->widget()->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void FlashPlayer::mousePressEvent(QMouseEvent *event)
{
    // Presses on the control itself are reported here; presses on the watched children come
    // through eventFilter.
    Q_EMIT mousePressed(event->button(), event->position().toPoint(),
                        event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}

// Recursive: the filter goes on the widget and each widget child, and eventFilter extends it to
// children added later as the web view builds its widgets.
void FlashPlayer::watch(QObject *object)
{
    object->installEventFilter(this);
    for (QObject *child : object->children()) {
        if (child->isWidgetType())
            watch(child);
    }
}

bool FlashPlayer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            watch(child);
    } else if (event->type() == QEvent::MouseButtonPress
               || event->type() == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        // Positions are mapped from the clicked child into this control's coordinates, as
        // mousePressed promises.
        const QPoint local = widget ? widget->mapTo(this, mouse->position().toPoint())
                                    : mouse->position().toPoint();
        // A double click is not reported, but it is swallowed like a press.
        if (event->type() == QEvent::MouseButtonPress)
            Q_EMIT mousePressed(mouse->button(), local, mouse->globalPosition().toPoint());
        // Swallowed buttons stop the event from reaching the movie; the press has already been
        // reported.
        if (m_swallowed & mouse->button())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FlashPlayer::childEvent(QChildEvent *event)
{
    // The web view stays beneath every other child: the panels laid over the movie.
    if (event->polished() && m_view && event->child() != m_view->widget())
        m_view->widget()->lower();
    QWidget::childEvent(event);
}

} // namespace ly::platform

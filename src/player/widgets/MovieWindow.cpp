/*
 * Plays a MovieShow's movies in one frameless window through a MediaPlayer, whose pictures a
 * MovieDisplay draws into this widget, with an optional scrolling subtitle panel. refresh follows
 * the show's moment. On the real clock it opens, seeks and plays the movie when the index changes,
 * and applies pause changes. On the virtual clock it only places the window and records the index,
 * leaving playback to showPicture.
 */
#include "player/widgets/MovieWindow.h"

#include "control/widgets/LyPanel.h"
#include "player/CardLog.h"
#include "player/MovieShow.h"
#include "platform/MediaPlayer.h"
#include "platform/widgets/MovieDisplay.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTimer>

namespace ly::player {

MovieWindow::MovieWindow(MovieShow &show, bool virtualClock)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_show(show), m_virtual(virtualClock),
      m_media(std::make_unique<platform::MediaPlayer>()),
      m_display(std::make_unique<platform::MovieDisplay>())
{
    setWindowTitle(QStringLiteral("Movie"));
    setAccessibleName(windowTitle());
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    // The display draws the media's pictures into this window; the destructor detaches it after
    // closing the media.
    m_display->attach(*m_media);
    m_display->setDisplayWindow(this);

    const FrmMovieSection &s = show.section();
    if (s.subtitle) {
        // The subtitle as the movie editor previews it.
        m_subtitle = new TLyPanel(this);
        m_subtitle->setObjectName(QStringLiteral("LyPanel1"));
        m_subtitle->setAccessibleName(QStringLiteral("LyPanel1"));
        m_subtitle->setLyStyle(TLyPanel::LyRToL);
        m_subtitle->setLyInterval(kMovieSubtitleIntervalMs);
        m_subtitle->setLyText({s.subtitleText});
        m_subtitle->setColor(ToQColor(s.subtitleColor));
        m_subtitle->setLyFont(s.subtitleFont.toQFont(font()), ToQColor(s.subtitleFont.Color));
        // On the virtual clock the text stands where it starts, so every run shows the same.
        m_subtitle->setLyEnabled(!virtualClock);
        // The subtitle is placed once here, then again on every resize.
        placeSubtitle();
        m_subtitle->raise();
    }
}

MovieWindow::~MovieWindow()
{
    m_media->close();
    m_display->setDisplayWindow(nullptr);
}

void MovieWindow::placeSubtitle()
{
    if (!m_subtitle)
        return;
    // The strip's height is the height of the first subtitle line's text plus
    // kMovieSubtitlePadding.
    const int h = QFontMetrics(m_subtitle->LyFont()).boundingRect(m_subtitle->LyText().value(0)).height()
                  + kMovieSubtitlePadding;
    m_subtitle->setGeometry(m_show.subtitleRect(size(), h));
}

bool MovieWindow::open(int index)
{
    // The index is recorded even when opening fails, so refresh does not reopen the same movie on
    // each tick; m_failed then keeps pause calls away from it.
    m_index = index;
    m_failed = false;
    const QString file = m_show.files().at(index);
    const platform::MediaResult r = m_media->open(file);
    if (!r) {
        m_failed = true;
        CardLog(QStringLiteral("The movie \"%1\" cannot be played (%2); the card goes on without it.")
                    .arg(QFileInfo(file).fileName(), r.error()));
        return false;
    }
    return true;
}

void MovieWindow::refresh(QRect screen, qint64 elapsed, bool paused)
{
    const MovieShow::Moment m = m_show.at(elapsed);
    if (m.index < 0) {
        // The media is closed only when a movie was set, so later refreshes past the end only hide
        // the window.
        if (m_index >= 0)
            m_media->close();
        m_index = -1;
        hide();
        return;
    }
    const QRect place = m_show.windowRect(screen);
    if (geometry() != place)
        setGeometry(place);
    if (!isVisible())
        show();
    if (m_virtual) {
        m_index = m.index;
        return;
    }
    if (m.index != m_index) {
        m_paused = false;
        if (open(m.index)) {
            // A moment within the first half second starts from the beginning, without a seek.
            if (m.position > 500)
                m_media->seek(m.position);
            if (const platform::MediaResult r = m_media->play(); !r)
                CardLog(QStringLiteral("The movie \"%1\" cannot be played (%2).")
                            .arg(QFileInfo(m_show.files().at(m.index)).fileName(), r.error()));
        }
    }
    // Pause is touched only when the wanted state differs from the last one applied, and never for
    // a movie that failed to open; a new movie resets that state to playing.
    if (!m_failed && paused != m_paused) {
        m_paused = paused;
        m_media->pause();
    }
}

bool MovieWindow::showPicture(qint64 elapsed, int ms)
{
    const MovieShow::Moment m = m_show.at(elapsed);
    // The movie is opened afresh on each call, which also sets m_index.
    if (m.index < 0 || !open(m.index))
        return false;
    QEventLoop loop;
    bool shown = false;
    const auto connection = connect(m_display.get(), &platform::MovieDisplay::frameShown, &loop, [&] {
        shown = true;
        loop.quit();
    });
    // Either the first shown frame or the timeout ends the wait; both quit the same local loop.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (m.position > 0)
        m_media->seek(m.position);
    // When play fails the loop never runs and the result stays false.
    if (m_media->play())
        loop.exec();
    disconnect(connection);
    // Playback stops after the wait, whether or not a picture came.
    m_media->stop();
    return shown;
}

void MovieWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSubtitle();
}

void MovieWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void MovieWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (onClose)
        onClose();
}

} // namespace ly::player

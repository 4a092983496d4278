#pragma once

#include "platform/FlashTimeline.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>

class QTemporaryDir;

namespace ly::platform {

class WebView;

// The Flash control: plays one SWF file. The timeline model owns the frame numbers (every
// call works even where no picture can be drawn); the picture comes from the open-source SWF
// player in a web view, the movie loaded into a generated host movie that follows the model.
// Where the player's files or the web engine are missing, a still picture stands in (the
// movie's background, its name and "frame n/total").
//
// Frames count from 0, as the control counts them. Child widgets lie over the picture.
class FlashPlayer : public QWidget
{
    Q_OBJECT
public:
    explicit FlashPlayer(QWidget *parent = nullptr);
    ~FlashPlayer() override;

    // Setting the movie loads it and plays it from frame 0. A path that names no readable SWF
    // (the placeholder "c:\qrj.swf" among them) unloads: nothing is shown, no frames.
    void setMovie(const QString &path);
    QString Movie() const { return m_movie; }

    void play();
    void stop();
    void rewind();
    void back();
    void forward();
    void gotoFrame(int frame);
    int currentFrame() const { return m_timeline.currentFrame(); }
    int totalFrames() const { return m_timeline.totalFrames(); }
    bool Playing() const { return m_timeline.isPlaying(); }
    int ReadyState() const { return m_timeline.readyState(); }

    // 1 (high) or 0 (low); takes effect with the next movie.
    void setQuality(int quality) { m_quality = quality; }
    int Quality() const { return m_quality; }
    void setLoop(bool loop) { m_timeline.setLoop(loop); }
    bool Loop() const { return m_timeline.loop(); }
    // The player always shows the whole movie (zoom 100); other factors are remembered only.
    void zoom(int percent) { m_zoom = percent; }
    int zoomFactor() const { return m_zoom; }

    // The current picture as a bitmap of the control's size.
    QImage picture();
    // Whether the SWF player draws the movie (else the still picture does).
    bool drawsRealPicture() const { return m_view != nullptr && !m_movie.isEmpty() && m_loaded; }
    // The frame the picture last reported (from 0; −1 before its first report).
    int pictureFrame() const { return m_pictureFrame; }

    // A control that never starts the SWF player: the model and the still picture only.
    void setStillOnly(bool stillOnly) { m_stillOnly = stillOnly; }

    // Mouse presses of these buttons are reported by mousePressed but not passed on to the
    // movie.
    void setSwallowedButtons(Qt::MouseButtons buttons) { m_swallowed = buttons; }

    // Folder of the SWF player's run-time files (ruffle.js and what it loads), with a
    // trailing "/": the program folder's "flash/node_modules/@ruffle-rs/ruffle/".
    static QString PlayerFilesDir();
    static bool PlayerFilesPresent();
    // Tests point the player at another folder; empty restores the program folder's.
    static void OverridePlayerFilesDir(const QString &dir);

Q_SIGNALS:
    void frameChanged(int frame);
    void playingChanged(bool playing);
    // A mouse button went down on the control; pos in its coordinates.
    void mousePressed(Qt::MouseButton button, const QPoint &pos, const QPoint &globalPos);
    // The SWF player showed the movie's first frame (never for the still picture).
    void pictureShown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    bool startPicture(const QString &path, bool actionScript3);
    void stopPicture();
    void syncPicture();
    void poll();
    void watch(QObject *object);
    QImage stillPicture() const;

    FlashTimeline m_timeline;
    QString m_movie;
    QString m_name;
    uint32_t m_background = 0xFFFFFF;
    int m_quality = 1;
    int m_zoom = 100;
    Qt::MouseButtons m_swallowed = Qt::NoButton;
    bool m_stillOnly = false;

    WebView *m_view = nullptr;
    std::unique_ptr<QTemporaryDir> m_pageDir;
    bool m_loaded = false;     // the page of the current movie is shown
    bool m_controlled = false; // the movie plays inside the host (frame calls reach it)
    int m_pictureFrame = -1;
    int m_reports = 0;
    bool m_pollPending = false;
    QTimer m_poll;
};

} // namespace ly::platform

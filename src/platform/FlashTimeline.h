#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace ly::platform {

// The timeline of a Flash movie as the Flash control reports it: frames numbered from 0 to
// total − 1, played at the movie's frame rate. It owns the frame numbers, so every frame call
// works whether or not a picture of the movie can be drawn. The frame follows the clock, not
// the timer: a late tick never slows the movie down.
class FlashTimeline : public QObject
{
    Q_OBJECT
public:
    explicit FlashTimeline(QObject *parent = nullptr);

    // A movie of totalFrames frames (at least 1) at frameRate frames per second (12 when the
    // movie gives none) is loaded and plays from frame 0. ReadyState becomes 4.
    void load(int totalFrames, double frameRate);
    // No movie: no frames, not playing, ReadyState 0.
    void unload();

    int totalFrames() const { return m_total; }
    double frameRate() const { return m_rate; }
    int currentFrame() const;
    bool isPlaying() const { return m_playing; }
    // 4 (complete) while a movie is loaded, else 0.
    int readyState() const { return m_total > 0 ? 4 : 0; }

    // Whether the movie starts again at frame 0 after its last frame (else it stops there).
    bool loop() const { return m_loop; }
    void setLoop(bool loop);

    void play();
    // Stops on the frame shown.
    void stop();
    // Frame 0; plays on when it was playing.
    void rewind();
    // One frame back or forward, and stopped there (no wrap).
    void back();
    void forward();
    // Goes to frame (clamped to the movie) and stops there.
    void gotoFrame(int frame);

Q_SIGNALS:
    // The frame shown changed (while playing at most once per frame).
    void frameChanged(int frame);
    void playingChanged(bool playing);

private:
    // The frame the clock has reached, and whether a movie without loop has run out.
    int frameAt(qint64 elapsedMs, bool *ended) const;
    void setFrame(int frame, bool playing);
    void tick();

    int m_total = 0;
    double m_rate = 12;
    bool m_loop = true;
    bool m_playing = false;
    int m_startFrame = 0; // the frame at which the clock started
    QElapsedTimer m_clock;
    QTimer m_ticker;
    int m_reported = -1;
};

} // namespace ly::platform

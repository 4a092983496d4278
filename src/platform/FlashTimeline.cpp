/*
 * Tracks a Flash movie's frame from a clock, not from counted timer ticks. Playing stores a start
 * frame and restarts an elapsed timer, and the frame is computed from the elapsed time whenever
 * asked. The ticker only polls that computation, to emit frameChanged and to stop a movie without
 * loop at its end. Every change of frame or play state goes through setFrame, which clamps the
 * frame, starts or stops clock and ticker, and emits the signals.
 */
#include "platform/FlashTimeline.h"

#include <algorithm>
#include <cmath>

namespace ly::platform {

namespace {

constexpr double kDefaultRate = 12;

} // namespace

FlashTimeline::FlashTimeline(QObject *parent) : QObject(parent)
{
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &FlashTimeline::tick);
}

void FlashTimeline::load(int totalFrames, double frameRate)
{
    m_total = std::max(totalFrames, 1);
    m_rate = frameRate > 0 ? frameRate : kDefaultRate;
    // At most one tick per frame: 24 fps gives 42 ms, and very high rates still get 1 ms.
    m_ticker.setInterval(std::max(1, int(std::lround(1000.0 / m_rate))));
    // Forces frameChanged(0) even when the previous movie also stood on frame 0.
    m_reported = -1;
    setFrame(0, true);
}

void FlashTimeline::unload()
{
    m_total = 0;
    m_reported = -1;
    setFrame(0, false);
}

int FlashTimeline::frameAt(qint64 elapsedMs, bool *ended) const
{
    // At 12 fps, 2500 ms after starting at frame 3, 30 frames have passed, giving frame 33. With
    // 20 frames that wraps to 13 when looping; otherwise it ends on 19.
    const qint64 advanced = qint64(std::floor(double(elapsedMs) * m_rate / 1000.0));
    const qint64 frame = m_startFrame + advanced;
    *ended = false;
    if (frame < m_total)
        return int(frame);
    if (m_loop)
        return int(frame % m_total);
    *ended = true;
    return m_total - 1;
}

int FlashTimeline::currentFrame() const
{
    if (!m_playing)
        return m_startFrame;
    bool ended = false;
    return frameAt(m_clock.elapsed(), &ended);
}

void FlashTimeline::setLoop(bool loop)
{
    if (loop == m_loop)
        return;
    // Restart the clock at the frame reached, so the frame does not jump.
    const int frame = currentFrame();
    m_loop = loop;
    if (m_playing)
        setFrame(frame, true);
}

void FlashTimeline::setFrame(int frame, bool playing)
{
    const bool wasPlaying = m_playing;
    m_startFrame = m_total > 0 ? std::clamp(frame, 0, m_total - 1) : 0;
    m_playing = playing && m_total > 0;
    if (m_playing) {
        m_clock.start();
        m_ticker.start();
    } else {
        m_ticker.stop();
    }
    // m_reported is shared with tick, so no frame is signalled twice.
    if (m_startFrame != m_reported) {
        m_reported = m_startFrame;
        Q_EMIT frameChanged(m_startFrame);
    }
    if (wasPlaying != m_playing)
        Q_EMIT playingChanged(m_playing);
}

void FlashTimeline::play()
{
    if (m_playing || m_total == 0)
        return;
    // A movie without loop that stands on its last frame plays again from the start, as the
    // control does.
    const int from = (!m_loop && m_startFrame == m_total - 1 && m_total > 1) ? 0 : m_startFrame;
    setFrame(from, true);
}

void FlashTimeline::stop()
{
    if (m_playing)
        setFrame(currentFrame(), false);
}

void FlashTimeline::rewind()
{
    setFrame(0, m_playing);
}

void FlashTimeline::back()
{
    setFrame(currentFrame() - 1, false);
}

void FlashTimeline::forward()
{
    setFrame(currentFrame() + 1, false);
}

void FlashTimeline::gotoFrame(int frame)
{
    setFrame(frame, false);
}

void FlashTimeline::tick()
{
    bool ended = false;
    const int frame = frameAt(m_clock.elapsed(), &ended);
    // Stops on the last frame through setFrame, which also emits playingChanged(false).
    if (ended) {
        setFrame(frame, false);
        return;
    }
    if (frame != m_reported) {
        m_reported = frame;
        Q_EMIT frameChanged(frame);
    }
}

} // namespace ly::platform

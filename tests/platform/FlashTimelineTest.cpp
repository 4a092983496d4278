/*
 * Checks the timeline model behind the Flash control: loading a frame count and a rate, playing on
 * a timer, stopping, seeking with clamping, and looping or stopping at the end. Tests that play
 * wait on the real event loop, so they check bounds ("at least frame 3") rather than exact frames.
 */
#include "platform/FlashTimeline.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ly::platform::FlashTimeline;

// The limit for waits on timer-driven frames; qWaitFor returns as soon as its condition holds, so
// passing tests do not wait this long.
constexpr int kWaitMs = 5000;

TEST(FlashTimelineTest, LoadedMovieIsCompleteAndPlaysFromTheFirstFrame)
{
    FlashTimeline t;
    EXPECT_EQ(t.readyState(), 0);
    EXPECT_EQ(t.totalFrames(), 0);
    t.load(48, 100);
    EXPECT_EQ(t.readyState(), 4);
    EXPECT_EQ(t.totalFrames(), 48);
    EXPECT_TRUE(t.isPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.currentFrame() >= 3; }, kWaitMs));

    t.unload();
    EXPECT_EQ(t.readyState(), 0);
    EXPECT_EQ(t.totalFrames(), 0);
    EXPECT_EQ(t.currentFrame(), 0);
    EXPECT_FALSE(t.isPlaying());
    // With no movie loaded, play must not start.
    t.play(); // nothing to play
    EXPECT_FALSE(t.isPlaying());
}

TEST(FlashTimelineTest, MissingCountAndRateStillGiveAMovie)
{
    FlashTimeline t;
    // A zero count falls back to one frame and a zero rate falls back to 12.
    t.load(0, 0);
    EXPECT_EQ(t.totalFrames(), 1);
    EXPECT_EQ(t.frameRate(), 12);
    EXPECT_EQ(t.readyState(), 4);
}

TEST(FlashTimelineTest, StopHoldsTheFrameAndPlayGoesOnFromIt)
{
    FlashTimeline t;
    t.load(1000, 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.currentFrame() >= 2; }, kWaitMs));
    QSignalSpy playing(&t, &FlashTimeline::playingChanged);
    t.stop();
    ASSERT_EQ(playing.count(), 1);
    EXPECT_FALSE(playing.last().first().toBool());
    const int held = t.currentFrame();
    QSignalSpy frames(&t, &FlashTimeline::frameChanged);
    // At 10 ms per frame, 100 ms without a frameChanged shows that stop holds the frame.
    EXPECT_FALSE(frames.wait(100)); // ten frames' time: none comes
    EXPECT_EQ(t.currentFrame(), held);

    t.play();
    EXPECT_TRUE(t.isPlaying());
    // play may move on at once, so only "not before the held frame" is checked here.
    EXPECT_GE(t.currentFrame(), held);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.currentFrame() > held; }, kWaitMs));
}

TEST(FlashTimelineTest, FrameCallsLandWhereTheControlPutsThem)
{
    struct Case
    {
        const char *name;
        int from;
        void (*act)(FlashTimeline &);
        int frame;
    };
    // Each case starts from a frame of a 48-frame movie. Targets are clamped to 0..47, and back
    // and forward stop at the ends; for example gotoFrame(999) lands on 47.
    const Case cases[] = {
        {"go to a frame", 0, [](FlashTimeline &t) { t.gotoFrame(37); }, 37},
        {"go to before the first", 10, [](FlashTimeline &t) { t.gotoFrame(-5); }, 0},
        {"go to past the last", 10, [](FlashTimeline &t) { t.gotoFrame(999); }, 47},
        {"back", 10, [](FlashTimeline &t) { t.back(); }, 9},
        {"back at the first", 0, [](FlashTimeline &t) { t.back(); }, 0},
        {"forward", 10, [](FlashTimeline &t) { t.forward(); }, 11},
        {"forward at the last", 47, [](FlashTimeline &t) { t.forward(); }, 47},
        {"rewind", 30, [](FlashTimeline &t) { t.rewind(); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FlashTimeline t;
        t.load(48, 12);
        // gotoFrame stops playback, so every action runs on a stopped timeline.
        t.gotoFrame(c.from);
        QSignalSpy frames(&t, &FlashTimeline::frameChanged);
        c.act(t);
        EXPECT_EQ(t.currentFrame(), c.frame);
        EXPECT_FALSE(t.isPlaying());
        // frameChanged is expected only when the frame really moves, so the edge cases that stay
        // put must emit nothing.
        EXPECT_EQ(frames.isEmpty(), c.frame == c.from);
    }
}

TEST(FlashTimelineTest, RewindKeepsAPlayingMoviePlaying)
{
    FlashTimeline t;
    t.load(1000, 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.currentFrame() >= 5; }, kWaitMs));
    // Unlike the seek calls in the table, rewind keeps a playing movie playing.
    t.rewind();
    EXPECT_TRUE(t.isPlaying());
    EXPECT_LT(t.currentFrame(), 5);
}

TEST(FlashTimelineTest, WithoutLoopTheMovieStopsOnItsLastFrameAndPlaysAgainFromTheStart)
{
    FlashTimeline t;
    t.setLoop(false);
    t.load(5, 100);
    QSignalSpy playing(&t, &FlashTimeline::playingChanged);
    // Five frames at 10 ms end after about 50 ms; the first playingChanged is the stop on the last
    // frame, index 4.
    ASSERT_TRUE(playing.wait(kWaitMs));
    EXPECT_FALSE(t.isPlaying());
    EXPECT_EQ(t.currentFrame(), 4);

    t.play();
    EXPECT_TRUE(t.isPlaying());
    // Playing again after the end starts over, so the frame falls below 4.
    EXPECT_LT(t.currentFrame(), 4);
}

TEST(FlashTimelineTest, WithLoopTheMovieStartsAgainAfterItsLastFrame)
{
    FlashTimeline t;
    t.load(5, 100);
    QList<int> seen;
    QObject::connect(&t, &FlashTimeline::frameChanged, [&](int f) { seen.append(f); });
    // A loop shows up as a frame lower than the one before it, for example 3, 4, 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 2 && seen.last() < seen[seen.size() - 2]; },
                                kWaitMs));
    EXPECT_TRUE(t.isPlaying());
    for (const int f : seen)
        EXPECT_LT(f, 5);
}

} // namespace

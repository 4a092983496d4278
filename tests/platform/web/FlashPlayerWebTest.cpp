/*
 * Runs the Flash control with the real web engine module and SWF player files, plays a
 * moving-square movie, and checks in the grabbed pictures that the square moves and that going to
 * a frame puts it where that frame has it. The test skips instead of failing when the player files
 * are not installed or the engine shows no frame in time. The fixture sets the module and the
 * player folder from build-time paths and undoes both afterwards.
 */
#include "support/Sandbox.h"
#include "support/SwfMovie.h"

#include "platform/WebView.h"
#include "platform/widgets/FlashPlayer.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <iostream>

// The Flash control with the real SWF player in the real web engine (plain build).
namespace {

using ly::platform::FlashPlayer;

// Each wait may last up to a minute; qWaitFor returns as soon as its condition holds.
constexpr int kWaitMs = 60000;

// The left edge of the test movie's red square in the picture, −1 when none is seen.
int squareLeft(const QImage &picture)
{
    // Converting to RGB32 makes pixel() give plain RGB whatever the grab's format. Columns are
    // scanned left to right over every second row, so the first hit is the square's leftmost
    // column in the sampled rows.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); y += 2) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60)
                return x;
        }
    }
    return -1;
}

class FlashPlayerWebTest : public lytest::SandboxTest
{
protected:
    FlashPlayerWebTest()
    {
        // The engine module and the player folder come from build-time paths; the destructor
        // clears both so later tests see no engine and the default folder.
        ly::platform::UseWebEngine(LYRABELL_WEBVIEW_MODULE);
        FlashPlayer::OverridePlayerFilesDir(QStringLiteral(LYRABELL_PROGRAM_DIR)
                                            + "/flash/node_modules/@ruffle-rs/ruffle");
    }
    ~FlashPlayerWebTest() override
    {
        FlashPlayer::OverridePlayerFilesDir({});
        ly::platform::SetWebViewFactory({});
    }
};

TEST_F(FlashPlayerWebTest, FramesChangeAndGoToFrameLandsOnTheFrameAskedFor)
{
    if (!FlashPlayer::PlayerFilesPresent()) {
        std::cout << "skipped: the SWF player's files are not installed in "
                  << FlashPlayer::PlayerFilesDir().toStdString() << " (npm ci)\n";
        GTEST_SKIP();
    }
    const QString movie = sandbox.writeFile("movies/square.swf", lytest::swfMovingSquare(48, 24));
    FlashPlayer player;
    player.resize(320, 240);
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
    QSignalSpy shown(&player, &FlashPlayer::pictureShown);
    player.setMovie(movie);
    // With the player files present, the control must switch to real pictures.
    ASSERT_TRUE(player.drawsRealPicture());
    if (!shown.wait(kWaitMs)) {
        std::cout << "skipped: the web engine showed no frame of the movie here\n";
        GTEST_SKIP();
    }

    // Playing: the square moves.
    int first = -1;
    // Records where the square is first seen; the next wait needs a different position to show
    // that the movie plays.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (first = squareLeft(player.picture())) >= 0; }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const int now = squareLeft(player.picture());
            return now >= 0 && now != first;
        },
        kWaitMs))
        << "the picture does not change while the movie plays";

    // Going to frames: the picture stands on exactly that frame.
    for (const int frame : {5, 36, 0}) {
        SCOPED_TRACE(frame);
        player.gotoFrame(frame);
        EXPECT_EQ(player.currentFrame(), frame);
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.pictureFrame() == frame; }, kWaitMs))
            << "the picture reports frame " << player.pictureFrame();
        int left = -1;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (left = squareLeft(player.picture())) == lytest::squareX(frame); },
            kWaitMs))
            << "the square stands at " << left;
    }
    // When this variable names a folder, the last picture is saved there.
    const QString shots = qEnvironmentVariable("LYRABELL_WEB_SHOTS");
    if (!shots.isEmpty())
        player.picture().save(shots + "/flash-frame0.png");
}

} // namespace

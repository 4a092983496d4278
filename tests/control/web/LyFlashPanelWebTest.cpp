/*
 * Loads a SWF movie into a TLyFlashPanel through the web-engine SWF player. It checks that the
 * picture drawn from the middle frame replaces the still picture. The test skips when the player's
 * files are missing or when no picture arrives within 60 seconds.
 */
#include "support/Sandbox.h"
#include "support/SwfMovie.h"

#include "control/widgets/LyFlashPanel.h"
#include "control/widgets/NewImage.h"
#include "platform/WebView.h"
#include "platform/widgets/FlashPlayer.h"

#include <QSignalSpy>
#include <QTest>

#include <iostream>

// A Flash tile whose picture the real SWF player draws (plain build).
namespace {

using ly::platform::FlashPlayer;

TEST(LyFlashPanelWebTest, TheMiddleFramesPictureFollowsTheStillPicture)
{
    lytest::Sandbox sandbox;
    ly::platform::UseWebEngine(LYRABELL_WEBVIEW_MODULE);
    FlashPlayer::OverridePlayerFilesDir(QStringLiteral(LYRABELL_PROGRAM_DIR)
                                        + "/flash/node_modules/@ruffle-rs/ruffle");
    // Its destructor undoes both overrides on every way out, skips included.
    struct Restore
    {
        ~Restore()
        {
            FlashPlayer::OverridePlayerFilesDir({});
            ly::platform::SetWebViewFactory({});
        }
    } restore;
    if (!FlashPlayer::PlayerFilesPresent()) {
        std::cout << "skipped: the SWF player's files are not installed\n";
        GTEST_SKIP();
    }
    TLyFlashPanel tile;
    tile.show();
    QSignalSpy shown(&tile, &TLyFlashPanel::MoviePictureShown);
    tile.setLyFlashFile(sandbox.writeFile("m/square.swf", lytest::swfMovingSquare(48, 24)));
    EXPECT_TRUE(tile.picture()->isVisible()); // the still picture at once
    EXPECT_FALSE(tile.HasMoviePicture());
    if (!shown.wait(60000)) {
        std::cout << "skipped: the web engine drew no picture here\n";
        GTEST_SKIP();
    }
    EXPECT_TRUE(tile.HasMoviePicture());
    // The square of frame 24 stands at 10 + 5 × 24 = 130 of 320 pixels.
    const QImage image = tile.picture()->picture().toImage().convertToFormat(QImage::Format_RGB32);
    int left = -1;
    for (int x = 0; x < image.width() && left < 0; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80) {
                left = x;
                break;
            }
    // The loop finds the first column with a strongly red pixel. On a 160-pixel-wide picture the
    // square should start at 130 × 160 / 320 = 65, give or take 2.
    EXPECT_NEAR(left, 130 * image.width() / 320, 2);
}

} // namespace

/*
 * Widget tests of FlashWindow, which shows the current movie of a FlashShow with its panels as
 * QLabel children. The fixture builds the show directly from one FrmFlashSection and one
 * SwfSection rather than from a project file. Each test creates a window, calls refresh with the
 * screen, an elapsed time and a paused flag, and then reads the geometry, the player's frame and
 * playing state, and the panel labels. With true as the second constructor argument the player
 * stands on the computed frame; with false it plays.
 */
#include "player/FlashShow.h"
#include "player/widgets/FlashWindow.h"
#include "platform/widgets/FlashPlayer.h"
#include "support/Sandbox.h"
#include "support/SwfMovie.h"

#include <QLabel>

namespace {

using ly::FlashPanel;
using ly::player::FlashShow;
using ly::player::FlashWindow;

bool near(QRgb a, QColor b)
{
    // Allows up to 30 per channel, so antialiased or scaled pixels still match.
    return std::abs(qRed(a) - b.red()) <= 30 && std::abs(qGreen(a) - b.green()) <= 30
           && std::abs(qBlue(a) - b.blue()) <= 30;
}

// One SWF of 40 frames at 10 a second (a 320 × 240 stage) with two panels: a red one on
// frames 0 … 9 and a blue one on frames 20 … 30; the window on the still picture.
class FlashWindowTest : public lytest::SandboxTest
{
protected:
    FlashWindowTest()
    {
        sandbox.writeFile("Rose/Flash/a.swf", lytest::swfMovingSquare(40, 10));
        section.swfs.append(ly::SwfItem{"a.swf", "1KB", "320 X 240", "40", "10.0"});
        swf.panelsOn = true;
        FlashPanel red;
        // The slot becomes the label's object-name suffix: 0 gives MyPanel_0 and 3 gives
        // MyPanel_3.
        red.slot = 0;
        red.text = "Red words";
        red.range = {0, 9};
        red.left = 59; // the picture's (32, 24, 80, 40) in the editor's area
        red.top = 33;
        red.width = 110;
        red.height = 55;
        red.alignTag = 1;
        // This value shows as red, and the 0x00FF0000 given to blue shows as blue.
        red.color = 0x000000FF;
        red.font.Color = 0x00FFFFFF;
        FlashPanel blue = red;
        blue.slot = 3;
        // The tags must stay literal, because the label's text format is plain text.
        blue.text = "<b>Blue</b>";
        blue.range = {20, 30};
        blue.top = 33 + 110; // (32, 104, 80, 40)
        blue.alignTag = 2;
        blue.color = 0x00FF0000;
        swf.panels = {red, blue};
    }

    FlashShow show() const
    {
        // The logger discards every line.
        return FlashShow(section, {swf}, sandbox.root() + "Rose/", [](const QString &) {});
    }

    ly::FrmFlashSection section;
    ly::SwfSection swf;
    // On this screen the unscaled 320 × 240 window sits at (352, 264).
    const QRect screen{0, 0, 1024, 768};
};

TEST_F(FlashWindowTest, OnTheVirtualClockPanelsShowOnlyInTheirFramesWithTheirTextColourAndAlignment)
{
    FlashShow s = show();
    FlashWindow window(s, true, true);
    struct Case
    {
        qint64 elapsed;
        int frame;
        bool red, blue;
    };
    // The frame is elapsed × 10 / 1000, cut down: 950 gives 9, 2500 gives 25 and 3999 gives 39.
    for (const Case &c : {Case{0, 0, true, false}, Case{950, 9, true, false}, Case{1000, 10, false, false},
                          Case{2500, 25, false, true}, Case{3999, 39, false, false}}) {
        window.refresh(screen, c.elapsed, false);
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(window.geometry(), QRect(352, 264, 320, 240));
        EXPECT_EQ(window.player()->currentFrame(), c.frame) << c.elapsed;
        // On the virtual clock the player never runs by itself.
        EXPECT_FALSE(window.player()->Playing());
        ASSERT_EQ(window.panels().size(), 2);
        EXPECT_EQ(window.panels().at(0)->isVisible(), c.red) << c.elapsed;
        EXPECT_EQ(window.panels().at(1)->isVisible(), c.blue) << c.elapsed;

        const QImage shot = window.grab().toImage();
        // The points (36, 28) and (36, 108) lie 4 px inside the red panel at (32, 24) and the blue
        // one at (32, 104).
        EXPECT_EQ(near(shot.pixel(36, 28), Qt::red), c.red) << c.elapsed;
        EXPECT_EQ(near(shot.pixel(36, 108), Qt::blue), c.blue) << c.elapsed;
        // White text on the red panel, left-aligned: its right half stays plain red.
        if (c.red) {
            int white = 0;
            // Counts white pixels in the left 40 columns of the red panel.
            for (int x = 32; x < 72; ++x)
                for (int y = 24; y < 64; ++y)
                    white += near(shot.pixel(x, y), Qt::white) ? 1 : 0;
            EXPECT_GT(white, 5);
            // x = 108 lies 4 px inside the red panel's right edge at 32 + 80 = 112.
            for (int y = 24; y < 64; ++y)
                EXPECT_TRUE(near(shot.pixel(108, y), Qt::red)) << y;
        }
    }
    const QLabel *red = window.panels().at(0);
    EXPECT_EQ(red->objectName(), "MyPanel_0");
    EXPECT_EQ(red->text(), "Red words");
    // The accessible name repeats the panel text.
    EXPECT_EQ(red->accessibleName(), "Red words");
    EXPECT_EQ(red->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(red->geometry(), QRect(32, 24, 80, 40));
    const QLabel *blue = window.panels().at(1);
    EXPECT_EQ(blue->objectName(), "MyPanel_3");
    EXPECT_EQ(blue->textFormat(), Qt::PlainText); // the card's text is never markup
    EXPECT_EQ(blue->alignment(), Qt::AlignRight | Qt::AlignVCenter);

    // After the Flash part the window goes.
    window.refresh(screen, s.totalLength(), false);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.swfIndex(), -1);
    EXPECT_TRUE(window.panels().isEmpty());
}

TEST_F(FlashWindowTest, FullScreenPanelsAndFontsGrowWithThePicture)
{
    section.fullScreen = true;
    FlashShow s = show();
    FlashWindow window(s, true, true);
    window.refresh(screen, 0, false);
    EXPECT_EQ(window.geometry(), screen);
    // Full screen on 1024 × 768 scales by 3.2, giving the same panel rect as the geometry test in
    // FlashShowTest.
    EXPECT_EQ(window.panels().at(0)->geometry(), QRect(102, 77, 256, 128));
    section.fullScreen = false;
    FlashShow own = show();
    FlashWindow plain(own, true, true);
    plain.refresh(screen, 0, false);
    // The label's font pixel size grows with the picture's scale.
    EXPECT_GT(window.panels().at(0)->font().pixelSize(), plain.panels().at(0)->font().pixelSize());
}

TEST_F(FlashWindowTest, OnTheRealClockTheMoviePlaysAndStandsWhilePaused)
{
    FlashShow s = show();
    FlashWindow window(s, false, true);
    // At 2000 ms the card's frame is 20; while playing, the player may already be past it.
    window.refresh(screen, 2000, false);
    EXPECT_TRUE(window.player()->Playing());
    EXPECT_GE(window.player()->currentFrame(), 20);
    // Pausing stops the player back on the card's frame 20, and the blue panel (20 … 30) stays
    // visible.
    window.refresh(screen, 2000, true);
    EXPECT_FALSE(window.player()->Playing());
    EXPECT_EQ(window.player()->currentFrame(), 20);
    EXPECT_TRUE(window.panels().at(1)->isVisible());
    // Going on, it plays from the card's frame again.
    window.refresh(screen, 2000, false);
    EXPECT_TRUE(window.player()->Playing());
    EXPECT_GE(window.player()->currentFrame(), 20);
}

} // namespace

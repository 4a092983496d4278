/*
 * Unit tests of FlashShow, which reads the [FrmFlash] list and the per-SWF sections of a project
 * file into playable items. Each item has a play range of frames, a length in milliseconds and its
 * panels. The fixture writes the project, builds a FlashShow on it and gathers every reported line
 * in log, while swf places test movies into the Flash folder. The tests then query the items, map
 * elapsed time to an item and frame with at, ask panelsOn which panels show at a frame, and get
 * screen geometry from area and panelRect.
 */
#include "player/FlashShow.h"
#include "support/Sandbox.h"
#include "support/SwfMovie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using ly::player::FlashShow;

// Projects with a Flash part written by the test: SWFs made by lytest::swfMovingSquare (a
// 320 × 240 stage) in the project's Flash folder.
class FlashShowTest : public lytest::SandboxTest
{
protected:
    QString folder() const { return sandbox.root() + "Rose/"; }

    FlashShow show(const QByteArray &ini)
    {
        QByteArray text = ini;
        // The text is converted so that the parser sees CRLF line ends.
        text.replace("\n", "\r\n");
        const QString file = sandbox.writeFile("Rose/Rose.zpj", text);
        // Every line FlashShow reports while reading goes into log, which the tests filter by SWF
        // name.
        return FlashShow(file, folder(), [this](const QString &line) { log.append(line); });
    }

    void swf(const QString &name, int frames, int rate)
    {
        // Only frame count and rate vary; swfMovingSquare always gives a 320 × 240 stage.
        sandbox.writeFile("Rose/Flash/" + name, lytest::swfMovingSquare(frames, rate));
    }

    QStringList log;
};

// [FrmFlash] listing the names in order.
QByteArray flashList(const QList<QByteArray> &names, bool fullScreen = false)
{
    // Number is the count of names given; for example, two names give Number=2 with SwfItem_0 and
    // SwfItem_1. CheckScreen follows fullScreen.
    QByteArray ini = "[FrmFlash]\nNumber=" + QByteArray::number(names.size()) + "\nCheckScreen="
                     + (fullScreen ? "1" : "0") + "\n";
    for (int i = 0; i < names.size(); ++i)
        ini += "SwfItem_" + QByteArray::number(i) + "=\\Flash\\" + names.at(i) + "\n";
    return ini;
}

TEST_F(FlashShowTest, EachSwfPlaysOnceOverItsPlayRangeAtItsRate)
{
    // One whole movie at 24 a second, one normal range, one range reaching past the movie's end,
    // and one whose range flag is off.
    swf("whole.swf", 48, 24);
    swf("range.swf", 48, 12);
    swf("past.swf", 48, 12);
    swf("off.swf", 10, 10);
    const FlashShow s = show(flashList({"whole.swf", "range.swf", "past.swf", "off.swf"}) + R"(
[range.swf]
PlayStartEndFlag=1
PlayStartFrame=10
PlayEndFrame=19
[past.swf]
PlayStartEndFlag=1
PlayStartFrame=40
PlayEndFrame=500
[off.swf]
PlayStartEndFlag=0
PlayStartFrame=3
PlayEndFrame=4
)");
    ASSERT_EQ(s.count(), 4);
    EXPECT_TRUE(log.isEmpty()) << log.join("\n").toStdString();
    struct Range
    {
        int start, end;
        qint64 length;
    };
    // Frames 0 … 47 at 24 a second; 10 … 19 at 12; 40 … 47 (the end beyond the movie is its
    // last frame); the whole movie when the flag is off, whatever the frames say.
    const Range ranges[] = {{0, 47, 2000}, {10, 19, 834}, {40, 47, 667}, {0, 9, 1000}};
    // The length is frames × 1000 / rate, rounded up: 48 / 24 gives 2000 ms, 10 / 12 gives 833.3 →
    // 834, 8 / 12 gives 666.7 → 667, and 10 / 10 gives 1000.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.item(i).play.start, ranges[i].start) << i;
        EXPECT_EQ(s.item(i).play.end, ranges[i].end) << i;
        EXPECT_EQ(s.item(i).length, ranges[i].length) << i;
    }
    // Items play back to back, so the total is the sum of their lengths, 4501 ms.
    EXPECT_EQ(s.totalLength(), 2000 + 834 + 667 + 1000);

    struct Case
    {
        qint64 elapsed;
        int index;
        int frame;
    };
    // At 2500 ms the second item has run 500 ms at 12 a second, which is 6 frames, so it shows
    // frame 10 + 6 = 16. At 2833 ms, 833 × 12 / 1000 = 9.996 is cut to 9, giving frame 19. From
    // 4501 ms on, no item plays and the index is −1.
    for (const Case &c : {Case{0, 0, 0}, Case{1000, 0, 24}, Case{1999, 0, 47}, Case{2000, 1, 10},
                          Case{2500, 1, 16}, Case{2833, 1, 19}, Case{2834, 2, 40}, Case{3500, 2, 47},
                          Case{3501, 3, 0}, Case{4500, 3, 9}, Case{4501, -1, 0}, Case{99999, -1, 0}}) {
        const FlashShow::Moment m = s.at(c.elapsed);
        EXPECT_EQ(m.index, c.index) << c.elapsed;
        // The frame is only checked when an item plays.
        if (c.index >= 0) {
            EXPECT_EQ(m.frame, c.frame) << c.elapsed;
        }
    }
}

TEST_F(FlashShowTest, ARangeWrittenEndFirstPlaysBetweenItsEnds)
{
    swf("back.swf", 30, 10);
    // Start 20 and end 5 are swapped into 5 … 20, and playback begins at frame 5.
    const FlashShow s = show(flashList({"back.swf"}) + "[back.swf]\nPlayStartEndFlag=1\nPlayStartFrame=20\nPlayEndFrame=5\n");
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s.item(0).play.start, 5);
    EXPECT_EQ(s.item(0).play.end, 20);
    EXPECT_EQ(s.at(0).frame, 5);
}

TEST_F(FlashShowTest, SwfsThatAreMissingDamagedOrOutsideTheFlashFolderAreLeftOutWithALine)
{
    swf("good.swf", 12, 12);
    // Cut off inside its header; a compressed one whose stream is no zlib stream.
    sandbox.writeFile("Rose/Flash/damaged.swf", lytest::swfMovingSquare(12, 12).left(15));
    sandbox.writeFile("Rose/Flash/packed.swf", QByteArray("CWS\x08\x40\x00\x00\x00", 8) + "no zlib stream here");
    sandbox.writeFile("Rose/Flash/text.swf", "just some text, no SWF at all");
    sandbox.writeFile("outside.swf", lytest::swfMovingSquare(12, 12));
    ASSERT_TRUE(QFile::link(sandbox.root() + "outside.swf", folder() + "Flash/link.swf"));
    const FlashShow s = show(flashList({"damaged.swf", "gone.swf", "good.swf", "link.swf", "packed.swf", "text.swf",
                                        "..\\outside.swf"}));
    // Only good.swf remains, and both its list name and its resolved file name are that name.
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s.item(0).name, "good.swf");
    EXPECT_EQ(QFileInfo(s.item(0).file).fileName(), "good.swf");
    // Each skipped name must appear in exactly one log line; the line for "..\outside.swf" is not
    // checked.
    for (const char *name : {"damaged.swf", "gone.swf", "link.swf", "packed.swf", "text.swf"})
        EXPECT_EQ(log.filter(name).size(), 1) << name << "\n" << log.join("\n").toStdString();
}

TEST_F(FlashShowTest, PanelsShowOnlyWithinTheirFramesAndOnlyWithTheOverlayFlag)
{
    swf("a.swf", 40, 10);
    swf("b.swf", 40, 10);
    // Panel 1's range is written end first and has no font. Panel 2's range runs far beyond the 40
    // frames.
    const QByteArray panels = R"(PnlNum=%N
PnlName_0=MyPanel_0
PnlChinaName_0=First
PnlStartEndFrame_0=0-9
PnlPro_0=Top=10#Left=20#Width=100#Height=30#AlignTag=1#Color=$000000FF
PnlFont_0=Color=clWhite#Size=12#Name=DejaVu;Sans#Style=fsBold|
PnlName_1=MyPanel_1
PnlChinaName_1=Second
PnlStartEndFrame_1=30-15
PnlPro_1=Top=50#Left=20#Width=100#Height=30#AlignTag=2#Color=clBlue
PnlName_2=MyPanel_2
PnlChinaName_2=Late
PnlStartEndFrame_2=35-900
)";
    // PnlNum claims more panels than there are keys for: the count goes by the keys present.
    QByteArray a = "[a.swf]\nPlayStartEndFlag=0\nSwfItemFlag=1\n" + QByteArray(panels).replace("%N", "7");
    // b has the same panel keys with the overlay switched off.
    QByteArray b = "[b.swf]\nPlayStartEndFlag=0\nSwfItemFlag=0\n" + QByteArray(panels).replace("%N", "3");
    const FlashShow s = show(flashList({"a.swf", "b.swf"}) + a + b);
    ASSERT_EQ(s.count(), 2);
    // b has SwfItemFlag=0, so all its panels are dropped even though their keys are present.
    EXPECT_TRUE(s.item(1).panels.isEmpty());
    ASSERT_EQ(s.item(0).panels.size(), 3);

    const ly::FlashPanel &first = s.item(0).panels.at(0);
    EXPECT_EQ(first.text, "First");
    EXPECT_EQ(first.alignTag, 1);
    // The stored $000000FF converts to red.
    EXPECT_EQ(ly::ToQColor(first.color), QColor(Qt::red));
    EXPECT_EQ(first.font.Size, 12);
    // Left and Top become the rect's x and y.
    EXPECT_EQ(QRect(first.left, first.top, first.width, first.height), QRect(20, 10, 100, 30));

    struct Case
    {
        int frame;
        QList<int> on;
    };
    // Frame 10 lies past panel 0's 0 … 9. Panel 1 shows on 15 … 30 after the swap. Panel 2 starts
    // at 35 and its end is past the movie, so frame 39 still shows it.
    for (const Case &c : {Case{0, {0}}, Case{9, {0}}, Case{10, {}}, Case{15, {1}}, Case{30, {1}},
                          Case{31, {}}, Case{35, {2}}, Case{39, {2}}}) {
        EXPECT_EQ(s.panelsOn(0, c.frame), c.on) << c.frame;
        EXPECT_TRUE(s.panelsOn(1, c.frame).isEmpty()) << c.frame;
    }
}

TEST_F(FlashShowTest, AreaIsTheMovieSizeFittedToTheScreenOrTheWholeScreenAndPanelsFollowThePicture)
{
    swf("a.swf", 10, 10); // a 320 × 240 stage
    // In the editor's 470 × 330 area the movie is fitted as 440 × 330 at (15, 0): this panel
    // covers (32, 24, 80, 40) of the movie's own pixels.
    const QByteArray panel = R"(
[a.swf]
SwfItemFlag=1
PnlNum=1
PnlName_0=MyPanel_0
PnlChinaName_0=Hi
PnlStartEndFrame_0=0-9
PnlPro_0=Top=33#Left=59#Width=110#Height=55#AlignTag=0#Color=clRed
)";
    struct Case
    {
        bool fullScreen;
        QRect screen;
        QRect area;
        QRect panel; // in the area
    };
    // Windowed on 1024 × 768, the stage keeps 320 × 240 and is centred at ((1024 − 320) / 2, (768
    // − 240) / 2) = (352, 264). On a 160-wide screen it shrinks by half and so does the panel.
    // Full screen on 1024 × 768, the scale of 3.2 turns (32, 24, 80, 40) into (102, 77, 256, 128).
    // On 1280 × 720 the scale is 3, so x = 160 + 96 = 256.
    const Case cases[] = {
        {false, QRect(0, 0, 1024, 768), QRect(352, 264, 320, 240), QRect(32, 24, 80, 40)},
        {false, QRect(0, 0, 160, 240), QRect(0, 60, 160, 120), QRect(16, 12, 40, 20)},
        {true, QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768), QRect(102, 77, 256, 128)},
        // A wide screen: the picture stands in the middle, 960 × 720 from x = 160.
        {true, QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 720), QRect(256, 72, 240, 120)},
    };
    for (const Case &c : cases) {
        const FlashShow s = show(flashList({"a.swf"}, c.fullScreen) + panel);
        ASSERT_EQ(s.count(), 1);
        EXPECT_EQ(s.fullScreen(), c.fullScreen);
        const QRect area = s.area(0, c.screen);
        EXPECT_EQ(area, c.area) << c.screen.width();
        // panelRect takes only the area's size, so the result is relative to the area, not to the
        // screen.
        EXPECT_EQ(s.panelRect(0, s.item(0).panels.at(0), area.size()), c.panel) << c.screen.width();
    }
}

TEST_F(FlashShowTest, NoFlashListMeansNoSwfs)
{
    swf("a.swf", 10, 10);
    // Number=0 leaves the show empty even though an SwfItem_0 key exists; a file with no
    // [FrmFlash] section gives the same.
    EXPECT_TRUE(show("[FrmFlash]\nNumber=0\nSwfItem_0=\\Flash\\a.swf\n").empty());
    EXPECT_TRUE(show("[Other]\nX=1\n").empty());
}

} // namespace

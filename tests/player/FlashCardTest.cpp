#include "PlayerFixture.h"

#include "support/SwfMovie.h"

namespace {

using playertest::PlayerTest;
using playertest::RunResult;
using playertest::countColour;
using playertest::near;

// A grey background and a Flash part: first a SWF that cannot be read, then one of 40 frames
// at 10 a second (a 320 × 240 stage, played from frame 5 to 34) with a red panel "Morning" on
// frames 5 … 14 and a blue panel "Evening" on frames 25 … 34, then a missing one. No SWF
// player is installed for the card, so the still picture stands in.
const QByteArray kFlashCard = R"([Application]
FrmBlk=1
FrmPicture=0
FrmFlash=1
FrmMovie=0
FrmPictureText=0
[System]
ArrowPanelFlag=0
FlashOcxFlag=0
[FrmBlk]
BlkShadeIndex=0
ColorFrom=clGray
ColorTo=clGray
BlkCheckName=2
MusicCheckFlag=0
[FrmFlash]
Number=3
CheckScreen=0
SwfItem_0=\Flash\broken.swf
Column_0=FileSize=1KB#FilePix=320 X 240#FrameCount=40#Rate=10.0
SwfItem_1=\Flash\day.swf
Column_1=FileSize=1KB#FilePix=320 X 240#FrameCount=40#Rate=10.0
SwfItem_2=\Flash\gone.swf
[day.swf]
PlayStartEndFlag=1
PlayStartFrame=5
PlayEndFrame=34
SwfItemFlag=1
PnlNum=2
PnlName_0=MyPanel_0
PnlChinaName_0=Morning
PnlStartEndFrame_0=5-14
PnlPro_0=Top=33#Left=59#Width=110#Height=55#AlignTag=0#Color=$000000FF
PnlFont_0=Color=clWhite#Size=14#Name=DejaVu;Sans#Style=fsBold|
PnlName_1=MyPanel_1
PnlChinaName_1=Evening
PnlStartEndFrame_1=25-34
PnlPro_1=Top=143#Left=59#Width=110#Height=55#AlignTag=0#Color=$00FF0000
PnlFont_1=Color=clWhite#Size=14#Name=DejaVu;Sans#Style=fsBold|
)";

QList<std::pair<QString, QByteArray>> flashMedia()
{
    return {{"Flash/day.swf", lytest::swfMovingSquare(40, 10)}, {"Flash/broken.swf", "FWS\x06 cut"}};
}

// White text pixels in the area.
int whiteIn(const QImage &image, QRect area)
{
    return countColour(image, area, Qt::white);
}

TEST_F(PlayerTest, TheFlashPartShowsThePanelsOfTheMomentThenGoes)
{
    const QString card = build(makeProject(kFlashCard, flashMedia()));

    const QImage morning = snapshot(card, 0.5); // frame 10
    ASSERT_FALSE(morning.isNull());
    if (const QByteArray shots = qgetenv("LYRABELL_FLASH_SHOTS"); !shots.isEmpty())
        morning.save(QString::fromLocal8Bit(shots) + "/morning.png");
    const QRect area((morning.width() - 320) / 2, (morning.height() - 240) / 2, 320, 240);
    const QRect red(area.left() + 32, area.top() + 24, 80, 40);
    const QRect blue(area.left() + 32, area.top() + 104, 80, 40);
    EXPECT_TRUE(near(morning.pixel(area.left() - 5, area.center().y()), Qt::gray)); // the background
    EXPECT_TRUE(near(morning.pixel(area.right() - 3, area.bottom() - 3), Qt::white)); // the movie's stage
    EXPECT_GT(countColour(morning, red, Qt::red), red.width() * red.height() / 2);
    EXPECT_GT(whiteIn(morning, red.adjusted(4, 4, -4, -4)), 20); // its text
    EXPECT_EQ(countColour(morning, blue, Qt::blue), 0);

    const QImage evening = snapshot(card, 2.5); // frame 30
    ASSERT_FALSE(evening.isNull());
    EXPECT_EQ(countColour(evening, red, Qt::red), 0);
    EXPECT_GT(countColour(evening, blue, Qt::blue), blue.width() * blue.height() / 2);
    EXPECT_GT(whiteIn(evening, blue.adjusted(4, 4, -4, -4)), 20);
    // The two texts differ.
    EXPECT_NE(morning.copy(red).convertToFormat(QImage::Format_Grayscale8),
              evening.copy(blue).convertToFormat(QImage::Format_Grayscale8));

    // Between the ranges no panel shows; after frame 34 (3 s) the Flash part is over.
    const QImage between = snapshot(card, 1.5);
    EXPECT_EQ(countColour(between, red, Qt::red) + countColour(between, blue, Qt::blue), 0);
    const QImage after = snapshot(card, 3.2);
    EXPECT_TRUE(near(after.pixel(area.center()), Qt::gray));

    const RunResult r = run(card, {"--run-to-end"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const char *line : {"broken.swf", "gone.swf", "The Flash part is shown as still pictures"})
        EXPECT_TRUE(r.err.contains(line)) << line << "\n" << r.err.toStdString();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(" ").toStdString();
}

TEST_F(PlayerTest, CheckScreenFillsTheScreenAndFrmFlashOffPlaysNoFlash)
{
    QByteArray full = kFlashCard;
    full.replace("CheckScreen=0", "CheckScreen=1");
    const QImage shot = snapshot(build(makeProject(full, flashMedia())), 0.5);
    ASSERT_FALSE(shot.isNull());
    // The 4:3 picture fitted to the screen, the panel grown with it.
    const QSize fitted = QSize(320, 240).scaled(shot.size(), Qt::KeepAspectRatio);
    const QRect picture(QPoint((shot.width() - fitted.width()) / 2, (shot.height() - fitted.height()) / 2), fitted);
    const double scale = fitted.width() / 320.0;
    const QRect red(picture.left() + int(32 * scale), picture.top() + int(24 * scale), int(80 * scale),
                    int(40 * scale));
    EXPECT_GT(countColour(shot, red.adjusted(2, 2, -2, -2), Qt::red), red.width() * red.height() / 2);
    EXPECT_FALSE(near(shot.pixel(2, 2), Qt::gray)); // the Flash area covers the background

    QByteArray off = kFlashCard;
    off.replace("FrmFlash=1", "FrmFlash=0");
    const QString card = build(makeProject(off, flashMedia(), "Lily"));
    const QImage none = snapshot(card, 0.5);
    ASSERT_FALSE(none.isNull());
    EXPECT_TRUE(near(none.pixel(none.width() / 2, none.height() / 2), Qt::gray));
    EXPECT_EQ(countColour(none, none.rect(), Qt::red), 0);
    const RunResult r = run(card, {"--run-to-end"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("Flash")) << r.err.toStdString();
}

} // namespace

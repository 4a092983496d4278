#include "player/PlayerFixture.h"

#include "support/SwfMovie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// A built card with a Flash part that carries its SWF player (Flash.ocx, FlashOcxFlag "1"),
// played by the player with the real web engine it carries (plain build).
namespace {

using playertest::countColour;

class FlashCardWebTest : public playertest::PlayerTest
{
};

// A SWF of 40 frames at 10 a second whose red square stands at x = 10 + 5 × frame on a white
// 320 × 240 stage, with a blue panel "Dawn" on frames 5 … 14 and a green one "Dusk" on
// frames 25 … 34 below the square's path.
const QByteArray kCard = R"([Application]
FrmBlk=1
FrmFlash=1
[System]
ArrowPanelFlag=0
FlashOcxFlag=1
[FrmBlk]
BlkShadeIndex=0
ColorFrom=clGray
ColorTo=clGray
BlkCheckName=2
[FrmFlash]
Number=1
CheckScreen=0
SwfItem_0=\Flash\day.swf
[day.swf]
PlayStartEndFlag=0
SwfItemFlag=1
PnlNum=2
PnlName_0=MyPanel_0
PnlChinaName_0=Dawn
PnlStartEndFrame_0=5-14
PnlPro_0=Top=220#Left=59#Width=110#Height=55#AlignTag=0#Color=$00FF0000
PnlName_1=MyPanel_1
PnlChinaName_1=Dusk
PnlStartEndFrame_1=25-34
PnlPro_1=Top=220#Left=59#Width=110#Height=55#AlignTag=0#Color=$0000FF00
)";

TEST_F(FlashCardWebTest, TheCardsOwnSwfPlayerDrawsTheFrameOfTheMomentUnderItsPanels)
{
    if (!QFileInfo::exists(lytest::builtProgramDir() + "ocx/Flash.ocx"))
        GTEST_SKIP() << "The SWF player was not installed (npm or the registry missing): no Flash.ocx";
    // The builder copies the program folder's Flash.ocx into the card.
    QDir().mkpath(sandbox.programDir() + "ocx");
    QFile::copy(lytest::builtProgramDir() + "ocx/Flash.ocx", sandbox.programDir() + "ocx/Flash.ocx");
    const QString card = build(makeProject(kCard, {{"Flash/day.swf", lytest::swfMovingSquare(40, 10)}}));
    const playertest::RunResult log = run(card, {"--snapshot", "1", sandbox.root() + "probe.png"});
    EXPECT_FALSE(log.err.contains("still pictures")) << log.err.toStdString();
    struct Moment
    {
        double seconds;
        int frame;
        QColor panel;
        const char *name;
    };
    for (const Moment &m : {Moment{1.0, 10, Qt::blue, "dawn"}, Moment{3.0, 30, Qt::green, "dusk"}}) {
        const QImage shot = snapshot(card, m.seconds);
        ASSERT_FALSE(shot.isNull());
        if (const QByteArray dir = qgetenv("LYRABELL_WEB_SHOTS"); !dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + "/flash-" + m.name + ".png");
        const QPoint area((shot.width() - 320) / 2, (shot.height() - 240) / 2);
        // The real picture: the square where the frame puts it, the white stage elsewhere.
        const QRect square(area + QPoint(lytest::squareX(m.frame) + 4, 104), QSize(32, 32));
        EXPECT_GT(countColour(shot, square, Qt::red), 32 * 32 / 2) << m.name;
        EXPECT_GT(countColour(shot, QRect(area + QPoint(250, 20), QSize(40, 40)), Qt::white), 40 * 40 / 2)
            << m.name;
        // The panel of the moment over the picture: (32, 160, 80, 40) of the stage.
        EXPECT_GT(countColour(shot, QRect(area + QPoint(36, 164), QSize(72, 32)), m.panel), 72 * 32 / 2)
            << m.name;
    }
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(", ").toStdString();
}

} // namespace

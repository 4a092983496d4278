#include "PlayerFixture.h"

#include "support/MediaFixtures.h"

namespace {

using playertest::PlayerTest;
using playertest::RunResult;
using playertest::countColour;
using playertest::near;

// A gradient background, two movies of one colour each (red for 2 s, then green for 2 s) in a
// 400 × 300 window with a subtitle at the bottom, then a frame card in the top-left corner of
// the screen with a picture, a static text and a link to a file.
const QByteArray kPartsCard = R"([Application]
FrmBlk=1
FrmPicture=0
FrmMovie=1
FrmPictureText=1
[System]
ArrowPanelFlag=0
[FrmBlk]
BlkShadeIndex=0
ColorFrom=clGray
ColorTo=clGray
BlkCheckName=2
MusicCheckFlag=0
[FrmMovie]
Number=3
Item0=\Movie\red.avi
ItemPix0=64 X 48
Item1=\Movie\broken.avi
Item2=\Movie\green.avi
PixWidth=400
PixHeight=300
CheckScreen=0
AniTextFlag=1
AniStyle=1
AniFont=Color=clYellow#Size=12#Name=#Style=
AniColor=clBlue
AniText=Look at this
[PnlMain]
NoteMain_EdtWidth=300
NoteMain_EdtHeight=200
NoteMain_ColorBox=clWhite
NoteMain_ComStyle=1
NoteMain_EdtName=Greetings
NoteMain_ComStart=1
NoteMain_ComRadcom=1
NoteMain_ComAni=0
NoteMain_LblIco=
[PictureText]
Number=3
ItemName0=Picture_1
ItemClass0=TPicture
ItemCaption0=Image1
ItemName1=StaticText_1
ItemClass1=TStaticText
ItemCaption1=StaticText1
ItemName2=UrlText_1
ItemClass2=TUrlText
ItemCaption2=RULText1
[Picture_1]
Pic_EdtTop=20
Pic_EdtLeft=30
Pic_EdtWidth=100
Pic_EdtHeight=60
Pic_EdtPicture=\Res\purple.png
Pic_ComAutosize=1
Pic_ComStretch=0
Pic_ComTrans=1
[StaticText_1]
StaticLbl_EdtTop=120
StaticLbl_EdtLeft=40
StaticLbl_EdtCaption=HAPPY
StaticLbl_EdtFont=Color=clRed#Size=20#Name=#Style=fsBold|
StaticLbl_ComTransparent=0
[UrlText_1]
URLLbl_EdtTop=170
URLLbl_EdtLeft=40
URLLbl_EdtCaption=Open me
URLLbl_EdtUrl=file:///etc/passwd
)";

TEST_F(PlayerTest, MoviesPlayInTheirWindowWithTheSubtitleThenTheFrameCardShowsItsControls)
{
    const QString card = build(makeProject(
        kPartsCard, {{"Movie/red.avi", lytest::makeSolidMovie(QSize(64, 48), Qt::red, 10, 5)},
                     {"Movie/broken.avi", "not a movie at all"},
                     {"Movie/green.avi", lytest::makeSolidMovie(QSize(64, 48), Qt::green, 10, 5)},
                     {"Res/purple.png", png(QColor(128, 0, 128), QSize(100, 60))}}));

    const QImage red = snapshot(card, 1.0);
    ASSERT_FALSE(red.isNull());
    const QRect movie((red.width() - 400) / 2, (red.height() - 300) / 2, 400, 300);
    EXPECT_TRUE(near(red.pixel(movie.center()), Qt::red)) << std::hex << red.pixel(movie.center());
    EXPECT_TRUE(near(red.pixel(movie.left() - 5, movie.center().y()), Qt::gray)); // the background
    // The subtitle: a blue strip along the bottom of the movie, with yellow text.
    const QRect strip(movie.left(), movie.bottom() - 12, movie.width(), 10);
    EXPECT_GT(countColour(red, strip, Qt::blue), strip.width() * strip.height() / 2);
    EXPECT_GT(countColour(red, movie.adjusted(0, 200, 0, 0), Qt::yellow), 10);
    EXPECT_FALSE(red.pixel(movie.left() - 5, movie.center().y()) == red.pixel(movie.center()));

    // The broken movie is left out: the green one follows the red one.
    EXPECT_TRUE(near(snapshot(card, 3.0).pixel(movie.center()), Qt::green));

    // After the movies the frame card stands in the top-left corner.
    const QImage frame = snapshot(card, 4.5);
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(near(frame.pixel(movie.center()), Qt::gray)); // the movie window is gone
    EXPECT_TRUE(near(frame.pixel(2, 2), Qt::white));
    EXPECT_EQ(countColour(frame, QRect(30, 20, 100, 60), QColor(128, 0, 128)), 100 * 60);
    EXPECT_FALSE(near(frame.pixel(29, 50), QColor(128, 0, 128)));
    EXPECT_GT(countColour(frame, QRect(40, 120, 120, 40), Qt::red), 30);
    EXPECT_GT(countColour(frame, QRect(40, 170, 120, 25), Qt::red), 10); // the link in its colour
    EXPECT_TRUE(near(frame.pixel(150, 100), Qt::white));
    EXPECT_TRUE(near(frame.pixel(310, 100), Qt::gray)); // beyond the card window

    const RunResult r = run(card, {"--run-to-end"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("broken.avi")) << r.err.toStdString();
    EXPECT_TRUE(fakeArgs("xdg-open").isEmpty());
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(" ").toStdString();
}

TEST_F(PlayerTest, PartsOffByTheirFlagsOrWithoutMediaAreLeftOutWithALine)
{
    QByteArray off = kPartsCard;
    off.replace("FrmMovie=1", "FrmMovie=0").replace("FrmPictureText=1", "FrmPictureText=0");
    const QString card = build(makeProject(off, {{"Movie/red.avi", lytest::makeSolidMovie(QSize(64, 48), Qt::red, 10, 5)},
                                                 {"Movie/broken.avi", "garbage"},
                                                 {"Movie/green.avi", "garbage"},
                                                 {"Res/purple.png", png(QColor(128, 0, 128), QSize(100, 60))}}));
    const QImage shot = snapshot(card, 1.0);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(near(shot.pixel(shot.width() / 2, shot.height() / 2), Qt::gray));
    EXPECT_TRUE(near(shot.pixel(60, 50), Qt::gray));

    // Only unplayable movies and a frame card without its card window: the card plays its
    // background and ends as usual.
    QByteArray broken = kPartsCard;
    broken.replace("[PnlMain]", "[Other]");
    const QString second = build(makeProject(broken, {{"Movie/red.avi", "garbage"},
                                                      {"Movie/broken.avi", "garbage"},
                                                      {"Movie/green.avi", "garbage"}}, "Lily"));
    const QImage plain = snapshot(second, 1.0);
    ASSERT_FALSE(plain.isNull());
    EXPECT_TRUE(near(plain.pixel(plain.width() / 2, plain.height() / 2), Qt::gray));
    const RunResult r = run(second, {"--run-to-end"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("red.avi")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("frame card")) << r.err.toStdString();
}

} // namespace

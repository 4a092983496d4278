/*
 * Checks FrameCardShow, which reads a card project's main panel and its listed controls, and
 * LinkMayOpen, which decides which link addresses a card may open. Each test writes the project
 * text through RoseProjectTest::project() and builds the show against the Rose folder. The show's
 * size, title, icon and controls are then checked, as is the rectangle windowRect gives for a
 * screen and an elapsed time.
 */
#include "PlayerFixture.h"

#include "player/FrameCardShow.h"

namespace {

using ly::player::FrameCardShow;
using ly::player::LinkMayOpen;

using FrameCardShowTest = playertest::RoseProjectTest;

// The cases fix which schemes pass. http, https and mailto pass whatever their letter case. file,
// javascript, smb, a bare path, an empty string, a scheme with nothing after it and an address
// with a line break in it are all refused.
TEST(FrameCardLinks, OnlyWebAndMailAddressesMayOpen)
{
    struct Case
    {
        const char *url;
        bool opens;
    };
    for (const Case &c : {Case{"http://www.lyrabell.example/", true}, Case{"HTTPS://example.org/a?b=1", true},
                          Case{"mailto:rose@example.org", true}, Case{"file:///etc/passwd", false},
                          Case{"FILE:/etc/passwd", false}, Case{"/etc/passwd", false},
                          Case{"javascript:alert(1)", false}, Case{"http://", false}, Case{"", false},
                          Case{"http://example.org/\nfile:///etc", false}, Case{"smb://host/share", false},
                          Case{"mailto:", false}})
        EXPECT_EQ(LinkMayOpen(QString::fromUtf8(c.url)), c.opens) << c.url;
}

// Controls come back in ItemName index order, with their kind taken from ItemClass. Only
// StaticText_2 has a section of its own, so only it gets a caption and position from the file. The
// icon path loses its leading backslash and resolves against folder(), with the backslash turned
// into a slash.
TEST_F(FrameCardShowTest, ReadsTheCardWindowAndItsControlsBackToFront)
{
    const FrameCardShow show(project(R"([PnlMain]
NoteMain_EdtWidth=300
NoteMain_EdtHeight=200
NoteMain_ColorBox=clYellow
NoteMain_EdtName=Hello
NoteMain_LblIco=\Res\card.ico
[PictureText]
Number=3
ItemName0=Picture_1
ItemClass0=TPicture
ItemCaption0=Image1
ItemName1=StaticText_2
ItemClass1=TStaticText
ItemCaption1=StaticText2
ItemName2=Bevel_1
ItemClass2=TBevel
ItemCaption2=Bevel1
[StaticText_2]
StaticLbl_EdtTop=40
StaticLbl_EdtLeft=50
StaticLbl_EdtCaption=Happy day
)"),
                               folder(), 1);
    // The client size comes from EdtWidth and EdtHeight, and the title from EdtName.
    EXPECT_EQ(show.clientSize(), QSize(300, 200));
    EXPECT_EQ(show.window().title, "Hello");
    EXPECT_EQ(show.iconFile(), folder() + "Res/card.ico");
    ASSERT_EQ(show.controls().size(), 3);
    EXPECT_EQ(show.controls().at(0).id.kind, ly::framecard::Kind::Picture);
    EXPECT_EQ(show.controls().at(1).caption, "Happy day");
    EXPECT_EQ(show.controls().at(1).left, 50);
    EXPECT_EQ(show.controls().at(2).id.kind, ly::framecard::Kind::Bevel);
}

// With ComRadcom=1, ComStart picks a fixed place. Start 0 centres the window at (1000-300)/2=350,
// (800-200)/2=300. Starts 1 to 4 are the top-left, top-right (1000-300=700), bottom-left
// (800-200=600) and bottom-right corners.
TEST_F(FrameCardShowTest, ShowLocationsAndTheRandomMoveWithinTheScreen)
{
    const QRect screen(0, 0, 1000, 800);
    struct Case
    {
        int start;
        QPoint at;
    };
    for (const Case &c : {Case{0, {350, 300}}, Case{1, {0, 0}}, Case{2, {700, 0}}, Case{3, {0, 600}},
                          Case{4, {700, 600}}}) {
        const FrameCardShow show(project(QByteArray("[PnlMain]\nNoteMain_EdtWidth=300\nNoteMain_EdtHeight=200\n"
                                                    "NoteMain_ComRadcom=1\nNoteMain_ComStart=")
                                         + QByteArray::number(c.start) + "\n"),
                                 folder(), 1);
        EXPECT_EQ(show.windowRect(screen, 0), QRect(c.at, QSize(300, 200))) << c.start;
        // In the fixed mode the elapsed time makes no difference.
        EXPECT_EQ(show.windowRect(screen, 5000), show.windowRect(screen, 0)) << "no random move";
    }

    // Random move: the window wanders, always wholly on the screen; the rapid one goes further.
    qint64 distance[3] = {};
    // ComRadcom=0 moves the window randomly, with ComAni as the speed. The Manhattan path is
    // summed over 600 samples 100 ms apart. Speed 1 covers the most ground, then 0, then 2, which
    // must still move.
    for (int velocity = 0; velocity < 3; ++velocity) {
        const FrameCardShow show(project(QByteArray("[PnlMain]\nNoteMain_EdtWidth=300\nNoteMain_EdtHeight=200\n"
                                                    "NoteMain_ComRadcom=0\nNoteMain_ComAni=")
                                         + QByteArray::number(velocity) + "\n"),
                                 folder(), 3);
        QPoint last = show.windowRect(screen, 0).topLeft();
        for (qint64 t = 100; t <= 60000; t += 100) {
            const QRect r = show.windowRect(screen, t);
            // ASSERT stops the case at the first sample that leaves the screen, so one failure is
            // reported rather than hundreds.
            ASSERT_TRUE(screen.contains(r)) << t;
            distance[velocity] += (r.topLeft() - last).manhattanLength();
            last = r.topLeft();
        }
    }
    EXPECT_GT(distance[2], 0);
    EXPECT_GT(distance[0], distance[2]);
    EXPECT_GT(distance[1], distance[0]);
}

} // namespace

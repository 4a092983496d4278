/*
 * End-to-end tests of the built card player. Each test writes a project with makeProject, turns it
 * into a card with build, and then does one of two things: it grabs the picture at a given second
 * with snapshot, or it plays the card through with run and checks the exit code, standard output
 * and error text. What the card handed to the desktop is read back from the arguments recorded for
 * xdg-open and xdg-email through fakeArgs. leftovers() must stay empty after a snapshot as well as
 * after a run. config() is the root under which autostart entries are checked.
 */
#include "PlayerFixture.h"

#include "card/PackageFixtures.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QThread>

#include <unistd.h>

namespace {

using playertest::PlayerTest;
using playertest::RunResult;
using playertest::countColour;
using playertest::near;

// Waits (bounded) for a detached fake to have written its arguments.
QByteArray waitForArgs(const PlayerTest &, const std::function<QByteArray()> &read)
{
    // Polls every 50 ms for at most 10 s. If nothing was ever written it returns an empty array,
    // so a caller comparing against expected bytes fails instead of hanging.
    QElapsedTimer timer;
    timer.start();
    QByteArray args = read();
    while (args.isEmpty() && timer.elapsed() < 10000) {
        QThread::msleep(50);
        args = read();
    }
    return args;
}

// A background shaded from red to blue, one music item and a top caption with a yellow text colour
// and a black shadow colour. The gradient test checks exactly these values, and the preview test
// reuses the same text.
const QByteArray kGradientCard = R"([Application]
FrmBlk=1
FrmPicture=0
[System]
ArrowPanelFlag=0
[FrmBlk]
BlkShadeIndex=0
ColorFrom=clRed
ColorTo=clBlue
BlkCheckName=2
MusicCheckFlag=1
MusicNumber=1
MusicItem0=\Music\bell.wav
RecordCheckFlag=0
TextCheckFlag=1
LblCaptionFlag=0
LblTopFlag=1
LblBtmFlag=0
LblCaptionIndex=1
TextLblTop=HELLO HELLO
TextLblTopFont=Color=clYellow#Size=28#Name=DejaVu;Sans#Style=fsBold|
TextLblTopColor=Color=clBlack#Size=28#Name=DejaVu;Sans#Style=fsBold|
TextLblTopFontFlag=1
)";

TEST_F(PlayerTest, GradientCardShowsItsColoursAndCaptionAndEndsWithItsFolderGone)
{
    // The media key uses forward slashes, while MusicItem0 stores the same path with backslashes
    // under the project folder.
    const QString card = build(makeProject(kGradientCard, {{"Music/bell.wav", wave(1500)}}));
    const QImage shot = snapshot(card, 1);
    ASSERT_FALSE(shot.isNull());
    // rgsHorizontal: the start colour on the left edge, the end colour on the right.
    const int y = shot.height() / 2;
    // near tolerates small colour differences. x = 2 and width − 3 keep the samples off the
    // outermost columns, where scaling can blend colours.
    EXPECT_TRUE(near(shot.pixel(2, y), Qt::red)) << std::hex << shot.pixel(2, y);
    EXPECT_TRUE(near(shot.pixel(shot.width() - 3, y), Qt::blue)) << std::hex << shot.pixel(shot.width() - 3, y);
    // The top caption in its yellow text colour at (5, 5), its black shadow beside it.
    EXPECT_GT(countColour(shot, QRect(0, 0, 300, 60), Qt::yellow), 50);
    EXPECT_GT(countColour(shot, QRect(0, 0, 300, 60), Qt::black), 20);
    // Taking a snapshot alone must already leave nothing behind, not only a full run.
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(" ").toStdString();

    const RunResult r = run(card, {"--run-to-end"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(" ").toStdString();
    // The card sets no web or mail end action, so neither fake may have received arguments.
    EXPECT_TRUE(fakeArgs("xdg-open").isEmpty());
    EXPECT_TRUE(fakeArgs("xdg-email").isEmpty());
}

TEST_F(PlayerTest, FillPictureCoversTheBackground)
{
    // A picture background with music, recording and text all switched off, so nothing but the
    // picture can cover the sampled point.
    const QString card = build(makeProject("[FrmBlk]\nBlkCheckName=3\nBlkEdtPicName=\\Res\\fill.png\n"
                                           "MusicCheckFlag=0\nRecordCheckFlag=0\nTextCheckFlag=0\n",
                                           {{"Res/fill.png", png(QColor(0, 160, 0))}}));
    const QImage shot = snapshot(card, 0.5);
    ASSERT_FALSE(shot.isNull());
    // Sampled at a third of the width and height, away from the edges.
    EXPECT_TRUE(near(shot.pixel(shot.width() / 3, shot.height() / 3), QColor(0, 160, 0)));
}

TEST_F(PlayerTest, AlbumShowsEachPictureWithItsTransitionAndSkipsUnreadableOnes)
{
    // A 200 × 100 album of three items, the middle one not an image. PicShowSecond=2 is the hold
    // after each transition.
    const QString card = build(makeProject(R"([Application]
FrmBlk=1
FrmPicture=1
[System]
ArrowPanelFlag=0
[FrmBlk]
BlkCheckName=0
MusicCheckFlag=0
[FrmPicture]
ClientWidth=200
ClientHeight=100
FillBoxPicFlag=0
FillBlkPicFlag=0
DoPicRadio=3
PicShowSecond=2
CheckScreen=0
PicShowNum=3
Item0=\Picture\red.png
StyleIndex0=150
Item1=\Picture\bad.jpg
StyleIndex1=150
Item2=\Picture\green.png
StyleIndex2=150
)",
        {{"Picture/red.png", png(Qt::red, QSize(200, 100))},
         {"Picture/bad.jpg", "not a picture"},
         {"Picture/green.png", png(Qt::green, QSize(200, 100))}}));
    // Each picture: a transition of 1 s, then 2 s; style 1 ("Expand from right") for index 150.
    const QImage first = snapshot(card, 1.5);
    ASSERT_FALSE(first.isNull());
    // The album is centred on the screen. For example, on 1024 × 768 it spans (412, 334, 200,
    // 100): (1024 − 200) / 2 = 412 and (768 − 100) / 2 = 334.
    const QRect album((first.width() - 200) / 2, (first.height() - 100) / 2, 200, 100);
    EXPECT_TRUE(near(first.pixel(album.center()), Qt::red));
    // Exactly 200 × 100 red pixels inside a box grown by 20 px on each side. The picture is drawn
    // at its own size, and no red spills outside it.
    EXPECT_EQ(countColour(first, album.adjusted(-20, -20, 20, 20), Qt::red), 200 * 100);

    const QImage middle = snapshot(card, 3.5); // the green picture half way in, from the right
    // Halfway through an expansion from the right, the left edge still shows red and the right
    // edge already shows green.
    EXPECT_TRUE(near(middle.pixel(album.left() + 10, album.center().y()), Qt::red));
    EXPECT_TRUE(near(middle.pixel(album.right() - 10, album.center().y()), Qt::green));

    // At 4.5 s the green transition (3 s … 4 s) is over and the green picture holds.
    EXPECT_TRUE(near(snapshot(card, 4.5).pixel(album.center()), Qt::green));
    // The unreadable picture is left out: after the green one the red one comes again.
    EXPECT_TRUE(near(snapshot(card, 7.5).pixel(album.center()), Qt::red));
}

TEST_F(PlayerTest, EndActionsGoToTheDesktopWithExactlyTheStoredPageAndAddress)
{
    // The message carries markup and the address carries a query with "&". Both must arrive byte
    // for byte, each followed by a newline.
    const QString card = build(makeProject(R"([System]
ShowMsgFlag=1
ShowMsg=See you <b>soon</b>
OpenHttpFlag=1
OpenHttp=https://example.org/card?a=1&b=2
SendMailFlag=1
SendMail=friend.name@example.org
ArrowPanelFlag=1
[FrmBlk]
BlkCheckName=2
)"));
    const RunResult r = run(card, {"--run-to-end"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // With ShowMsgFlag set, the message goes to standard output unchanged, tags included.
    EXPECT_EQ(r.out, QByteArray("See you <b>soon</b>\n"));
    // The desktop tools are started detached, so their arguments may appear only after run
    // returns; waitForArgs waits for them.
    EXPECT_EQ(waitForArgs(*this, [&] { return fakeArgs("xdg-open"); }),
              QByteArray("https://example.org/card?a=1&b=2\n"));
    EXPECT_EQ(waitForArgs(*this, [&] { return fakeArgs("xdg-email"); }),
              QByteArray("friend.name@example.org\n"));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(PlayerTest, EndActionsNeedTheirFlagsAndRealAddresses)
{
    // Each end action is stopped a different way: the message by its flag, the web page by an
    // address with no host, and the mail by an address carrying a query part.
    const QString card = build(makeProject(R"([System]
ShowMsgFlag=0
ShowMsg=Hidden
OpenHttpFlag=1
OpenHttp=http://
SendMailFlag=1
SendMail=friend@example.org?cc=other@example.org
[FrmBlk]
BlkCheckName=2
)"));
    const RunResult r = run(card, {"--run-to-end"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    // A fixed pause gives a wrongly started detached fake time to write before its silence is
    // taken as proof.
    QThread::msleep(300);
    EXPECT_TRUE(fakeArgs("xdg-open").isEmpty());
    EXPECT_TRUE(fakeArgs("xdg-email").isEmpty());
}

TEST_F(PlayerTest, AutoRunWritesAnAutostartEntryThatTheCardRemovesAgain)
{
    // AutoRun=1 makes a normal run write a desktop entry under config()/autostart.
    const QString card = build(makeProject("[System]\nAutoRun=1\n[FrmBlk]\nBlkCheckName=2\n"));
    ASSERT_EQ(run(card, {"--run-to-end"}).exitCode, 0);
    const QStringList entries = QDir(config() + "autostart").entryList({"lyrabell-card-*.desktop"});
    ASSERT_EQ(entries.size(), 1);
    const QByteArray entry = lytest::readFile(config() + "autostart/" + entries.first());
    // Exec must hold the card's path quoted, in file-system encoding, with the line ending right
    // after the closing quote.
    EXPECT_TRUE(entry.contains(QByteArray(QByteArray("Exec=\"") + QFile::encodeName(card) + "\"\n")))
        << entry.toStdString();
    // --no-autostart removes the entry again, leaving no .desktop file of any name.
    EXPECT_EQ(run(card, {"--no-autostart"}).exitCode, 0);
    EXPECT_TRUE(QDir(config() + "autostart").entryList({"*.desktop"}).isEmpty());
}

TEST_F(PlayerTest, PreviewPlaysTheProjectNamedBesideItInAnyCase)
{
    const QString project = makeProject(kGradientCard, {{"Music/bell.wav", wave(500)}});
    const QString folder = QFileInfo(project).absolutePath() + "/";
    const QString preview = folder + "PREVIEW.EXE";
    // The stub is copied under the preview's name into the project folder. Its permissions are
    // copied too, so the copy stays executable.
    ASSERT_TRUE(QFile::copy(stub(), preview));
    QFile::setPermissions(preview, QFile::permissions(stub()));

    // With no Preview.qrj beside it, the preview exits with code 1 and names that file in its
    // error.
    const RunResult missing = run(preview, {"--run-to-end"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("Preview.qrj")) << missing.err.toStdString();

    // Preview.qrj holds the project's file name with a CRLF ending.
    sandbox.writeFile("Rose/Preview.qrj", "Rose.zpj\r\n");
    const QImage shot = snapshot(preview, 0.2);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(near(shot.pixel(2, shot.height() / 2), Qt::red));
    EXPECT_EQ(run(preview, {"--run-to-end"}).exitCode, 0);
    // A preview never registers itself for log-in.
    sandbox.writeFile("Rose/Rose.zpj", QByteArray(kGradientCard).replace("[System]", "[System]\r\nAutoRun=1"));
    // Even with AutoRun=1 written into the project, a preview run creates no autostart folder at
    // all.
    EXPECT_EQ(run(preview, {"--run-to-end"}).exitCode, 0);
    EXPECT_FALSE(QDir(config() + "autostart").exists());
    // A project name that climbs out of the folder is refused with exit code 1.
    sandbox.writeFile("Rose/Preview.qrj", "../Rose.zpj\r\n");
    EXPECT_EQ(run(preview, {"--run-to-end"}).exitCode, 1);
}

TEST_F(PlayerTest, ExampleProjectBuildsAndPlaysToItsEnd)
{
    const QString folder = sandbox.root() + "Birthday/";
    QDir().mkpath(folder + "Music");
    for (const QString &name : {QString("Birthday.zpj"), QString("Music/Morning_Bells.wav")})
        ASSERT_TRUE(QFile::copy(lytest::contentDir() + "/Project/Birthday/" + name, folder + name));
    const QString card = build(folder + "Birthday.zpj");
    const RunResult r = run(card, {"--run-to-end"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(leftovers().isEmpty());
    const QImage shot = snapshot(card, 3);
    ASSERT_FALSE(shot.isNull());
    // At 3 s the top row is white and the bottom row is navy (0, 0, 128), sampled one and two
    // pixels in from the edges.
    EXPECT_TRUE(near(shot.pixel(shot.width() / 2, 1), Qt::white));
    EXPECT_TRUE(near(shot.pixel(shot.width() / 2, shot.height() - 2), QColor(0, 0, 128)));
}

TEST_F(PlayerTest, ACrashedRunsFolderIsRemovedAtTheNextStart)
{
    // The per-user run area under tmp() ends with the numeric user id; for uid 1000 the name ends
    // in "-1000/".
    const QString base = tmp() + "lyrabell-cards-" + QString::number(::getuid()) + "/";
    QDir().mkpath(base + "run-crashed/project");
    // Owner read, write and execute only, that is 0700.
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The lock of a process that is gone.
    sandbox.writeFile("tmp/lyrabell-cards-" + QString::number(::getuid()) + "/run-crashed/.lock",
                      "2147480000\nCardstub.dll\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // A file inside the stale run's project folder, so the whole tree must go, not just an empty
    // folder.
    sandbox.writeFile("tmp/lyrabell-cards-" + QString::number(::getuid()) + "/run-crashed/project/x", "x");
    const QString card = build(makeProject("[FrmBlk]\nBlkCheckName=2\n"));
    // Playing any card must clear the stale run first; the card's own content is irrelevant here.
    ASSERT_EQ(run(card, {"--run-to-end"}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(base + "run-crashed"));
}

} // namespace

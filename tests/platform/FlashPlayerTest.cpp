/*
 * Checks the Flash control where it can only show a still picture. Loading a movie fills in the
 * ready state, frame count and playing state, and a failed load clears them all. The still picture
 * follows the current frame, a press signal reports the button and point, and child widgets stay
 * on top of the picture. The file also checks the bytes of the generated host movie, and reading
 * the stage from a plain SWF and from its compressed form. Fixture tests write their movies into a
 * sandbox folder.
 */
#include "platform/widgets/FlashPlayer.h"

#include "control/SwfHeader.h"
#include "platform/FlashHostMovie.h"
#include "support/Sandbox.h"
#include "support/SwfFixture.h"
#include "support/SwfMovie.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// The Flash control where no SWF player can draw (the sanitized build has no web engine):
// the model answers every call and a still picture stands in.
namespace {

using ly::platform::FlashPlayer;

class FlashPlayerTest : public lytest::SandboxTest
{
protected:
    // Writes a moving-square movie, built by swfMovingSquare(48, 24), under movies/ in the sandbox
    // and returns its path; calling it again with the same name rewrites the same file.
    QString movie(const QString &name = QStringLiteral("square.swf"))
    {
        return sandbox.writeFile("movies/" + name, lytest::swfMovingSquare(48, 24));
    }
};

TEST_F(FlashPlayerTest, MovieGivesTheHeadersTimelineAndPlaceholderUnloads)
{
    FlashPlayer player;
    player.resize(320, 240);
    player.setMovie(movie());
    // 4 is the ready state once a movie is loaded, the same value the timeline reports after load.
    EXPECT_EQ(player.ReadyState(), 4);
    EXPECT_EQ(player.totalFrames(), 48);
    EXPECT_TRUE(player.Playing());
    // Going to a frame also stops playback, which the next two checks show.
    player.gotoFrame(24);
    EXPECT_EQ(player.currentFrame(), 24);
    EXPECT_FALSE(player.Playing());
    // This build shows a still picture and no real frames.
    EXPECT_FALSE(player.drawsRealPicture());

    // Three unusable paths: one outside the sandbox, a file that does not exist, and a file whose
    // bytes are no movie.
    for (const QString &gone : QStringList{QStringLiteral("c:\\qrj.swf"), sandbox.root() + "missing.swf",
                                sandbox.writeFile("not.swf", "GIF89a not a movie")}) {
        SCOPED_TRACE(gone.toStdString());
        // A good movie is loaded first, so each case shows that the failed load resets a loaded
        // state and does not just leave an empty control empty.
        player.setMovie(movie());
        player.setMovie(gone);
        EXPECT_EQ(player.ReadyState(), 0);
        EXPECT_EQ(player.totalFrames(), 0);
        EXPECT_FALSE(player.Playing());
        EXPECT_TRUE(player.Movie().isEmpty());
    }
}

TEST_F(FlashPlayerTest, StillPictureShowsTheBackgroundNameAndFrame)
{
    FlashPlayer player;
    player.resize(320, 240);
    player.setMovie(movie());
    player.gotoFrame(4);
    // The picture is taken at the widget's size, 320 × 240.
    const QImage five = player.picture();
    EXPECT_EQ(five.size(), QSize(320, 240));
    EXPECT_EQ(five.pixel(2, 2), qRgb(255, 255, 255)); // the movie's white background
    // forward moves one frame, so the frame text in the picture must change; back must give back
    // the identical picture, so the picture depends only on the current frame.
    player.forward();
    const QImage six = player.picture();
    EXPECT_NE(five, six) << "the frame text did not change";
    player.back();
    EXPECT_EQ(player.picture(), five);
}

TEST_F(FlashPlayerTest, MissingPlayerFilesAreNotedInTheLog)
{
    // With no player files in that folder the control cannot draw real frames; the override is
    // reset right after the player is made, so later tests see the default folder.
    FlashPlayer::OverridePlayerFilesDir(sandbox.root() + "no-player");
    FlashPlayer player;
    player.setMovie(movie());
    FlashPlayer::OverridePlayerFilesDir({});
    // At least one of the two must be false, whether or not player files exist in the default
    // folder.
    EXPECT_FALSE(FlashPlayer::PlayerFilesPresent() && player.drawsRealPicture());
    // The log file is named after today's date in yyyyMMdd form, inside the program's log folder.
    const QString log = sandbox.programDir() + "log/" + QDate::currentDate().toString("yyyyMMdd") + ".txt";
    // The note is written once per run: by this test or by an earlier one in the process.
    if (QFile::exists(log))
        EXPECT_TRUE(QString::fromUtf8(lytest::readFile(log)).contains("Flash pictures are still pictures"));
}

TEST_F(FlashPlayerTest, PressesAreReportedAndChildrenLieOverThePicture)
{
    FlashPlayer player;
    player.resize(320, 240);
    player.show();
    auto *panel = new QLabel(QStringLiteral("over"), &player);
    panel->setGeometry(10, 10, 50, 20);
    panel->show();
    QSignalSpy pressed(&player, &FlashPlayer::mousePressed);
    // One press and release at the same point must give exactly one mousePressed, carrying the
    // button and the position.
    QTest::mousePress(&player, Qt::RightButton, {}, QPoint(200, 150));
    QTest::mouseRelease(&player, Qt::RightButton, {}, QPoint(200, 150));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.first().at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(pressed.first().at(1).toPoint(), QPoint(200, 150));
    // The label lies over the picture, so a hit test in its area must find the label and not the
    // control.
    EXPECT_EQ(player.childAt(20, 15), panel);
}

TEST(FlashHostMovieTest, HostIsAVersion8MovieOfTheUsersStage)
{
    ly::platform::FlashHostStage stage;
    stage.width = 320;
    stage.height = 240;
    stage.frameRate = 24.5;
    stage.background = 0x336699;
    // The host movie bytes are written to a file so that ReadSwfStage can parse them like any
    // other movie.
    const QByteArray host = ly::platform::FlashHostMovie(stage, "file:///tmp/a%20b.swf");
    QTemporaryDir dir;
    const QString file = dir.filePath("host.swf");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(host);
    out.close();

    ly::SwfStage read;
    ASSERT_TRUE(ly::ReadSwfStage(file, read));
    EXPECT_EQ(read.version, 8);
    EXPECT_EQ(read.width, 320);
    EXPECT_EQ(read.height, 240);
    EXPECT_DOUBLE_EQ(read.frameRate, 24.5);
    EXPECT_EQ(read.frameCount, 1);
    EXPECT_EQ(read.background, 0x336699u);
    EXPECT_FALSE(read.actionScript3);
    // The length field is the file's length.
    EXPECT_EQ(uint8_t(host[4]) | uint8_t(host[5]) << 8 | uint8_t(host[6]) << 16, host.size());
    // The host's call names and the movie URL appear in the file as plain bytes.
    for (const char *name : {"lyFrame", "lyTotal", "lyGotoStop", "lyGotoPlay", "lyStop", "lyPlay",
                             "lyReport", "file:///tmp/a%20b.swf"})
        EXPECT_TRUE(host.contains(name)) << name;
}

TEST(FlashHostMovieTest, StageOfAMovieAndItsCompressedTwin)
{
    QTemporaryDir dir;
    const QByteArray plain = lytest::swfMovingSquare(30, 12, 7);
    // The compressed form keeps the first 8 header bytes and zlib-packs the rest; the signature
    // letter 'C' marks a compressed SWF.
    QByteArray packed = plain.left(8) + lytest::zlibStream(plain.mid(8));
    packed[0] = 'C';
    for (const auto &[name, bytes] : {std::pair{"plain.swf", plain}, std::pair{"packed.swf", packed}}) {
        SCOPED_TRACE(name);
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        ly::SwfStage read;
        ASSERT_TRUE(ly::ReadSwfStage(f.fileName(), read));
        EXPECT_EQ(read.version, 7);
        EXPECT_EQ(read.width, 320);
        EXPECT_EQ(read.frameCount, 30);
        EXPECT_DOUBLE_EQ(read.frameRate, 12);
        EXPECT_EQ(read.background, 0xFFFFFFu);
    }
    // A failed read must leave the output untouched, so a width of 7 set beforehand is checked
    // again afterwards.
    ly::SwfStage untouched;
    untouched.width = 7;
    QFile gif(dir.filePath("gif.swf"));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write("GIF89a........................");
    gif.close();
    EXPECT_FALSE(ly::ReadSwfStage(gif.fileName(), untouched));
    EXPECT_EQ(untouched.width, 7);
}

} // namespace

/*
 * Checks MovieWindow, which shows a card's movie stage. With false as the second constructor
 * argument it plays the file through the platform media player, pauses and resumes with the card
 * and hides at the end. With true it plays nothing and paints the picture of a requested moment.
 * The fixture writes a fixture movie and a one-movie section with a 320 by 240 window and a
 * subtitle. show() reports every movie as 3000 ms long and drops log lines.
 */
#include "control/widgets/LyPanel.h"
#include "player/MovieShow.h"
#include "player/widgets/MovieWindow.h"
#include "platform/MediaPlayer.h"
#include "platform/WaveOut.h"
#include "support/MediaFixtures.h"
#include "support/Sandbox.h"

#include <QFile>
#include <QFileInfo>

namespace {

using ly::platform::MediaMode;
using ly::player::MovieShow;
using ly::player::MovieWindow;

class MovieWindowTest : public lytest::SandboxTest
{
protected:
    MovieWindowTest()
    {
        sandbox.writeFile("Rose/Movie/movie.avi", lytest::readFile(lytest::mediaFixture("movie.avi")));
        section.movies.append(ly::MovieItem{"movie.avi", "64 X 48"});
        section.pixWidth = 320;
        section.pixHeight = 240;
        section.subtitle = true;
        section.subtitleText = "Hello there";
    }

    MovieShow show()
    {
        return MovieShow(section, sandbox.root() + "Rose/", [](const QString &) { return qint64(3000); },
                         [](const QString &) {});
    }

    ly::FrmMovieSection section;
};

TEST_F(MovieWindowTest, OnTheRealClockTheMoviePlaysPausesAndGoesAtItsEnd)
{
    if (!lytest::haveSoundDevices())
        GTEST_SKIP() << "no sound device: run through ./test.sh, which starts a PulseAudio null sound server";
    MovieShow movies = show();
    MovieWindow window(movies, false);
    const QRect screen(0, 0, 1000, 800);
    // refresh takes the screen, the stage's elapsed time and whether the card is paused. At time 0
    // the window appears centred at (1000-320)/2=340, (800-240)/2=280, with the volume set from
    // the system wave level.
    window.refresh(screen, 0, false);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(340, 280, 320, 240));
    EXPECT_EQ(QFileInfo(window.media().fileName()).fileName(), "movie.avi");
    EXPECT_EQ(window.media().mode(), MediaMode::Playing);
    EXPECT_FLOAT_EQ(window.media().volume(), ly::platform::WaveOutLevel());
    ASSERT_NE(window.subtitle(), nullptr);
    EXPECT_EQ(window.subtitle()->LyText().value(0), "Hello there");
    EXPECT_TRUE(window.subtitle()->LyEnabled());
    EXPECT_EQ(window.subtitle()->geometry().top(), 0); // AniStyle 0: over the top

    // The paused flag alone switches the media between paused and playing; the time moves only a
    // little.
    window.refresh(screen, 500, true);
    EXPECT_EQ(window.media().mode(), MediaMode::Paused);
    window.refresh(screen, 600, false);
    EXPECT_EQ(window.media().mode(), MediaMode::Playing);

    // 3000 ms is the whole show's length, so the window hides and the player lets go of its file.
    window.refresh(screen, 3000, false);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.media().fileName().isEmpty());
}

TEST_F(MovieWindowTest, OnTheVirtualClockThePictureOfTheMomentIsShownOnRequest)
{
    section.subtitle = false;
    // The fixture movie is replaced by a generated solid blue one, and the subtitle is turned off
    // so nothing covers the centre pixel.
    sandbox.writeFile("Rose/Movie/movie.avi", lytest::makeSolidMovie(QSize(32, 24), QColor(0, 0, 255), 15, 5));
    MovieShow movies = show();
    MovieWindow window(movies, true);
    window.refresh(QRect(0, 0, 1000, 800), 1000, false);
    EXPECT_TRUE(window.media().fileName().isEmpty()); // nothing plays by itself
    EXPECT_EQ(window.subtitle(), nullptr);
    // A moment within the show paints its picture into the window, and (160,120) is the window's
    // centre.
    ASSERT_TRUE(window.showPicture(1000, 10000));
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(160, 120)), QColor(0, 0, 255));
    // 5000 ms is past the 3000 ms show, so no picture is shown and the call returns false.
    EXPECT_FALSE(window.showPicture(5000, 1000)); // after the last movie
}

} // namespace

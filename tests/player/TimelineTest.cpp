/*
 * Plays whole cards in the process on CardPlayer's virtual clock. There advanceBy moves time, the
 * parts (album, Flash, movies, frame card) follow one another, and music and voice run alongside.
 * The fixture writes Rose/Rose.zpj with CR LF line ends and the media files: PNG for names ending
 * in .png, placeholder bytes otherwise. A VirtualSoundOutput takes sound lengths from lengths by
 * bare file name, and -1 means the sound cannot play. Movie lengths come from a separate callable
 * given to CardPlayer. runTo steps at most 20 ms at a time, so each check sits 20 ms after the
 * change it expects.
 */
#include "player/AlbumShow.h"
#include "player/CardPlayer.h"
#include "player/MovieShow.h"
#include "player/Sound.h"
#include "support/Sandbox.h"
#include "support/SwfMovie.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

namespace {

using ly::player::CardPlayer;
using ly::player::CardProject;

// Cards played in the process on the virtual clock, with media lengths the test decides.
class TimelineTest : public lytest::SandboxTest
{
protected:
    CardProject project(const QByteArray &ini, const QStringList &media = {})
    {
        QByteArray text = ini;
        text.replace("\n", "\r\n");
        const QString file = sandbox.writeFile("Rose/Rose.zpj", text);
        for (const QString &m : media)
            sandbox.writeFile("Rose/" + m, m.endsWith(".png") ? pngOf(m) : QByteArray("sound"));
        // The project's folder is given with a trailing slash, matching how the other fixtures
        // build paths by appending names.
        return {file, QFileInfo(file).absolutePath() + "/", false};
    }

    // The name is ignored: every picture is the same 40 by 30 red PNG.
    static QByteArray pngOf(const QString &)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Lengths by bare file name; anything else cannot be played.
    ly::player::VirtualSoundOutput sound{[this](const QString &file) {
        return lengths.value(QFileInfo(file).fileName(), -1);
    }};
    // sound's lambda reads this table at each query, so a test may fill it before or after the
    // fixture is built, as long as it is filled before the player asks.
    QHash<QString, qint64> lengths;

    // Each step is min(20, remaining), so the clock lands exactly on ms. For example, from 1000 to
    // 1030 the steps are 20 and then 10.
    static void runTo(CardPlayer &player, qint64 ms)
    {
        while (player.now() < ms)
            player.advanceBy(std::min<qint64>(20, ms - player.now()));
    }
};

// Two songs and a voice recording. RecordIndex=0 plays the voice at the start, and the end-voice
// test switches it to 1.
const QByteArray kMusicAndStartVoice = R"([FrmBlk]
BlkCheckName=2
MusicCheckFlag=1
MusicNumber=2
MusicItem0=\Music\a.mp3
MusicItem1=\Music\b.mp3
RecordCheckFlag=1
RecordEdtName=\Music\voice.wav
RecordIndex=0
)";

// The voice plays from 0 to 1000, song a from 1000 to 4000 and b from 4000 to 6000. Then the list
// goes back to a and counts one pass. The card may not end before kMinimumPassMs. onEnded fires
// once, and the music keeps looping afterwards.
TEST_F(TimelineTest, StartVoiceFirstThenTheMusicListLoopsAndTheCardEndsAfterItsMinimum)
{
    lengths = {{"a.mp3", 3000}, {"b.mp3", 2000}, {"voice.wav", 1000}};
    CardPlayer player(project(kMusicAndStartVoice, {"Music/a.mp3", "Music/b.mp3", "Music/voice.wav"}),
                      sound, 1);
    int ends = 0;
    player.onEnded = [&] { ++ends; };
    player.start();
    EXPECT_TRUE(player.voicePlaying());
    EXPECT_EQ(player.song(), -1);
    runTo(player, 1020);
    EXPECT_FALSE(player.voicePlaying());
    EXPECT_EQ(player.song(), 0);
    runTo(player, 4020);
    EXPECT_EQ(player.song(), 1);
    runTo(player, 6020);
    EXPECT_EQ(player.song(), 0); // looped
    EXPECT_EQ(player.musicPasses(), 1);
    EXPECT_FALSE(player.ended()); // at least ten seconds
    runTo(player, CardPlayer::kMinimumPassMs + 20);
    EXPECT_TRUE(player.ended());
    runTo(player, 30000);
    EXPECT_EQ(ends, 1);
    EXPECT_GE(player.musicPasses(), 4); // the music goes on after the end
}

// The list's pass ends at 6000+6000=12000. The end voice then runs from 12000 to 13500 while the
// music is held on song 0, and only after the voice does the card end.
TEST_F(TimelineTest, EndVoiceSpeaksOverPausedMusicBeforeTheEndActions)
{
    QByteArray ini = kMusicAndStartVoice;
    ini.replace("RecordIndex=0", "RecordIndex=1");
    lengths = {{"a.mp3", 6000}, {"b.mp3", 6000}, {"voice.wav", 1500}};
    CardPlayer player(project(ini, {"Music/a.mp3", "Music/b.mp3", "Music/voice.wav"}), sound, 1);
    player.start();
    EXPECT_EQ(player.song(), 0);
    runTo(player, 12020); // the music list's pass ends at 12 s
    EXPECT_TRUE(player.voicePlaying());
    EXPECT_FALSE(player.ended());
    runTo(player, 13000);
    EXPECT_EQ(player.song(), 0); // paused meanwhile, not moved on
    runTo(player, 13600);
    EXPECT_TRUE(player.ended());
    EXPECT_FALSE(player.voicePlaying());
}

// The checks expect 4000 ms a picture, so the pass of four pictures ends at 16000, far past the
// 2000 ms song. The card ends only then, as the album wraps to picture 0.
TEST_F(TimelineTest, AlbumPassLongerThanTheMusicDecidesTheEnd)
{
    const QByteArray ini = R"([Application]
FrmPicture=1
[FrmBlk]
BlkCheckName=2
MusicCheckFlag=1
MusicNumber=1
MusicItem0=\Music\a.mp3
[FrmPicture]
DoPicRadio=1
PicShowSecond=3
PicShowNum=4
Item0=\Picture\p0.png
Item1=\Picture\p1.png
Item2=\Picture\p2.png
Item3=\Picture\p3.png
)";
    lengths = {{"a.mp3", 2000}};
    CardPlayer player(project(ini, {"Music/a.mp3", "Picture/p0.png", "Picture/p1.png",
                                    "Picture/p2.png", "Picture/p3.png"}),
                      sound, 1);
    ASSERT_NE(player.album(), nullptr);
    ASSERT_EQ(player.album()->count(), 4);
    player.start();
    runTo(player, 4 * 4000 - 20);
    EXPECT_EQ(player.album()->index(), 3);
    EXPECT_FALSE(player.ended());
    runTo(player, 4 * 4000 + 20);
    EXPECT_EQ(player.album()->index(), 0);
    EXPECT_TRUE(player.ended());
}

// With no lengths known every song is refused. song() stays -1 instead of the list cycling through
// unplayable entries.
TEST_F(TimelineTest, SongsThatCannotPlayDoNotSpinAndPauseStopsTheClock)
{
    lengths = {};
    CardPlayer player(project(kMusicAndStartVoice, {"Music/a.mp3", "Music/b.mp3"}), sound, 1);
    player.start(); // the voice file is missing, so the music starts at once
    runTo(player, 200);
    EXPECT_EQ(player.song(), -1);
    player.togglePause();
    // While paused, advanceBy does not move now(), even for a minute.
    player.advanceBy(60000);
    EXPECT_EQ(player.now(), 200);
    player.togglePause();
    // Once resumed, the card still needs its minimum running time to end.
    runTo(player, CardPlayer::kMinimumPassMs + 20);
    EXPECT_TRUE(player.ended());
}

// The last constructor argument is 7 here. The first picture's style reads 150. Progress runs over
// its one-second showing: 0 at 0, 50 at 500 and capped at 100 well past the end. After moving to
// 2000 the style is within 1 to 150, and the window stays put for the whole time one picture is
// shown.
TEST_F(TimelineTest, AlbumStylesProgressAndPlaces)
{
    const QByteArray ini = R"([Application]
FrmPicture=1
[FrmPicture]
ClientWidth=300
ClientHeight=200
DoPicRadio=2
PicShowSecond=1
PicShowNum=2
Item0=\Picture\p0.png
StyleIndex0=1
Item1=\Picture\p1.png
StyleIndex1=0
)";
    CardPlayer player(project(ini, {"Picture/p0.png", "Picture/p1.png"}), sound, 7);
    ly::player::AlbumShow &album = *player.album();
    EXPECT_EQ(album.style(), 150);
    EXPECT_EQ(album.progressAt(0), 0);
    EXPECT_EQ(album.progressAt(500), 50);
    EXPECT_EQ(album.progressAt(5000), 100);
    const QRect screen(0, 0, 1000, 800);
    const QRect first = album.windowRect(screen, 0);
    EXPECT_TRUE(screen.contains(first));
    album.advanceTo(2000);
    EXPECT_GE(album.style(), 1);
    EXPECT_LE(album.style(), 150);
    EXPECT_TRUE(screen.contains(album.windowRect(screen, 2000)));
    EXPECT_EQ(album.windowRect(screen, 2000), album.windowRect(screen, 2500)); // same picture, same place
    EXPECT_EQ(album.render(QSize(300, 200), 2500).size(), QSize(300, 200));
}

// broken.avi has no length and is dropped, leaving one.avi (5000) and two.avi (4000). At the album
// pass plus 7000, the movies have run 7000 ms: 5000 for the first and 2000 into the second. The
// frame card begins 9000 ms after the album pass.
TEST_F(TimelineTest, PartsComeOneAfterAnotherAndTheMusicWaitsForTheMovies)
{
    const QByteArray ini = R"([Application]
FrmPicture=1
FrmMovie=1
FrmPictureText=1
[FrmBlk]
BlkCheckName=2
MusicCheckFlag=1
MusicNumber=1
MusicItem0=\Music\a.mp3
[FrmPicture]
DoPicRadio=1
PicShowSecond=2
PicShowNum=1
Item0=\Picture\p0.png
[FrmMovie]
Number=3
Item0=\Movie\one.avi
Item1=\Movie\broken.avi
Item2=\Movie\two.avi
[PnlMain]
NoteMain_EdtWidth=200
NoteMain_EdtHeight=100
[PictureText]
Number=0
)";
    lengths = {{"a.mp3", 60000}};
    const QHash<QString, qint64> movieLengths = {{"one.avi", 5000}, {"two.avi", 4000}};
    CardPlayer player(project(ini, {"Music/a.mp3", "Picture/p0.png", "Movie/one.avi", "Movie/broken.avi",
                                    "Movie/two.avi"}),
                      sound, 1,
                      [&](const QString &file) { return movieLengths.value(QFileInfo(file).fileName(), -1); });
    ASSERT_NE(player.movies(), nullptr);
    EXPECT_EQ(player.movies()->count(), 2); // the one that cannot play is left out
    ASSERT_NE(player.frameCard(), nullptr);
    player.start();
    const qint64 albumPass = player.album()->passLength();
    EXPECT_EQ(player.stage(), CardPlayer::Stage::Album);
    runTo(player, albumPass + 20);
    EXPECT_EQ(player.stage(), CardPlayer::Stage::Movies);
    EXPECT_EQ(player.stageStartedAt(), albumPass);
    runTo(player, albumPass + 7000);
    const ly::player::MovieShow::Moment m = player.movies()->at(player.now() - player.stageStartedAt());
    EXPECT_EQ(m.index, 1);
    EXPECT_EQ(m.position, 2000);
    runTo(player, albumPass + 9020);
    EXPECT_EQ(player.stage(), CardPlayer::Stage::FrameCard);
    EXPECT_EQ(player.stageStartedAt(), albumPass + 9000);
    // The 60-second song was held during the nine seconds of movies.
    runTo(player, 60000 + albumPass - 100);
    EXPECT_EQ(player.musicPasses(), 0);
    runTo(player, 60000 + albumPass + 9020);
    EXPECT_EQ(player.musicPasses(), 1);
    EXPECT_TRUE(player.ended());
}

TEST_F(TimelineTest, CardEndsOnlyAfterItsMoviesAndPartsOffByTheirFlagsStayOut)
{
    // %1 switches both the movie part and the frame card part on or off together. The card has no
    // music, so only the movie and the minimum decide the end.
    const QByteArray movies = R"([Application]
FrmMovie=%1
FrmPictureText=%1
[FrmBlk]
BlkCheckName=2
[FrmMovie]
Number=1
Item0=\Movie\long.avi
[PnlMain]
NoteMain_EdtWidth=200
)";
    const auto duration = [](const QString &) { return qint64(25000); };
    {
        // The single 25000 ms movie starts at once, since there is no album. The card ends as it
        // finishes, and the frame card follows.
        CardPlayer player(project(QByteArray(movies).replace("%1", "1"), {"Movie/long.avi"}), sound, 1, duration);
        player.start();
        EXPECT_EQ(player.stage(), CardPlayer::Stage::Movies);
        runTo(player, 24980);
        EXPECT_FALSE(player.ended());
        runTo(player, 25020);
        EXPECT_TRUE(player.ended());
        EXPECT_EQ(player.stage(), CardPlayer::Stage::FrameCard);
    }
    // With both flags at 0, neither part is built, and the card ends on the minimum alone.
    CardPlayer player(project(QByteArray(movies).replace("%1", "0"), {"Movie/long.avi"}), sound, 1, duration);
    EXPECT_EQ(player.movies(), nullptr);
    EXPECT_EQ(player.frameCard(), nullptr);
    player.start();
    runTo(player, CardPlayer::kMinimumPassMs + 20);
    EXPECT_TRUE(player.ended());
}

// one.swf runs 3000 ms. two.swf is limited to frames 0 to 9, which take 500 ms. So 200 ms into it
// is frame 4, and the Flash part lasts 3500 ms before the 5000 ms movie.
TEST_F(TimelineTest, TheFlashPartComesBetweenTheAlbumAndTheMoviesWithTheMusicPlayingOn)
{
    const QByteArray ini = R"([Application]
FrmPicture=1
FrmFlash=%1
FrmMovie=1
[FrmBlk]
BlkCheckName=2
MusicCheckFlag=1
MusicNumber=1
MusicItem0=\Music\a.mp3
[FrmPicture]
DoPicRadio=1
PicShowSecond=2
PicShowNum=1
Item0=\Picture\p0.png
[FrmFlash]
Number=2
SwfItem_0=\Flash\one.swf
SwfItem_1=\Flash\two.swf
[two.swf]
PlayStartEndFlag=1
PlayStartFrame=0
PlayEndFrame=9
[FrmMovie]
Number=1
Item0=\Movie\one.avi
)";
    lengths = {{"a.mp3", 60000}};
    const auto movieLength = [](const QString &) { return qint64(5000); };
    const QStringList media = {"Music/a.mp3", "Picture/p0.png", "Movie/one.avi"};
    sandbox.writeFile("Rose/Flash/one.swf", lytest::swfMovingSquare(30, 10)); // 3 s
    sandbox.writeFile("Rose/Flash/two.swf", lytest::swfMovingSquare(40, 20)); // frames 0 … 9: 0.5 s
    {
        CardPlayer player(project(QByteArray(ini).replace("%1", "1"), media), sound, 1, movieLength);
        ASSERT_NE(player.flash(), nullptr);
        player.start();
        const qint64 albumPass = player.album()->passLength();
        runTo(player, albumPass + 20);
        EXPECT_EQ(player.stage(), CardPlayer::Stage::Flash);
        EXPECT_EQ(player.stageStartedAt(), albumPass);
        runTo(player, albumPass + 3200);
        const ly::player::FlashShow::Moment m = player.flash()->at(player.now() - player.stageStartedAt());
        EXPECT_EQ(m.index, 1);
        EXPECT_EQ(m.frame, 4);
        runTo(player, albumPass + 3520);
        EXPECT_EQ(player.stage(), CardPlayer::Stage::Movies);
        EXPECT_EQ(player.stageStartedAt(), albumPass + 3500);
        runTo(player, albumPass + 8520);
        EXPECT_EQ(player.stage(), CardPlayer::Stage::FrameCard);
        // The song went on during the Flash part and was held only for the movie.
        runTo(player, 60000 + 5000 - 100);
        EXPECT_EQ(player.musicPasses(), 0);
        runTo(player, 60000 + 5000 + 20);
        EXPECT_EQ(player.musicPasses(), 1);
    }
    // FrmFlash 0: no Flash part, the movies follow the album at once.
    CardPlayer player(project(QByteArray(ini).replace("%1", "0"), media), sound, 1, movieLength);
    // With FrmFlash=0 no Flash show is built, and the movies begin right after the album's pass.
    EXPECT_EQ(player.flash(), nullptr);
    player.start();
    runTo(player, player.album()->passLength() + 20);
    EXPECT_EQ(player.stage(), CardPlayer::Stage::Movies);
}

} // namespace

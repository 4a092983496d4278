/*
 * Runs a card's timeline on a clock that only advanceBy moves. The constructor reads the project's
 * sections, builds each part and drops parts with nothing to play; two sound channels carry music
 * and voice. start enters the album stage and begins the start voice or the first song. Each tick
 * moves the channels and the album, then checkStage walks past finished stages and checkPass tests
 * whether the card has played through. Channel end callbacks drive the song list and the voices,
 * and musicHeld decides when the music must stay paused.
 */
#include "player/CardPlayer.h"

#include "card/FrmMovieSection.h"
#include "card/FrmPictureSection.h"
#include "player/CardLog.h"
#include "player/FrameCardShow.h"
#include "player/AlbumShow.h"
#include "player/BackgroundPicture.h"
#include "player/Sound.h"

#include <QFileInfo>

namespace ly::player {

namespace {
// A pass of the music list that ends this quickly played nothing (every song failed); the
// list then stops instead of spinning.
constexpr qint64 kSilentPassMs = 200;
} // namespace

CardPlayer::CardPlayer(const CardProject &project, SoundOutput &sound, quint32 seed,
                       const MovieShow::Duration &movieDuration)
    : m_project(project), m_system(ReadSystemSection(project.projectFile))
{
    const FrmBlkSection blk = ReadFrmBlkSection(project.projectFile);
    // The background is made first because listSounds reads the music list from its section.
    m_background = std::make_unique<BackgroundPicture>(blk, project.projectFolder, seed);
    if (ProjectHasAlbum(project.projectFile)) {
        m_album = std::make_unique<AlbumShow>(ReadFrmPictureSection(project.projectFile),
                                              project.projectFolder, seed);
    }
    if (ProjectHasFlash(project.projectFile)) {
        m_flash = std::make_unique<FlashShow>(project.projectFile, project.projectFolder, CardLog);
        // A Flash or movie part with nothing playable is dropped, so the stage walk passes over
        // it.
        if (m_flash->empty())
            m_flash.reset();
    }
    if (ProjectHasMovies(project.projectFile)) {
        m_movies = std::make_unique<MovieShow>(ReadFrmMovieSection(project.projectFile), project.projectFolder,
                                               movieDuration ? movieDuration : MovieShow::Duration(MediaDuration),
                                               CardLog);
        if (m_movies->empty())
            m_movies.reset();
    }
    if (ProjectHasFrameCard(project.projectFile)) {
        // Without a card window the frame card is logged and left out, but the FrameCard stage is
        // still reached.
        if (framecard::HasPnlMain(project.projectFile))
            m_frameCard = std::make_unique<FrameCardShow>(project.projectFile, project.projectFolder, seed);
        else
            CardLog(QStringLiteral("The frame card has no card window; it is left out."));
    }
    listSounds();
    m_musicChannel = sound.createChannel();
    m_voiceChannel = sound.createChannel();
    // The channels' end callbacks drive the song list and the voices.
    m_musicChannel->onEnded = [this] { songEnded(); };
    m_voiceChannel->onEnded = [this] { voiceEnded(); };
}

CardPlayer::~CardPlayer() = default;

void CardPlayer::listSounds()
{
    // Only files that exist are listed, so a missing song shortens the list. A voice with moment 0
    // plays at the start, and one with moment 1 plays at the end (checkPass).
    const FrmBlkSection &blk = m_background->section();
    const QString musicFolder = m_project.projectFolder + QStringLiteral("Music/");
    m_music.clear();
    if (blk.music)
        for (const QString &name : blk.musicItems)
            if (QFileInfo(musicFolder + name).isFile())
                m_music.append(musicFolder + name);
    m_voice.clear();
    if (blk.record && !blk.recordName.isEmpty() && QFileInfo(musicFolder + blk.recordName).isFile()) {
        m_voice = musicFolder + blk.recordName;
        m_voiceMoment = blk.recordIndex;
    }
}

void CardPlayer::start()
{
    m_stage = Stage::Album;
    m_stageStart = m_now;
    // Parts with nothing to show are passed over at time 0.
    checkStage();
    // The music may have been unpacked after the windows were made.
    listSounds();
    if (!m_voice.isEmpty() && m_voiceMoment == 0) {
        // A start voice holds the music back: m_startVoiceDone stays false until voiceEnded plays
        // song 0.
        m_startVoiceDone = false;
        m_voicePlaying = true;
        m_voiceChannel->play(m_voice);
    } else if (!m_music.isEmpty()) {
        playSong(0);
    }
}

void CardPlayer::advanceBy(qint64 ms)
{
    // Paused or non-positive steps leave the clock and the channels untouched.
    if (m_paused || ms <= 0)
        return;
    m_now += ms;
    m_musicChannel->advanceTo(m_now);
    m_voiceChannel->advanceTo(m_now);
    if (m_album)
        m_album->advanceTo(m_now);
    // Stages change before the pass check, which needs the FrameCard stage.
    checkStage();
    checkPass();
}

void CardPlayer::checkStage()
{
    // Loops so that one tick can pass several stages, for example Flash and movies that both end
    // within it.
    for (;;) {
        const qint64 elapsed = m_now - m_stageStart;
        switch (m_stage) {
        case Stage::Album:
            // The album holds the first stage until it completes a pass; no album, or an empty
            // one, moves on at once.
            if (m_album && !m_album->empty() && m_album->passes() == 0)
                return;
            enterStage(Stage::Flash);
            break;
        case Stage::Flash:
            // A negative index from at(elapsed) ends the stage.
            if (m_flash && m_flash->at(elapsed).index >= 0)
                return;
            enterStage(Stage::Movies);
            break;
        case Stage::Movies:
            if (m_movies && m_movies->at(elapsed).index >= 0)
                return;
            enterStage(Stage::FrameCard);
            break;
        case Stage::FrameCard:
            return;
        }
    }
}

void CardPlayer::enterStage(Stage stage)
{
    // A part that ended within a tick ends at its own time, so the next starts there.
    qint64 start = m_now;
    // Example: Flash began at 1000 ms and lasts 3000 ms; a tick to 4150 starts the movies at 4000,
    // so they lose nothing.
    if (m_stage == Stage::Flash && m_flash)
        start = std::min(m_now, m_stageStart + m_flash->totalLength());
    if (m_stage == Stage::Movies && m_movies)
        start = std::min(m_now, m_stageStart + m_movies->totalLength());
    // Comparing the hold before and after makes entering or leaving the movies pause or resume the
    // music, but only when a song is set.
    const bool held = musicHeld();
    m_stage = stage;
    m_stageStart = start;
    if (held != musicHeld() && m_song >= 0) {
        if (musicHeld())
            m_musicChannel->pause();
        else
            m_musicChannel->resume();
    }
}

bool CardPlayer::musicHeld() const
{
    return m_paused || (m_endVoice && m_voicePlaying) || (m_stage == Stage::Movies && m_movies);
}

void CardPlayer::togglePause()
{
    m_paused = !m_paused;
    // The voice pauses and resumes with the card; the music is then paused again if something
    // still holds it.
    for (SoundChannel *channel : {m_musicChannel.get(), m_voiceChannel.get()}) {
        if (m_paused)
            channel->pause();
        else
            channel->resume();
    }
    // The music stays paused while the end voice speaks and while a movie plays.
    if (musicHeld())
        m_musicChannel->pause();
}

void CardPlayer::next()
{
    // Example without an album: 3 songs, song 0, previous plays (0+3-1)%3 = 2.
    if (m_album && !m_album->empty())
        m_album->next(m_now);
    else if (!m_music.isEmpty() && m_song >= 0)
        playSong((m_song + 1) % int(m_music.size()));
}

void CardPlayer::previous()
{
    if (m_album && !m_album->empty())
        m_album->previous(m_now);
    else if (!m_music.isEmpty() && m_song >= 0)
        playSong((m_song + int(m_music.size()) - 1) % int(m_music.size()));
}

void CardPlayer::playSong(int index)
{
    // Starting song 0 marks the start of a pass through the list, which songEnded times.
    if (index == 0)
        m_passStartedAt = m_now;
    m_song = index;
    m_musicChannel->play(m_music.at(index));
    // A song started during a movie or the end voice starts paused.
    if (musicHeld())
        m_musicChannel->pause();
}

void CardPlayer::songEnded()
{
    // Ignored once the list has stopped or when no song is set.
    if (m_song < 0 || m_musicStopped)
        return;
    const int next = (m_song + 1) % int(m_music.size());
    if (next == 0) {
        ++m_musicPasses;
        // Example: three unreadable songs that end at once give a pass of 0 ms, so the list stops.
        if (m_now - m_passStartedAt < kSilentPassMs) {
            m_musicStopped = true;
            m_song = -1;
            checkPass();
            return;
        }
    }
    playSong(next);
    checkPass();
}

void CardPlayer::voiceEnded()
{
    m_voicePlaying = false;
    // The first voice end is the start voice's, so the music begins now.
    if (!m_startVoiceDone) {
        m_startVoiceDone = true;
        if (!m_music.isEmpty())
            playSong(0);
        checkPass();
        return;
    }
    // After the end voice, the music resumes (the card keeps playing) and the end actions fire.
    if (m_endVoice) {
        m_musicChannel->resume();
        finish();
    }
}

void CardPlayer::checkPass()
{
    // Once the end voice has begun or the card has ended, further checks do nothing.
    if (m_endVoice || m_ended)
        return;
    const bool albumDone = !m_album || m_album->empty() || m_album->passes() > 0;
    const bool musicDone = m_music.isEmpty() || m_musicPasses > 0 || m_musicStopped;
    // Example: album and music done at 6000 ms still wait for a later tick at 10000 ms or more.
    if (!albumDone || !musicDone || !m_startVoiceDone || m_stage != Stage::FrameCard || m_now < kMinimumPassMs)
        return;
    // An end voice pauses the music and defers onEnded to voiceEnded.
    if (!m_voice.isEmpty() && m_voiceMoment == 1) {
        m_endVoice = true;
        m_voicePlaying = true;
        m_musicChannel->pause();
        m_voiceChannel->play(m_voice);
        return;
    }
    m_endVoice = true;
    finish();
}

void CardPlayer::finish()
{
    // Guards against a second onEnded.
    if (m_ended)
        return;
    m_ended = true;
    if (onEnded)
        onEnded();
}

} // namespace ly::player

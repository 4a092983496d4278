#pragma once

#include "card/FrmBlkSection.h"
#include "card/SystemSection.h"
#include "player/CardSource.h"
#include "player/FlashShow.h"
#include "player/MovieShow.h"

#include <QStringList>

#include <functional>
#include <memory>

// The timeline of a playing card, without windows. The card's clock starts at 0 and moves
// only while the card is not paused.
//
//   - The voice played "at the start" plays first; the music list starts when it has ended
//     (at once without such a voice) and loops, in order, for as long as the card plays.
//   - The album starts at 0: each picture comes on with its transition and stays its
//     interval; after the last picture the album starts again.
//   - The card has played through ("ended") once the album has shown every picture, the music
//     list has played every song once and the start voice has ended, and at least
//     kMinimumPassMs have gone by. The voice played "at the end" then plays, the music
//     paused meanwhile; when it has ended the end actions are due (onEnded). The card then
//     keeps playing until it is closed.
//   - The card's parts come on one after another: the album for its first pass (none without
//     an album), then the Flash part, each SWF once over its play range, then the movies,
//     each once, the music paused meanwhile,
//     then the frame card, which stays. The card has played through only once the frame card
//     (or the end of the movies, without one) has come.
namespace ly::player {

class AlbumShow;
class BackgroundPicture;
class FrameCardShow;
class SoundChannel;
class SoundOutput;

class CardPlayer
{
public:
    static constexpr qint64 kMinimumPassMs = 10000;

    // The parts in the order they come on.
    enum class Stage { Album, Flash, Movies, FrameCard };

    // movieDuration measures the movies (by default MediaDuration).
    CardPlayer(const CardProject &project, SoundOutput &sound, quint32 seed,
               const MovieShow::Duration &movieDuration = {});
    ~CardPlayer();

    // Starts the card at time 0, with the music and voice files that exist by then.
    void start();
    // Moves the clock on by ms (nothing while paused).
    void advanceBy(qint64 ms);
    qint64 now() const { return m_now; }

    void togglePause();
    bool paused() const { return m_paused; }
    // The next or previous picture of the album; without an album the next or previous song.
    void next();
    void previous();

    bool ended() const { return m_ended; }
    std::function<void()> onEnded;

    const CardProject &project() const { return m_project; }
    const SystemSection &system() const { return m_system; }
    BackgroundPicture &background() { return *m_background; }
    // Null when the project has no album to show.
    AlbumShow *album() { return m_album.get(); }
    // The music files that exist, in play order, and the song playing (-1 none).
    const QStringList &musicFiles() const { return m_music; }
    int song() const { return m_song; }
    int musicPasses() const { return m_musicPasses; }
    // Null when the project has no Flash part with a SWF that can be read.
    FlashShow *flash() { return m_flash.get(); }
    // Null when the project has no movies that play, or no frame card.
    MovieShow *movies() { return m_movies.get(); }
    FrameCardShow *frameCard() { return m_frameCard.get(); }
    Stage stage() const { return m_stage; }
    // The card's time at which the part of the stage came on.
    qint64 stageStartedAt() const { return m_stageStart; }
    bool voicePlaying() const { return m_voicePlaying; }

private:
    void listSounds();
    void playSong(int index);
    void songEnded();
    void voiceEnded();
    void checkPass();
    void checkStage();
    void enterStage(Stage stage);
    bool musicHeld() const;
    void finish();

    CardProject m_project;
    SystemSection m_system;
    std::unique_ptr<BackgroundPicture> m_background;
    std::unique_ptr<AlbumShow> m_album;
    std::unique_ptr<FlashShow> m_flash;
    std::unique_ptr<MovieShow> m_movies;
    std::unique_ptr<FrameCardShow> m_frameCard;
    Stage m_stage = Stage::Album;
    qint64 m_stageStart = 0;
    std::unique_ptr<SoundChannel> m_musicChannel;
    std::unique_ptr<SoundChannel> m_voiceChannel;
    QStringList m_music;
    QString m_voice;
    int m_voiceMoment = 0;

    qint64 m_now = 0;
    bool m_paused = false;
    int m_song = -1;
    int m_musicPasses = 0;
    qint64 m_passStartedAt = 0;
    bool m_musicStopped = false;
    bool m_voicePlaying = false;
    bool m_startVoiceDone = true;
    bool m_endVoice = false;
    bool m_ended = false;
};

} // namespace ly::player

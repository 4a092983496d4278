/*
 * Runs a card program: it parses the options, unpacks the card into a temporary folder and
 * prepares the background page, the Flash files and the web engine. It then builds a CardStage,
 * which owns the CardPlayer and one window per part the card has. On each refresh the stage shows,
 * hides and places those windows for the player's current stage and time. A snapshot advances a
 * virtual clock to a given second and saves a composed image of the windows. Run-to-end advances
 * that clock until the card ends. Normal play ticks from a real clock, starting once the music is
 * unpacked.
 */
#include "player/widgets/PlayerApp.h"

#include "card/FrmBlkSection.h"
#include "player/AlbumShow.h"
#include "player/BackgroundPicture.h"
#include "player/CardPlayer.h"
#include "player/CardSource.h"
#include "player/CardLog.h"
#include "player/CardTempFolder.h"
#include "player/CardWebEngine.h"
#include "player/EndActions.h"
#include "player/FlashPlayerFiles.h"
#include "player/FlashShow.h"
#include "player/FrameCardShow.h"
#include "player/MovieShow.h"
#include "player/Sound.h"
#include "player/widgets/AlbumWindow.h"
#include "player/widgets/AnimationPage.h"
#include "player/widgets/BackgroundWindow.h"
#include "player/widgets/ControlPanel.h"
#include "player/widgets/FlashWindow.h"
#include "player/widgets/FrameCardWindow.h"
#include "player/widgets/MovieWindow.h"
#include "player/widgets/WebAnimationPage.h"
#include "platform/WaveOut.h"
#include "platform/WebView.h"
#include "platform/widgets/FlashPlayer.h"
#include "shared/Paths.h"
#include "shared/Version.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>

namespace ly::player {

namespace {

// The step of every clock advance: 25 ticks per second.
constexpr qint64 kTickMs = 40;
// --run-to-end gives up on a card that has not ended after this much of its own time.
constexpr qint64 kRunToEndLimitMs = 24LL * 3600 * 1000;

// A snapshot waits this long at most for the animation page's first picture, and lets it run
// at most this long afterwards.
constexpr int kPageStartMs = 20000;
// A snapshot waits this long at most for the picture of a movie.
constexpr int kMovieStartMs = 10000;
// A snapshot waits this long at most for the SWF player's picture of the moment.
constexpr int kFlashStartMs = 20000;
constexpr qint64 kPageRunMs = 5000;

// Pipe for exit signals: the handler writes into index 1, and the event loop or exitSignalled
// reads index 0. Both stay -1 when the pair could not be made.
int g_signalPipe[2] = {-1, -1};

void onExitSignal(int)
{
    // The handler does nothing but write one byte, and a failed write is ignored; it is installed
    // only once the pair exists.
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

// SIGINT, SIGTERM and SIGHUP end the card through its event loop, so its folder goes too.
void catchExitSignals()
{
    // Without the pair no handler is installed, and the signals keep their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onExitSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

bool exitSignalled()
{
    char byte;
    // This check does not block: it is true only when a signal byte is waiting, so it can be
    // polled before the event loop exists.
    return g_signalPipe[0] >= 0 && ::recv(g_signalPipe[0], &byte, 1, MSG_DONTWAIT) == 1;
}

bool onDesktop()
{
    // A desktop is any X11 or Wayland display named in the environment.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString ownProgram()
{
    // This is the running program's own file, with links resolved; the card is read out of it.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return exe;
}

struct Options
{
    enum Mode { Play, Snapshot, RunToEnd, NoAutostart } mode = Play;
    double seconds = 0;
    QString out;
    bool valid = true;
};

// Unknown arguments are ignored, and a later mode overrides an earlier one. --snapshot takes the
// next two arguments as the seconds and the output path; with fewer left, ok stays false and the
// options are invalid. Only a number from 0 up to below 1e7, with a non-empty path, is valid.
Options parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--snapshot")) {
            bool ok = false;
            o.mode = Options::Snapshot;
            if (i + 2 < argc) {
                o.seconds = QString::fromLocal8Bit(argv[i + 1]).toDouble(&ok);
                o.out = QString::fromLocal8Bit(argv[i + 2]);
                i += 2;
            }
            o.valid = ok && o.seconds >= 0 && o.seconds < 1e7 && !o.out.isEmpty();
        } else if (arg == QLatin1String("--run-to-end")) {
            o.mode = Options::RunToEnd;
        } else if (arg == QLatin1String("--no-autostart")) {
            o.mode = Options::NoAutostart;
        }
    }
    return o;
}

// Prints the text to stderr and, when box is set, builds a temporary QApplication just for the
// message box, since no application exists yet wherever this is called. It always returns exit
// code 1.
int fail(const QString &text, bool box, int &argc, char **argv)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (box) {
        QApplication app(argc, argv);
        QMessageBox::critical(nullptr, QStringLiteral("Lyrabell card"), text);
    }
    return 1;
}

} // namespace

// Only the windows of parts the card has are created, and closing any of them quits the whole
// application.
CardStage::CardStage(const CardProject &project, SoundOutput &sound, quint32 seed,
                     const QString &pageFolder, bool virtualClock, bool flashPictures)
    : m_player(std::make_unique<CardPlayer>(project, sound, seed)), m_virtual(virtualClock)
{
    const FrmBlkSection &blk = m_player->background().section();
    if (blk.kind != FrmBlkSection::Kind::None) {
        // m_page keeps the page pointer for waitForPage, while release hands ownership to the
        // BackgroundWindow; a background without animation gets a null page.
        std::unique_ptr<StillAnimationPage> page;
        if (blk.kind == FrmBlkSection::Kind::Animation) {
            // The web page needs both a web view and an unpacked page folder; otherwise a still
            // page is used, and either page is opened only when a folder exists.
            if (platform::WebViewAvailable() && !pageFolder.isEmpty())
                page = std::make_unique<WebAnimationPage>();
            else
                page = std::make_unique<StillAnimationPage>();
            m_page = page.get();
            if (!pageFolder.isEmpty())
                m_page->open(pageFolder + QStringLiteral("index.htm"));
        }
        m_background = std::make_unique<BackgroundWindow>(m_player->background(), page.release());
        m_background->onClose = [] { QCoreApplication::quit(); };
    }
    AlbumShow *album = m_player->album();
    if (album && !album->empty()) {
        // The album reads the card's time through this callback, so it follows the player's clock.
        m_album = std::make_unique<AlbumWindow>(*album, [this] { return m_player->now(); });
        m_album->onClose = [] { QCoreApplication::quit(); };
    }
    if (FlashShow *flash = m_player->flash()) {
        // Without the SWF player's files, the Flash window shows still pictures.
        m_flash = std::make_unique<FlashWindow>(*flash, virtualClock, !flashPictures);
        m_flash->onClose = [] { QCoreApplication::quit(); };
    }
    if (MovieShow *movies = m_player->movies()) {
        m_movie = std::make_unique<MovieWindow>(*movies, virtualClock);
        m_movie->onClose = [] { QCoreApplication::quit(); };
    }
    if (FrameCardShow *card = m_player->frameCard()) {
        m_frameCard = std::make_unique<FrameCardWindow>(*card);
        m_frameCard->onClose = [] { QCoreApplication::quit(); };
    }
    // Without any window the panel is the card's only face, so it shows regardless.
    if (m_player->system().arrowPanelFlag || (!m_background && !m_album && !m_flash && !m_movie && !m_frameCard)) {
        m_panel = std::make_unique<ControlPanel>();
        // Stepping by hand refreshes at once instead of waiting for the next tick.
        m_panel->onPrevious = [this] { m_player->previous(); refresh(); };
        m_panel->onNext = [this] { m_player->next(); refresh(); };
        m_panel->onPause = [this] {
            m_player->togglePause();
            m_panel->setPaused(m_player->paused());
        };
        m_panel->onClose = [] { QCoreApplication::quit(); };
    }
}

CardStage::~CardStage() = default;

QRect CardStage::screen() const
{
    const QScreen *s = QGuiApplication::primaryScreen();
    // Without a primary screen, an area of 800 by 600 at the origin is used.
    return s ? s->geometry() : QRect(0, 0, 800, 600);
}

void CardStage::show()
{
    const QRect area = screen();
    if (m_background) {
        m_background->setGeometry(area);
        // On the virtual clock the background is only placed over the screen, not made full
        // screen.
        if (m_virtual)
            m_background->show();
        else
            m_background->showFullScreen();
    }
    if (m_album) {
        m_album->refresh(area);
        m_album->show();
    }
    if (m_panel) {
        m_panel->raise();
        m_panel->adjustSize();
        // The panel goes 16 pixels in from the bottom-right corner. On a 1920 by 1080 screen,
        // where right() is 1919 and bottom() is 1079, a 200 by 40 panel goes to 1703, 1023.
        m_panel->move(area.right() - m_panel->width() - 16, area.bottom() - m_panel->height() - 16);
        m_panel->show();
    }
    refresh();
}

void CardStage::refresh()
{
    const QRect area = screen();
    // The background advances first, sized by its window or, without one, by the screen.
    m_player->background().advanceTo(m_player->now(), m_background ? m_background->size() : area.size());
    if (m_background)
        m_background->refresh();
    const CardPlayer::Stage stage = m_player->stage();
    // Each part is given its time relative to the start of the current stage.
    const qint64 elapsed = m_player->now() - m_player->stageStartedAt();
    if (m_album) {
        // The album gives way to the Flash part and the movies.
        const bool shown = stage == CardPlayer::Stage::Album || stage == CardPlayer::Stage::FrameCard;
        if (m_album->isVisible() != shown)
            m_album->setVisible(shown);
        m_album->refresh(area);
    }
    // Outside its stage, the Flash window is refreshed at the part's total length, and only while
    // it still shows or holds a SWF, to take it past the part's end.
    if (m_flash) {
        if (stage == CardPlayer::Stage::Flash)
            m_flash->refresh(area, elapsed, m_player->paused());
        else if (m_flash->isVisible() || m_flash->swfIndex() >= 0)
            m_flash->refresh(area, m_player->flash()->totalLength(), false);
    }
    // The same holds for movies: at their total length MovieShow::at gives index -1, so the window
    // closes its movie and hides. For example, lengths 3000 and 5000 are refreshed at 8000.
    if (m_movie) {
        if (stage == CardPlayer::Stage::Movies)
            m_movie->refresh(area, elapsed, m_player->paused());
        else if (m_movie->isVisible() || m_movie->movieIndex() >= 0)
            m_movie->refresh(area, m_player->movies()->totalLength(), false);
    }
    // The frame card window is placed on each refresh during its stage and raised the first time
    // it shows; nothing here hides it later.
    if (m_frameCard && stage == CardPlayer::Stage::FrameCard) {
        m_frameCard->refresh(area, elapsed);
        if (!m_frameCard->isVisible()) {
            m_frameCard->show();
            m_frameCard->raise();
        }
    }
    // The panel is raised last, so it stays above any window shown during this refresh.
    if (m_panel && m_panel->isVisible())
        m_panel->raise();
}

bool CardStage::waitForMovie(int ms)
{
    // Only on the virtual clock, with the movie window shown and its stage current; otherwise
    // nothing waits.
    if (!m_virtual || !m_movie || !m_movie->isVisible() || m_player->stage() != CardPlayer::Stage::Movies)
        return false;
    return m_movie->showPicture(m_player->now() - m_player->stageStartedAt(), ms);
}

bool CardStage::waitForFlash(int ms)
{
    if (!m_virtual || !m_flash || !m_flash->isVisible() || m_player->stage() != CardPlayer::Stage::Flash)
        return false;
    return m_flash->showPicture(m_player->now() - m_player->stageStartedAt(), ms);
}

QImage CardStage::grabScreen()
{
    const QRect area = screen();
    // The picture is built from each visible window's own grab rather than from the screen, at
    // positions relative to the screen's top-left; uncovered areas stay black.
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Back to front, as the windows stack.
    for (QWidget *w : {static_cast<QWidget *>(m_background.get()), static_cast<QWidget *>(m_album.get()),
                       static_cast<QWidget *>(m_flash.get()), static_cast<QWidget *>(m_movie.get()), static_cast<QWidget *>(m_frameCard.get()),
                       static_cast<QWidget *>(m_panel.get())}) {
        if (!w || !w->isVisible())
            continue;
        const QPoint at = w->geometry().topLeft() - area.topLeft();
        painter.save();
        // A shaped window shows only its shape.
        if (!w->mask().isEmpty())
            painter.setClipRegion(w->mask().translated(at));
        painter.drawPixmap(at, w->grab());
        painter.restore();
    }
    return image;
}

void CardStage::runEndActions(bool toStdout)
{
    const SystemSection &s = m_player->system();
    // The message shows only when its flag is set and it has text: on stdout for run-to-end, as a
    // plain-text box otherwise.
    if (s.showMsgFlag && !s.showMsg.isEmpty()) {
        if (toStdout) {
            std::printf("%s\n", s.showMsg.toLocal8Bit().constData());
            std::fflush(stdout);
        } else {
            QMessageBox box(QMessageBox::Information, QStringLiteral("Lyrabell card"), s.showMsg);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
    }
    if (s.openHttpFlag) {
        // An empty page opens nothing, and a missing xdg-open only prints to stderr.
        const QString page = WebPageOf(s.openHttp);
        if (!page.isEmpty() && !StartDesktopProgram(QStringLiteral("xdg-open"), {page}))
            std::fprintf(stderr, "Cannot open the page %s: xdg-open is missing\n", page.toLocal8Bit().constData());
    }
    if (s.sendMailFlag) {
        const QString address = MailAddressOf(s.sendMail);
        if (!address.isEmpty() && !StartDesktopProgram(QStringLiteral("xdg-email"), {address}))
            std::fprintf(stderr, "Cannot write a mail: xdg-email is missing\n");
    }
}

bool CardStage::waitForPage(int ms)
{
    // Only the web page can wait for a picture; a still page, or no page, gives false at once.
    auto *web = dynamic_cast<WebAnimationPage *>(m_page);
    return web && web->waitForPicture(ms);
}

int RunPlayer(int argc, char **argv, QByteArrayView webEngineModule)
{
    const Options options = parse(argc, argv);
    const bool testInterface = options.mode == Options::Snapshot || options.mode == Options::RunToEnd;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A message box is used only on a desktop, outside the test interface and off the offscreen
    // and minimal platforms; elsewhere errors go only to stderr.
    const bool box = onDesktop() && !testInterface && !platform.startsWith("offscreen")
                     && !platform.startsWith("minimal");
    // Bad options never open a box.
    if (!options.valid)
        return fail(QStringLiteral("Usage: CARD [--snapshot SECONDS OUT.png | --run-to-end | --no-autostart]"),
                    false, argc, argv);
    const QString program = ownProgram();
    const bool preview = IsPreviewProgram(program);
    // --no-autostart only removes the autostart entry, and exits before anything is unpacked.
    if (options.mode == Options::NoAutostart) {
        RemoveAutostartEntry(program);
        return 0;
    }
    // Signals are caught before unpacking; one that arrives meanwhile is found by exitSignalled
    // once unpacking is done.
    catchExitSignals();

    std::unique_ptr<CardTempFolder> temp;
    CardProject project;
    // On the desktop the card's first picture comes before its music is unpacked: the music
    // package, most of a card, is unpacked meanwhile and the card starts once it is there.
    // Through the test interface everything is unpacked first, so runs are repeatable.
    std::function<void()> unpackMusic;
    try {
        temp = std::make_unique<CardTempFolder>();
        // A preview program gets its project from PreviewProject instead of UnpackCard;
        // unpackMusic is offered only outside the test interface.
        project = preview ? PreviewProject(program)
                          : UnpackCard(program, temp->path(), testInterface ? nullptr : &unpackMusic);
    } catch (const NoCardError &) {
        return fail(QStringLiteral("Lyrabell card player %1: this program holds no card to play.")
                        .arg(QLatin1String(kVersionText)),
                    box, argc, argv);
    } catch (const Error &e) {
        // The temporary folder is let go before the message, which may wait for the user.
        temp.reset();
        return fail(QStringLiteral("This card cannot be played: %1.").arg(e.text()), box, argc, argv);
    }
    if (exitSignalled())
        return 1;

    // The player needs a screen; the test interface also runs without one.
    if (!onDesktop() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (!testInterface)
            return fail(QStringLiteral("This card needs a desktop to play on."), false, argc, argv);
        // With no display and no platform chosen, the test interface runs on the offscreen
        // platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    platform::PrepareWebEngine();
    QApplication app(argc, argv);
    // The card ends only through quit or exit calls, not when its last window closes.
    app.setQuitOnLastWindowClosed(false);
    // Every image reader refuses images that need more than 512 MB.
    QImageReader::setAllocationLimit(512);
    QSocketNotifier signals(g_signalPipe[0], QSocketNotifier::Read);
    // A signal byte ends the event loop with exit code 1.
    QObject::connect(&signals, &QSocketNotifier::activated, &app, [] { QCoreApplication::exit(1); });

    const FrmBlkSection blk = ReadFrmBlkSection(project.projectFile);
    QString pageFolder;
    // The animation page is unpacked into http/ of the temporary folder; if that fails, the folder
    // name is cleared and the error printed.
    if (blk.kind == FrmBlkSection::Kind::Animation && !blk.blkTmpName.isEmpty()) {
        pageFolder = temp->path() + QStringLiteral("http/");
        try {
            UnpackBackgroundPage(project.projectFolder + QStringLiteral("BlkTmp/") + blk.blkTmpName,
                                 pageFolder);
        } catch (const Error &e) {
            std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
            pageFolder.clear();
        }
    }
    // The Flash part draws its pictures with the SWF player's files of the card, else of an
    // installed Lyrabell; never with files lying beside the card (nobody's to trust).
    bool flashPictures = false;
    // flashPictures turns true only when the SWF player's files were found.
    if (ProjectHasFlash(project.projectFile)) {
        const FlashPlayerFiles files = FindFlashPlayerFiles(
            project.projectFolder, ReadSystemSection(project.projectFile).flashOcxFlag, temp->path());
        if (files.folder.isEmpty()) {
            CardLog(kStillFlashNote + files.why);
        } else {
            platform::FlashPlayer::OverridePlayerFilesDir(files.folder);
            flashPictures = true;
        }
    }
    if (!pageFolder.isEmpty() || flashPictures) {
        QString why;
        // Both web-backed parts need the card's web engine. Without it, each part in use gets its
        // still-picture note, and the Flash part falls back to still pictures.
        if (!UseCardWebEngine(webEngineModule, temp->path(), &why)) {
            if (!pageFolder.isEmpty())
                std::fprintf(stderr, "%s\n", (kStillAnimationNote + why).toLocal8Bit().constData());
            if (flashPictures)
                CardLog(kStillFlashNote + why);
            flashPictures = false;
        }
    }
    // The Flash control's pages are written into the card's private folder, which goes with it.
    if (flashPictures)
        OverrideTempDir(temp->path());

    if (!preview) {
        try {
            // On every run the autostart entry follows the card's autoRun setting; a failure only
            // prints to stderr.
            if (ReadSystemSection(project.projectFile).autoRun)
                WriteAutostartEntry(program, QFileInfo(program).completeBaseName());
            else
                RemoveAutostartEntry(program);
        } catch (const Error &e) {
            std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
        }
    }

    std::unique_ptr<SoundOutput> sound;
    if (testInterface) {
        sound = std::make_unique<VirtualSoundOutput>();
        // A movie opened for a snapshot's picture plays without sound.
        platform::SetWaveOutVolume({0, 0});
    }
    else
        sound = std::make_unique<QtSoundOutput>();
    // The test interface always uses seed 1, so random choices repeat from run to run.
    const quint32 seed = testInterface ? 1u : QRandomGenerator::global()->generate();
    CardStage stage(project, *sound, seed, pageFolder, testInterface, flashPictures);
    CardPlayer &player = stage.player();

    if (options.mode == Options::Snapshot) {
        stage.show();
        player.start();
        const qint64 target = qint64(options.seconds * 1000);
        // The clock advances in 40 ms steps, the last one shorter: a target of 100 ms gives 40, 40
        // and 20. A step that leaves the clock where it was ends the loop.
        while (player.now() < target) {
            const qint64 before = player.now();
            player.advanceBy(std::min(kTickMs, target - player.now()));
            if (player.now() == before)
                break;
        }
        // One refresh at the target moment, then events let the windows draw before any wait.
        stage.refresh();
        QCoreApplication::processEvents();
        if (stage.waitForMovie(kMovieStartMs))
            QCoreApplication::processEvents();
        if (stage.waitForFlash(kFlashStartMs))
            QCoreApplication::processEvents();
        // The page runs on its own real clock: it gets up to kPageRunMs of it after its first
        // picture (one of the snapshot's moment where that is shorter), so later moments show
        // later pictures. Without the engine nothing waits and the picture is fixed.
        if (stage.waitForPage(kPageStartMs))
            RunEventsFor(int(std::min<qint64>(target, kPageRunMs)));
        // The composed picture is saved as PNG; a write failure gives exit code 1.
        if (!stage.grabScreen().save(options.out, "PNG")) {
            std::fprintf(stderr, "Cannot write %s\n", options.out.toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }
    if (options.mode == Options::RunToEnd) {
        stage.show();
        player.start();
        // The loop stops at the card's end or after 24 hours of card time; events run each time
        // the clock lands on a whole second.
        while (!player.ended() && player.now() < kRunToEndLimitMs) {
            player.advanceBy(kTickMs);
            if (player.now() % 1000 == 0)
                QCoreApplication::processEvents();
        }
        if (!player.ended()) {
            std::fprintf(stderr, "The card did not end.\n");
            return 1;
        }
        stage.runEndActions(true);
        return 0;
    }

    player.onEnded = [&stage] {
        // After the current tick, so the box's own event loop does not run inside it.
        QTimer::singleShot(0, [&stage] { stage.runEndActions(false); });
    };
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer tick;
    // Each tick advances the player by the real time since the previous tick, so a late timer
    // catches up instead of slowing the card.
    QObject::connect(&tick, &QTimer::timeout, &app, [&] {
        const qint64 elapsed = clock.elapsed();
        player.advanceBy(elapsed - last);
        last = elapsed;
        stage.refresh();
    });
    // The player, clock and timer start together, so the first tick measures from the card's
    // start.
    const auto startCard = [&] {
        player.start();
        clock.start();
        tick.start(int(kTickMs));
    };
    stage.show();
    // With no music left to unpack, the card starts at once.
    if (!unpackMusic) {
        startCard();
        return app.exec();
    }
    // A music package that turns out damaged leaves a card without music.
    std::thread unpacking([&unpackMusic, &app, &startCard] {
        try {
            unpackMusic();
        } catch (const Error &e) {
            std::fprintf(stderr, "This card plays without its music: %s.\n",
                         e.text().toLocal8Bit().constData());
        } catch (const std::exception &e) {
            std::fprintf(stderr, "This card plays without its music: %s.\n", e.what());
        }
        // startCard is queued to the application's thread, where the Qt timer must be started; it
        // runs whether or not the music unpacked.
        QMetaObject::invokeMethod(&app, startCard, Qt::QueuedConnection);
    });
    const int code = app.exec();
    // The temporary folder goes only once nothing writes into it any more.
    unpacking.join();
    return code;
}

} // namespace ly::player

// The first played frame of a SWF against the web view's first page, in the same run (plain
// build with the web engine and the SWF player's files). Baseline: a new web view showing an
// empty page of one colour, from making the view until its picture shows that colour.
// Measured: a new Flash control with the real SWF player, from setMovie until the player
// reports its first shown frame (its report is read every 200 ms). The engine is started once
// before either is timed; the two alternate, and the medians are compared. "--cold page" and
// "--cold frame" time one of them alone in a process of its own, the engine's start included.
// The last line: page_ms=N first_frame_ms=N ratio=N

#include "platform/WebView.h"
#include "platform/widgets/FlashPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using ly::platform::FlashPlayer;

constexpr int kRounds = 7;
constexpr qint64 kGiveUpMs = 60000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Milliseconds until a new view shows the page's colour in its middle; -1 when it never does.
double EmptyPage(const QString &page)
{
    QWidget host;
    host.resize(320, 240);
    host.show();
    QElapsedTimer clock;
    clock.start();
    ly::platform::WebView *view = ly::platform::CreateWebView(&host);
    view->widget()->setGeometry(0, 0, 320, 240);
    view->widget()->show();
    view->showPage(page);
    while (clock.elapsed() < kGiveUpMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        const QImage shot = view->widget()->grab().toImage();
        if (!shot.isNull() && shot.pixel(shot.width() / 2, shot.height() / 2) == qRgb(0, 0xc0, 0))
            return double(clock.nsecsElapsed()) / 1e6;
    }
    return -1;
}

// Milliseconds until a new Flash control shows the first frame of the movie; -1 when never.
double FirstFrame(const QString &movie)
{
    FlashPlayer player;
    player.resize(320, 240);
    player.show();
    bool shown = false;
    QObject::connect(&player, &FlashPlayer::pictureShown, [&] { shown = true; });
    QElapsedTimer clock;
    clock.start();
    player.setMovie(movie);
    player.play();
    while (!shown && clock.elapsed() < kGiveUpMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return shown ? double(clock.nsecsElapsed()) / 1e6 : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    ly::platform::PrepareWebEngine();
    QApplication app(argc, argv);
#ifdef LYRABELL_WEBVIEW_MODULE
    ly::platform::UseWebEngine(QStringLiteral(LYRABELL_WEBVIEW_MODULE));
    FlashPlayer::OverridePlayerFilesDir(QStringLiteral(LYRABELL_PROGRAM_DIR)
                                        + "/flash/node_modules/@ruffle-rs/ruffle");
#endif
    if (!ly::platform::WebViewAvailable() || !FlashPlayer::PlayerFilesPresent()) {
        std::printf("not measured: this build has no web engine or no SWF player's files\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString page = dir.filePath("empty.htm");
    QFile f(page);
    f.open(QIODevice::WriteOnly);
    f.write("<!DOCTYPE html><html><body style=\"margin:0;background:#00c000\"></body></html>");
    f.close();
    const QString movie = QStringLiteral(LYRABELL_PROGRAM_DIR) + "/Flash/Samples/Twinkle.swf";

    // A cold start, as a program's first page or first Flash picture meets it: run by the
    // program itself in a process of its own ("--cold page" or "--cold frame").
    if (argc == 3 && qstrcmp(argv[1], "--cold") == 0) {
        const double ms = qstrcmp(argv[2], "page") == 0 ? EmptyPage(page) : FirstFrame(movie);
        std::printf("cold_ms=%.0f\n", ms);
        return ms < 0 ? 1 : 0;
    }

    // The engine's own start and the player's compiled code are paid once, outside the rounds.
    EmptyPage(page);
    FirstFrame(movie);
    std::vector<double> pages, frames;
    for (int i = 0; i < kRounds; ++i) {
        pages.push_back(EmptyPage(page));
        frames.push_back(FirstFrame(movie));
        std::printf("round %d: page %.0f ms, first frame %.0f ms\n", i + 1, pages.back(), frames.back());
    }
    if (std::count(pages.begin(), pages.end(), -1.0) || std::count(frames.begin(), frames.end(), -1.0)) {
        std::printf("not measured: a page or a frame was never shown\n");
        return 1;
    }
    const double pageMs = median(pages), frameMs = median(frames);
    std::printf("page_ms=%.0f first_frame_ms=%.0f ratio=%.2f\n", pageMs, frameMs, frameMs / pageMs);
    return 0;
}

// Flash thumbnail browser on a folder of 100 SWF files (550 × 400, 48 frames, 20 KB each),
// made here. Baseline: reading the 100 headers alone (ReadSwfHeader, the texts the tiles
// show). Measured: the browser from setting the folder until every tile stands with its
// header texts (the pictures may follow; here the still pictures). The browser's loader
// pauses 10 ms between tiles so that the window stays responsive; the pause is reported apart.
// The last line: headers_ms=N tiles_ms=N ratio=N ratio_without_pauses=N

#include "control/SwfHeader.h"
#include "control/widgets/LyFlashPanel.h"
#include "control/widgets/LyScrollboxFlash.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int FileCount = 100;
QStringList g_files;

QByteArray MakeSwf(int seed)
{
    // FWS, version 6, a 550 × 400 RECT (Nbits 15), 12 fps, 48 frames, then tag bytes.
    QByteArray out("FWS\x06", 4);
    QByteArray body = QByteArray::fromHex("7800055f00000fa000"); // RECT 0..11000, 0..8000 twips
    body += char(0);
    body += char(12);
    body += char(48);
    body += char(0);
    uint32_t noise = uint32_t(seed) * 2654435761u + 1;
    while (body.size() < 20 * 1024) {
        noise = noise * 1103515245 + 12345;
        body += char(noise >> 16);
    }
    const uint32_t length = uint32_t(8 + body.size());
    for (int i = 0; i < 4; ++i)
        out += char(length >> (8 * i) & 0xFF);
    return out + body;
}

void MakeFolder(const QString &folder)
{
    for (int i = 0; i < FileCount; ++i) {
        const QString path = QStringLiteral("%1/movie%2.swf").arg(folder).arg(i, 3, 10, QLatin1Char('0'));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(MakeSwf(i));
        g_files << path;
    }
}

void BM_ReadHeaders(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QString &file : std::as_const(g_files)) {
            ly::SwfHeaderInfo info;
            ly::ReadSwfHeader(file, info);
            benchmark::DoNotOptimize(info.pixel.size());
        }
    }
}
BENCHMARK(BM_ReadHeaders)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Milliseconds until every tile of the folder stands with its texts.
double RunBrowser(const QString &folder)
{
    TlyScrollboxFlash browser;
    browser.resize(520, 560);
    browser.show();
    QApplication::processEvents();
    bool finished = false;
    QObject::connect(&browser, &TlyScrollboxFlash::OnThumbProgress,
                     [&](int done, int total) { finished = done == total; });
    QElapsedTimer clock;
    clock.start();
    browser.setLyFlashPath(folder);
    while (!(finished && browser.StopFlag() && !browser.Loading()) && clock.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    for (int i = 0; i < browser.FileCount(); ++i) {
        if (browser.Tile(i)->texts().pixel != QLatin1String("550 X 400"))
            std::printf("tile %d lacks its texts\n", i);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lybench::InitializeInterleaved(argc, argv);
    QTemporaryDir dir;
    MakeFolder(dir.path());

    lybench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double headersMs = reporter.time("BM_ReadHeaders");
    RunBrowser(dir.path()); // warm: fonts, file cache
    const double tilesMs = RunBrowser(dir.path());
    const double pausesMs = 10.0 * FileCount;
    const double ratio = headersMs > 0 ? tilesMs / headersMs : 0;
    const double bare = headersMs > 0 ? std::max(0.0, tilesMs - pausesMs) / headersMs : 0;
    std::printf("%d headers alone: %.2f ms; all tiles with their texts: %.1f ms (%.1f ms of it the "
                "loader's 10 ms pauses)\n",
                FileCount, headersMs, tilesMs, pausesMs);
    std::printf("headers_ms=%.2f tiles_ms=%.1f ratio=%.1f ratio_without_pauses=%.1f\n", headersMs,
                tilesMs, ratio, bare);
    benchmark::Shutdown();
    return 0;
}

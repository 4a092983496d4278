/*
 * Tests for TlyScrollboxFlash, a grid of Flash tiles filled from a folder, and for the single
 * TLyFlashPanel tile. setLyFlashPath lists the folder's .swf files by name. A loader then builds
 * the tiles while OnThumbProgress reports (done, total). The fixture stores every report, and
 * waitUntilLoaded counts the load as finished once the last report's done equals FileCount.
 * Clicking a tile's picture emits OnlyFlashClick with the file's texts and colours that tile's
 * shadow as selected. Progress can also arrive as event type 9749, and a browser destroyed
 * mid-load leaves no loader thread behind.
 */
#include "support/Sandbox.h"
#include "support/SwfFixture.h"

#include "control/widgets/LyFlashPanel.h"
#include "control/widgets/LyScrollboxFlash.h"
#include "control/widgets/NewImage.h"
#include "control/widgets/NewPanel.h"
#include "shared/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

class FlashBrowserTest : public lytest::SandboxTest
{
protected:
    FlashBrowserTest()
    {
        browser->resize(400, 300);
        browser->show();
        // The browser is the context object, so the connection ends when a test destroys the
        // browser early, and the lambda never touches a dead browser.
        QObject::connect(browser.get(), &TlyScrollboxFlash::OnThumbProgress, browser.get(),
                         [this](int done, int total) { progress.push_back({done, total}); });
    }

    // Writes a minimal SWF with the given frame count into the sandbox and returns its path;
    // compressed picks the compressed form.
    QString swf(const QString &relative, uint16_t frames = 48, bool compressed = false)
    {
        lytest::SwfFields h;
        h.frames = frames;
        return sandbox.writeFile(relative, lytest::makeSwf(h, compressed));
    }

    bool waitUntilLoaded()
    {
        return QTest::qWaitFor(
            [&] {
                // All four must hold: the stop flag is set, no load is under way, at least one
                // report has come, and the last report counts every listed file.
                return browser->StopFlag() && !browser->Loading() && !progress.empty()
                       && progress.back().first == browser->FileCount();
            },
            60000);
    }

    // Held by a unique_ptr so that a test can destroy the browser before the fixture ends.
    std::unique_ptr<TlyScrollboxFlash> browser = std::make_unique<TlyScrollboxFlash>();
    std::vector<std::pair<int, int>> progress;
};

TEST_F(FlashBrowserTest, ListsSwfFilesOfEveryCaseAndNothingElse)
{
    swf("Movies/a.swf");
    swf("Movies/B.SWF", 12, true);
    sandbox.writeFile("Movies/fake.swf", "GIF89a not a movie at all");
    sandbox.writeFile("Movies/notes.txt", "text");
    QDir(sandbox.root()).mkpath("Movies/folder.swf");
    browser->setLyFlashPath(sandbox.root() + "Movies");
    // Three files are listed: a.swf, B.SWF despite its upper-case extension, and fake.swf, whose
    // content is no movie but whose name fits. notes.txt and the folder named folder.swf are left
    // out.
    ASSERT_EQ(browser->FileCount(), 3);
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(progress.back(), std::make_pair(3, 3));
    EXPECT_EQ(browser->CreatedCount(), 3);

    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << browser->Tile(i)->captionBar()->caption();
    // a.swf comes before B.SWF, which plain byte order would reverse.
    EXPECT_EQ(names, (QStringList{"a.swf", "B.SWF", "fake.swf"}));
    const ly::SwfHeaderInfo &b = browser->Tile(1)->texts();
    // These texts are read from the compressed file's header.
    EXPECT_EQ(b.pixel, "550 X 400");
    EXPECT_EQ(b.frameCount, "12");
    EXPECT_EQ(b.version, "6");
    // In the hint, the pixel text is followed by three spaces.
    EXPECT_TRUE(browser->Tile(1)->Hint().contains("]:550 X 400   \r\n")) << browser->Tile(1)->Hint().toStdString();
    // A file with a bad header still gets a tile, only with empty texts.
    EXPECT_TRUE(browser->Tile(2)->texts().version.isEmpty());
    // Grid: the second tile one cell to the right, 4 pixels up and left of its panel.
    EXPECT_EQ(browser->Shadow(1)->pos(), QPoint(129, 4));
    // The second cell starts 125 pixels to the right.
    EXPECT_EQ(browser->Tile(1)->pos(), QPoint(125, 0));
}

TEST_F(FlashBrowserTest, ClickReportsTheTileAndItsTextsAndHighlightsIt)
{
    const QString file = swf("Movies/clip.swf", 30);
    swf("Movies/other.swf");
    browser->setLyFlashPath(sandbox.root() + "Movies");
    ASSERT_TRUE(waitUntilLoaded());
    QSignalSpy clicked(browser.get(), &TlyScrollboxFlash::OnlyFlashClick);
    TNewImage *picture = browser->Tile(0)->picture();
    ASSERT_TRUE(picture->isVisible()) << "no still picture";
    QTest::mouseClick(picture, Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    // Only some argument positions are checked: 1 is the full path, 2 the name, 4 the type, 6 the
    // version, 7 the frames, 8 the rate and 9 the pixels.
    const QList<QVariant> args = clicked.first();
    EXPECT_EQ(args[1].toString(), QDir(sandbox.root()).absoluteFilePath("Movies/clip.swf"));
    EXPECT_EQ(args[2].toString(), "clip.swf");
    EXPECT_EQ(args[4].toString(), "Shockwave Flash Object");
    EXPECT_EQ(args[6].toString(), "6");
    EXPECT_EQ(args[7].toString(), "30");
    EXPECT_EQ(args[8].toString(), "12.0");
    EXPECT_EQ(args[9].toString(), "550 X 400");
    EXPECT_EQ(browser->Shadow(0)->palette().color(QPalette::Window), TlyThumbGrid::SELECTED_SHADOW_COLOR);
    EXPECT_EQ(browser->Shadow(1)->palette().color(QPalette::Window), TlyThumbGrid::SHADOW_COLOR);
    Q_UNUSED(file);
}

TEST_F(FlashBrowserTest, ProgressArrivesAsMessage9749)
{
    TlyThumbGrid::ProgressEvent message(QEvent::Type(9749), 2, 5);
    // sendEvent delivers at once, so the list holds exactly one report afterwards.
    QCoreApplication::sendEvent(browser.get(), &message);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress.back(), std::make_pair(2, 5));
}

TEST_F(FlashBrowserTest, SettingTheLoadingFolderAgainLoadsItWholeAndDestroyingWaitsForTheLoader)
{
    for (int i = 0; i < 30; ++i)
        swf(QStringLiteral("Many/m%1.swf").arg(i, 2, 10, QLatin1Char('0')));
    const QString folder = sandbox.root() + "Many";
    bool again = false;
    QObject::connect(browser.get(), &TlyScrollboxFlash::OnThumbProgress, browser.get(),
                     [&](int done, int) {
                         // When the third tile is reported, the folder is set again once; the flag
                         // keeps the new load's reports from setting it yet again.
                         if (done == 3 && !again) {
                             again = true;
                             browser->setLyFlashPath(folder); // the user clicks it again
                         }
                     });
    browser->setLyFlashPath(folder);
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_TRUE(again);
    // The restarted load still creates all 30 tiles, and the last tile takes clicks.
    EXPECT_EQ(browser->CreatedCount(), 30);
    QSignalSpy clicked(browser.get(), &TlyScrollboxFlash::OnlyFlashClick);
    QTest::mouseClick(browser->Tile(29)->picture(), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);

    // A browser destroyed while it loads stops its loader and waits for it.
    auto second = std::make_unique<TlyScrollboxFlash>();
    second->resize(400, 300);
    second->setLyFlashPath(folder);
    // Right after setLyFlashPath the loader is still busy, so the reset below destroys a browser
    // mid-load.
    EXPECT_TRUE(second->Loading());
    second.reset();
    browser.reset();
    // No loader thread is left once both browsers are gone.
    EXPECT_EQ(TlyThumbGrid::LoaderThreads(), 0);
}

TEST_F(FlashBrowserTest, TileTextsNeverCarryOverFromTheFileBefore)
{
    TLyFlashPanel tile;
    tile.setLyFlashFile(swf("Movies/good.swf"));
    EXPECT_EQ(tile.texts().version, "6");
    EXPECT_FALSE(tile.ErrorFlag());
    // A file with a .swf name but GIF content must not keep the good file's texts; only its name
    // is set.
    tile.setLyFlashFile(sandbox.writeFile("Movies/gif.swf", "GIF89a not a movie at all"));
    EXPECT_EQ(tile.texts().name, "gif.swf");
    EXPECT_TRUE(tile.texts().version.isEmpty());
    EXPECT_TRUE(tile.texts().pixel.isEmpty());
    EXPECT_TRUE(tile.texts().frameCount.isEmpty());
    tile.setLyFlashFile(QString());
    EXPECT_TRUE(tile.captionBar()->caption().isEmpty());
}

TEST_F(FlashBrowserTest, RightButtonOnATileIsAClick)
{
    TLyFlashPanel tile;
    tile.show();
    tile.setLyFlashFile(swf("Movies/good.swf"));
    QSignalSpy clicked(&tile, &TLyFlashPanel::OnFlashClick);
    // A right press and its release together make one click.
    QTest::mousePress(tile.captionBar(), Qt::RightButton);
    QTest::mouseRelease(tile.captionBar(), Qt::RightButton);
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace

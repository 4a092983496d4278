/*
 * Tests the Flash chooser window, TFrmLoadFlash, with GoogleTest and QTest. Each test gets a
 * fixture that writes two movies into a sandbox program folder, records a two-entry library
 * section in the config, and shows a chooser wired to a fake editor that records what Add hands
 * on. Helpers select a library entry and wait until the thumbnail browser has made a tile for
 * every file, click tiles by file name, and read back status-panel texts and button states. A
 * notice hook gathers messages into a global list that each SetUp clears. Cache tests point a
 * registry value at a sandbox folder and run the search through its button.
 */
#include "support/Modal.h"
#include "support/Sandbox.h"
#include "support/SwfFixture.h"
#include "support/SwfMovie.h"

#include "control/widgets/LyFlashPanel.h"
#include "control/widgets/LyFullPicture.h"
#include "control/widgets/LyScrollboxFlash.h"
#include "control/widgets/LyThumbTile.h"
#include "control/widgets/NewImage.h"
#include "control/widgets/LyTrackbar.h"
#include "editor/widgets/LoadFlashUnit.h"
#include "editor/widgets/PreviewFlashUnit.h"
#include "platform/Registry.h"
#include "platform/widgets/FlashPlayer.h"
#include "shared/Ini.h"
#include "shared/FileText.h"
#include "shared/Settings.h"
#include "shared/widgets/Notice.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

using lytest::readFile;

// Kind and text of every notice the hook receives, in order. It is global so the capture-free
// lambda in SetUp can reach it, and SetUp clears it so counts hold per test.
std::vector<std::pair<int, QString>> g_notices;

// One call to AddChosenFlash, field for field, so a test can compare exactly what the editor was
// given.
struct AddedFlash
{
    QString path, sizeText;
    int frameCount;
    QString rateText, pixelText;
};

// The Flash editor's side of the chooser: what it was handed.
class FakeFlashEditor : public ly::FlashChoiceTarget
{
public:
    // Appends each call in order; the tests check both the number of entries and their content.
    void AddChosenFlash(const QString &path, const QString &sizeText, int frameCount,
                        const QString &rateText, const QString &pixelText) override
    {
        added.push_back({path, sizeText, frameCount, rateText, pixelText});
    }
    std::vector<AddedFlash> added;
};

// Every test starts with the chooser shown on the two-entry library "DirFlashSet" and nothing
// chosen.
class LoadFlashTest : public lytest::SandboxTest
{
protected:
    // The hook is set first so that notices raised while the chooser loads are caught as well.
    void SetUp() override
    {
        g_notices.clear();
        ly::SetNoticeHook([](int kind, const QString &text) { g_notices.emplace_back(kind, text); });
        // 48 frames at rate 24: the tests expect "CountFrame:48", "24.0", "320 X 240" and "Flash
        // 6" for this file.
        square = sandbox.writeFile("Program/Flash/Movies/square.swf", lytest::swfMovingSquare(48, 24));
        lytest::SwfFields wide;
        wide.frames = 10;
        wide.version = 8;
        // The tests expect 10 frames, "Flash 8", "550 X 400" and rate "12.0" for this movie.
        wideMovie = sandbox.writeFile("Program/Flash/Movies/wide.swf", lytest::makeSwf(wide, true));
        // The second library entry needs a real folder with no files, so that opening it gives
        // "Sum Files Num:0".
        QDir().mkpath(sandbox.programDir() + "Flash/Empty");
        // Erasing first keeps entries from another run out of the section; Number must match the
        // two Path_/Name_ pairs written below.
        ly::EraseIniSection("DirFlashSet", ly::ConfigFile());
        ly::WriteConfig("DirFlashSet", "Number", "2");
        ly::WriteConfig("DirFlashSet", "Path_0", "\\Flash\\Movies");
        ly::WriteConfig("DirFlashSet", "Name_0", "Movies");
        ly::WriteConfig("DirFlashSet", "Path_1", "\\Flash\\Empty");
        ly::WriteConfig("DirFlashSet", "Name_1", "Nothing yet");
        // Set before show, so the tree lists exactly these two entries when the tests inspect it.
        chooser.setLibrarySection("DirFlashSet");
        chooser.show();
    }
    // Without this the hook would keep writing into g_notices after the fixture is gone.
    void TearDown() override { ly::SetNoticeHook(nullptr); }

    // Selecting a top-level item starts loading that folder into the browser; the wait makes tile
    // clicks afterwards reliable.
    void openEntry(int index)
    {
        chooser.TreeView1->setCurrentItem(chooser.TreeView1->topLevelItem(index));
        waitLoaded();
    }

    // Polls for up to 30 seconds until loading has stopped and every file has a tile, then runs
    // pending events so updates posted at the end have landed. EXPECT rather than ASSERT: a
    // timeout is reported but the test goes on.
    void waitLoaded()
    {
        TlyScrollboxFlash *browser = chooser.lyScrollboxFlash1;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return browser->StopFlag() && !browser->Loading()
                       && browser->CreatedCount() == browser->FileCount();
            },
            30000));
        QApplication::processEvents();
    }

    // Clicks the tile of the file and returns whether there was one.
    bool clickTile(const QString &fileName)
    {
        TlyScrollboxFlash *browser = chooser.lyScrollboxFlash1;
        // Matches on file name only, not the full path, and clicks the picture of the first
        // matching tile.
        for (int i = 0; i < browser->CreatedCount(); ++i) {
            if (QFileInfo(browser->Tile(i)->lyFlashFile()).fileName() == fileName) {
                QTest::mouseClick(browser->Tile(i)->picture(), Qt::LeftButton);
                return true;
            }
        }
        return false;
    }

    // Panel 0 holds the file count; the tests read 1 as size, 2 name, 3 pixels and rate, 5 frame
    // count, 6 Flash version, and only require 4 to be non-empty.
    QStringList panels() const
    {
        QStringList texts;
        for (const QLabel *panel : chooser.StatusPanels)
            texts << panel->text();
        return texts;
    }

    // Enabled states of Play, Pause, progress bar, full screen, Stop.
    std::vector<bool> buttons() const
    {
        return {chooser.BtnPlay->isEnabled(), chooser.BtnPause->isEnabled(),
                chooser.TrackBar1->isEnabled(), chooser.BtnFull->isEnabled(),
                chooser.BtnStop->isEnabled()};
    }

    void setCacheFolder(const QString &folder)
    {
        // The cache tests expect the chooser's cache location ("Location:" panel) to follow this
        // current-user value.
        ly::platform::WriteRegistryString(
            ly::platform::RegistryRoot::CurrentUser,
            "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Cache", folder);
    }

    // BitBtn1 starts the search; the wait allows 10 seconds, and processEvents delivers results
    // posted when it ends.
    void searchCache()
    {
        QTest::mouseClick(chooser.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !chooser.CacheSearching(); }, 10000));
        QApplication::processEvents();
    }

    // Names in display order, so sorting tests can compare the visible order directly.
    QStringList cacheNames() const
    {
        QStringList names;
        for (int i = 0; i < chooser.recordList->topLevelItemCount(); ++i)
            names << chooser.recordList->topLevelItem(i)->text(TFrmLoadFlash::NameColumn);
        return names;
    }

    QString square, wideMovie;
    // Declared before the chooser, so it is constructed first and destroyed after the chooser that
    // holds its address.
    FakeFlashEditor editor;
    TFrmLoadFlash chooser{nullptr, &editor};
};

// Nothing chosen: every control off.
const std::vector<bool> kAllOff{false, false, false, false, false};
// Playing: Play is off (it is hidden behind Pause), the rest on.
const std::vector<bool> kPlaying{false, true, true, true, true};
const std::vector<bool> kPaused{true, false, true, true, true};
// After Stop: Play and full screen stay on, while the progress bar and Stop go off.
const std::vector<bool> kStopped{true, false, false, true, false};

TEST_F(LoadFlashTest, ListsALibraryFolderAndShowsTheChosenFilesTexts)
{
    EXPECT_EQ(chooser.ClientArea()->size(), QSize(620, 520));
    EXPECT_EQ(chooser.PnlFlash->text(), "Preview");
    EXPECT_EQ(chooser.Notebook1->currentIndex(), 0);
    EXPECT_EQ(buttons(), kAllOff);
    ASSERT_EQ(chooser.TreeView1->topLevelItemCount(), 2);

    openEntry(0);
    EXPECT_EQ(chooser.Panel_R_Top->text(), "Location:" + sandbox.programDir() + "Flash/Movies");
    EXPECT_EQ(chooser.StatusPanels[0]->text(), "Sum Files Num:2");
    EXPECT_FALSE(chooser.Gauge1->isVisible());
    EXPECT_TRUE(chooser.BtnOpen->isEnabled());

    ASSERT_TRUE(clickTile("square.swf"));
    EXPECT_EQ(chooser.ChosenFile(), square);
    QStringList texts = panels();
    // Panel 4 is compared with itself because its text is not fixed here; only its being non-empty
    // is checked below.
    EXPECT_EQ(texts.mid(2), QStringList({"square.swf", "320 X 240 X 24.0", texts[4], "CountFrame:48",
                                         "Flash 6"}));
    EXPECT_EQ(texts[1], ly::DetailSizeText(uint32_t(QFileInfo(square).size())));
    EXPECT_FALSE(texts[4].isEmpty());
    // Each panel from 1 to 6 is sized to its text's width plus 20 pixels.
    for (int i = 1; i <= 6; ++i) {
        const QLabel *panel = chooser.StatusPanels[i];
        EXPECT_EQ(panel->width(), chooser.fontMetrics().horizontalAdvance(panel->text()) + 20);
    }
    EXPECT_EQ(chooser.PnlFlash->text(), QString());
    EXPECT_TRUE(chooser.Flash->isVisible());
    EXPECT_EQ(chooser.Flash->Movie(), square);
    EXPECT_TRUE(chooser.Flash->Playing());
    EXPECT_EQ(buttons(), kPlaying);
    EXPECT_TRUE(chooser.BtnPause->isVisible());
    EXPECT_FALSE(chooser.BtnPlay->isVisible());

    // A second file shows its own texts, none of the first.
    ASSERT_TRUE(clickTile("wide.swf"));
    texts = panels();
    EXPECT_EQ(texts[2], "wide.swf");
    EXPECT_EQ(texts[3], "550 X 400 X 12.0");
    EXPECT_EQ(texts[5], "CountFrame:10");
    EXPECT_EQ(texts[6], "Flash 8");
    EXPECT_EQ(chooser.ChosenTexts().frameCount(), 10);

    // The texts are read afresh: a file that is no movie any more shows none, not the old ones.
    QFile::remove(square);
    sandbox.writeFile("Program/Flash/Movies/square.swf", "not a movie");
    ASSERT_TRUE(clickTile("square.swf"));
    EXPECT_EQ(chooser.ChosenFile(), square);
    EXPECT_EQ(panels().mid(1), QStringList(6, QString()));
    EXPECT_EQ(chooser.ChosenTexts().frameCount(), 0);

    // The empty area ends the choice.
    QTest::mouseClick(chooser.lyScrollboxFlash1->widget(), Qt::LeftButton, {},
                      chooser.lyScrollboxFlash1->widget()->rect().bottomRight() - QPoint(5, 5));
    EXPECT_EQ(chooser.ChosenFile(), QString());
    EXPECT_EQ(chooser.PnlFlash->text(), "Preview");
    EXPECT_FALSE(chooser.Flash->isVisible());
    EXPECT_EQ(buttons(), kAllOff);
    EXPECT_TRUE(chooser.BtnPlay->isVisible());
    // Clearing the choice shrinks every detail panel to zero width.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(chooser.StatusPanels[i]->width(), 0);
}

TEST_F(LoadFlashTest, AnEmptyFolderShowsNoFilesAndLeavesNothingLoading)
{
    openEntry(0);
    ASSERT_TRUE(clickTile("square.swf"));
    // Reports thumbnail 1 of 3 to mimic a load still running, which disables Open.
    chooser.lyScrollboxFlash1ThumbProgress(1, 3); // a load in progress
    EXPECT_FALSE(chooser.BtnOpen->isEnabled());
    // No waitLoaded here: the state is checked right after switching to the empty entry, to show
    // that the pending load left nothing behind.
    chooser.TreeView1->setCurrentItem(chooser.TreeView1->topLevelItem(1));
    EXPECT_EQ(chooser.StatusPanels[0]->text(), "Sum Files Num:0");
    EXPECT_FALSE(chooser.Gauge1->isVisible());
    EXPECT_TRUE(chooser.BtnOpen->isEnabled());
    EXPECT_EQ(buttons(), kAllOff);
}

TEST_F(LoadFlashTest, PlayPauseStopAndFullScreenKeepTheirButtonsAndFrames)
{
    openEntry(0);
    ASSERT_TRUE(clickTile("square.swf"));
    // Waiting for frame 3 makes the pause fall mid-movie, so keeping the frame is a real check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return chooser.Flash->currentFrame() >= 3; }, 5000));
    // The progress bar's maximum becomes the movie's frame count, 48.
    EXPECT_TRUE(QTest::qWaitFor([&] { return chooser.TrackBar1->maximum() == 48; }, 2000));

    QTest::mouseClick(chooser.BtnPause, Qt::LeftButton);
    EXPECT_EQ(buttons(), kPaused);
    EXPECT_TRUE(chooser.Paused());
    EXPECT_FALSE(chooser.Flash->Playing());
    EXPECT_TRUE(chooser.BtnPlay->isVisible());
    const int pausedAt = chooser.Flash->currentFrame();

    // Full screen while paused: the preview plays the file, and afterwards the chooser is back
    // on the frame it left, still paused.
    QString shown;
    // Runs when the preview dialog shows: records its movie, then closes it so the modal call
    // returns.
    lytest::whenModalShows<TFrmPreviewFlash>([&](TFrmPreviewFlash *preview) {
        shown = preview->Flash->Movie();
        preview->Close1Click();
    });
    {
        // The guard lives only for the click that opens the modal preview.
        lytest::ModalGuard guard(&chooser);
        QTest::mouseClick(chooser.BtnFull, Qt::LeftButton);
    }
    EXPECT_EQ(shown, square);
    EXPECT_EQ(chooser.Flash->Movie(), square);
    EXPECT_EQ(chooser.Flash->currentFrame(), pausedAt);
    EXPECT_FALSE(chooser.Flash->Playing());
    EXPECT_EQ(buttons(), kPaused);

    QTest::mouseClick(chooser.BtnPlay, Qt::LeftButton);
    EXPECT_TRUE(chooser.Flash->Playing());
    EXPECT_GE(chooser.Flash->currentFrame(), pausedAt);
    EXPECT_EQ(buttons(), kPlaying);

    QTest::mouseClick(chooser.BtnStop, Qt::LeftButton);
    EXPECT_EQ(buttons(), kStopped);
    // A total of 0 frames shows that Stop unloads the movie rather than just rewinding.
    EXPECT_EQ(chooser.Flash->totalFrames(), 0) << "Stop unloads the movie";
    EXPECT_EQ(chooser.TrackBar1->value(), 0);

    // Pause, then Stop, then Play: the movie is loaded again, not resumed from nothing.
    QTest::mouseClick(chooser.BtnPlay, Qt::LeftButton);
    QTest::mouseClick(chooser.BtnPause, Qt::LeftButton);
    QTest::mouseClick(chooser.BtnStop, Qt::LeftButton);
    QTest::mouseClick(chooser.BtnPlay, Qt::LeftButton);
    EXPECT_EQ(chooser.Flash->totalFrames(), 48);
    EXPECT_TRUE(chooser.Flash->Playing());
}

TEST_F(LoadFlashTest, AddHandsASanitizedCopyAndLeavesTheUsersFileAsItWas)
{
    // Spaces, brackets and a hash in the name: each becomes '_', so "party [1] #2" turns into
    // "party__1___2".
    const QString mine = sandbox.writeFile("home/My Flash/party [1] #2.swf", lytest::swfMovingSquare(48, 24));
    const QByteArray bytes = readFile(mine);
    const QStringList before = QDir(sandbox.root() + "home/My Flash").entryList(QDir::Files);
    chooser.ShowFolder(sandbox.root() + "home/My Flash");
    waitLoaded();
    ASSERT_TRUE(clickTile("party [1] #2.swf"));
    // Read now because Add clears the choice and its panels.
    const QString sizeText = chooser.StatusPanels[1]->text();
    QTest::mouseClick(chooser.BtnOpen, Qt::LeftButton);

    ASSERT_EQ(editor.added.size(), 1u);
    const AddedFlash &added = editor.added[0];
    EXPECT_EQ(QFileInfo(added.path).fileName(), "party__1___2.swf");
    // The copy sits in another folder, holds the same bytes, and the user's folder keeps its
    // original file list.
    EXPECT_NE(QFileInfo(added.path).absolutePath(), QFileInfo(mine).absolutePath());
    EXPECT_EQ(readFile(added.path), bytes);
    EXPECT_EQ(added.sizeText, sizeText);
    EXPECT_EQ(added.frameCount, 48);
    EXPECT_EQ(added.rateText, "24.0");
    EXPECT_EQ(added.pixelText, "320 X 240");
    EXPECT_EQ(readFile(mine), bytes) << "the user's file changed";
    EXPECT_EQ(QDir(sandbox.root() + "home/My Flash").entryList(QDir::Files), before);
    EXPECT_TRUE(g_notices.empty());
    // The window stays open, nothing chosen.
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(chooser.ChosenFile(), QString());
    EXPECT_EQ(chooser.PnlFlash->text(), "Preview");

    // The pop-up item adds as well; a storable name goes as it is, with its own texts.
    openEntry(0);
    ASSERT_TRUE(clickTile("wide.swf"));
    chooser.Menu_AddFlash->trigger();
    ASSERT_EQ(editor.added.size(), 2u);
    // "wide.swf" needs no change, so the editor gets the library path itself, with no copy.
    EXPECT_EQ(editor.added[1].path, wideMovie);
    EXPECT_EQ(editor.added[1].frameCount, 10);
    EXPECT_EQ(editor.added[1].pixelText, "550 X 400");
    EXPECT_EQ(editor.added[1].rateText, "12.0");

    // Nothing chosen: nothing to add.
    QTest::mouseClick(chooser.BtnOpen, Qt::LeftButton);
    EXPECT_EQ(editor.added.size(), 2u);
}

TEST_F(LoadFlashTest, AFailedCopyIsReportedAndNothingIsHandedOn)
{
    const QString mine = sandbox.writeFile("home/Clips/old clip.swf", lytest::swfMovingSquare(12, 12));
    chooser.ShowFolder(sandbox.root() + "home/Clips");
    waitLoaded();
    ASSERT_TRUE(clickTile("old clip.swf"));
    // Removing the file after choosing makes the copy on Add fail.
    QFile::remove(mine); // gone before the user adds it
    QTest::mouseClick(chooser.BtnOpen, Qt::LeftButton);
    EXPECT_TRUE(editor.added.empty());
    ASSERT_EQ(g_notices.size(), 1u);
    // Exactly one error notice naming the file, nothing handed to the editor, and the choice
    // cleared.
    EXPECT_EQ(g_notices[0].first, ly::NoticeError);
    EXPECT_TRUE(g_notices[0].second.contains("old clip.swf"));
    EXPECT_EQ(chooser.ChosenFile(), QString());
}

TEST_F(LoadFlashTest, CacheSearchListsOnlySignedSwfFilesAndDeletesOnlyInsideTheCache)
{
    const QString cache = sandbox.root() + "Cache";
    setCacheFolder(cache);
    // Only movie.swf and link.swf are expected in the list: UPPER.SWF is left out despite being a
    // real movie, fake.swf lacks the movie signature, and page.htm is no .swf.
    const QString movie = sandbox.writeFile("Cache/a1/movie.swf", lytest::swfMovingSquare(48, 24));
    sandbox.writeFile("Cache/b2/UPPER.SWF", lytest::swfMovingSquare(4, 12));
    sandbox.writeFile("Cache/b2/fake.swf", "<html>not a movie</html>");
    sandbox.writeFile("Cache/b2/page.htm", "<html></html>");
    const QString keep = sandbox.writeFile("Mine/keep.swf", lytest::swfMovingSquare(4, 12));
    QDir().mkpath(cache + "/c3");
    // A symbolic link inside the cache to a file outside it, for the delete check below.
    ASSERT_TRUE(QFile::link(keep, cache + "/c3/link.swf"));

    // Choosing page 2 switches Notebook1 to its second page and shows the cache location.
    chooser.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(chooser.Notebook1->currentIndex(), 1);
    EXPECT_EQ(chooser.Panel_R_Top->text(), "Location:" + cache);
    searchCache();
    QStringList names = cacheNames();
    names.sort();
    EXPECT_EQ(names, QStringList({"link.swf", "movie.swf"}));
    const QTreeWidgetItem *row = chooser.recordList->findItems("movie.swf", Qt::MatchExactly).value(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(TFrmLoadFlash::SizeColumn), "1KB");
    EXPECT_EQ(row->text(TFrmLoadFlash::FileColumn), movie);
    // The row keeps the full path in a hidden column.
    EXPECT_TRUE(chooser.recordList->isColumnHidden(TFrmLoadFlash::FileColumn));

    // A row plays like a tile, with its texts.
    chooser.recordList->setCurrentItem(const_cast<QTreeWidgetItem *>(row));
    EXPECT_EQ(chooser.ChosenFile(), movie);
    EXPECT_EQ(chooser.StatusPanels[5]->text(), "CountFrame:48");
    EXPECT_EQ(buttons(), kPlaying);

    // Delete All asks first; No keeps everything.
    lytest::whenModalShows<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::No)->click(); });
    QTest::mouseClick(chooser.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(chooser.recordList->topLevelItemCount(), 2);
    EXPECT_TRUE(QFileInfo::exists(movie));

    QString question;
    lytest::whenModalShows<QMessageBox>([&](QMessageBox *box) {
        question = box->windowTitle();
        box->button(QMessageBox::Yes)->click();
    });
    QTest::mouseClick(chooser.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(question, "Information");
    EXPECT_EQ(chooser.recordList->topLevelItemCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(movie));
    // The link itself goes, but the file it points to outside the cache keeps its content.
    EXPECT_FALSE(QFileInfo(cache + "/c3/link.swf").isSymLink());
    EXPECT_EQ(readFile(keep), lytest::swfMovingSquare(4, 12)) << "a file outside the cache went";
    // An unlisted file stays: Delete All removes only listed rows.
    EXPECT_TRUE(QFileInfo::exists(cache + "/b2/UPPER.SWF"));
    EXPECT_EQ(chooser.ChosenFile(), QString());
}

TEST_F(LoadFlashTest, CacheRowsSortAsTextsAndDeleteTakesTheLastSelectedRow)
{
    const QString cache = sandbox.root() + "Cache";
    setCacheFolder(cache);
    // 10 KB and 9 KB: as texts "10KB" comes first.
    for (const auto &[name, kb] : {std::pair{"Beta.swf", 10}, std::pair{"alpha.swf", 9},
                                   std::pair{"gamma.swf", 2}}) {
        lytest::SwfFields h;
        // Files of 10, 9 and 2 KB, so size texts "10KB", "9KB" and "2KB" sort unlike their
        // numbers.
        sandbox.writeFile(QStringLiteral("Cache/x/") + name, lytest::makeSwf(h, false, kb * 1024));
    }
    chooser.PageControl1->setCurrentIndex(2);
    searchCache();
    ASSERT_EQ(chooser.recordList->topLevelItemCount(), 3);

    // One column click each: the order expected afterwards and that column's sort mark.
    const struct
    {
        int column;
        QStringList order;
        int mark;
    } clicks[] = {
        {0, {"alpha.swf", "Beta.swf", "gamma.swf"}, 1}, // no case
        {0, {"gamma.swf", "Beta.swf", "alpha.swf"}, 0},
        {1, {"Beta.swf", "gamma.swf", "alpha.swf"}, 1}, // "10KB" < "2KB" < "9KB"
        {1, {"alpha.swf", "gamma.swf", "Beta.swf"}, 0},
        {1, {"Beta.swf", "gamma.swf", "alpha.swf"}, 1},
    };
    // A second click on the same column reverses the order; the mark alternates between 1 and 0.
    for (const auto &click : clicks) {
        chooser.recordListColumnClick(click.column);
        EXPECT_EQ(cacheNames(), click.order) << "column " << click.column;
        EXPECT_EQ(chooser.SortMark(click.column), click.mark);
    }
    // After the clicks on column 1, column 0 no longer shows a mark.
    EXPECT_EQ(chooser.SortMark(0), -1);

    // Two rows selected: Delete takes the one nearest the end.
    chooser.recordList->topLevelItem(0)->setSelected(true);
    chooser.recordList->topLevelItem(1)->setSelected(true);
    QTest::mouseClick(chooser.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(cacheNames(), QStringList({"Beta.swf", "alpha.swf"}));
    EXPECT_FALSE(QFileInfo::exists(cache + "/x/gamma.swf"));
    EXPECT_TRUE(QFileInfo::exists(cache + "/x/Beta.swf"));
}

TEST_F(LoadFlashTest, TheCacheSearchRunsBesideTheWindowAndStopDoesNotSpoilTheNextOne)
{
    const QString cache = sandbox.root() + "Cache";
    setCacheFolder(cache);
    // 50 folders make the search last past the click that starts it.
    for (int i = 0; i < 50; ++i)
        sandbox.writeFile(QStringLiteral("Cache/d%1/m.swf").arg(i), lytest::swfMovingSquare(2, 12));
    chooser.PageControl1->setCurrentIndex(2);
    // The click returns while the search still runs: its end is reported through the event
    // loop, which has not run since.
    QTest::mouseClick(chooser.BitBtn1, Qt::LeftButton);
    // Still searching and Search disabled right after the click, as no events have run yet.
    EXPECT_TRUE(chooser.CacheSearching());
    EXPECT_FALSE(chooser.BitBtn1->isEnabled());
    // BitBtn2 stops the running search; the full search after it must still find all 50 files.
    QTest::mouseClick(chooser.BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chooser.CacheSearching(); }, 10000));
    EXPECT_TRUE(chooser.BitBtn1->isEnabled());
    searchCache();
    EXPECT_EQ(chooser.recordList->topLevelItemCount(), 50);
}

TEST_F(LoadFlashTest, ClosingWhileTheCacheSearchRunsEndsIt)
{
    setCacheFolder(sandbox.root() + "Cache");
    for (int i = 0; i < 20; ++i)
        sandbox.writeFile(QStringLiteral("Cache/d%1/m.swf").arg(i), lytest::swfMovingSquare(2, 12));
    // A separate window without parent or editor, so its destruction can be checked on its own.
    auto other = std::make_unique<TFrmLoadFlash>();
    other->show();
    other->PageControl1->setCurrentIndex(2);
    QTest::mouseClick(other->BitBtn1, Qt::LeftButton);
    // Cancel hides the window and returns Notebook1 to its first page while the search may still
    // run.
    QTest::mouseClick(other->BtnCancel, Qt::LeftButton);
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(other->Notebook1->currentIndex(), 0);
    // Destroying the window while it searches, then running events, must finish without anything
    // reaching the freed window.
    other.reset(); // waits for the search; nothing reaches the freed window
    QApplication::processEvents();
}

} // namespace

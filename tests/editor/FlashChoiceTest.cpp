/*
 * Tests for the editor's Flash choosing. TakeChosenFlash copies a file whose name cannot be stored
 * to a temporary file with a storable name, and leaves other files where they are. CopyChosenFlash
 * copies a chosen file into a project's Flash folder. FindCachedSwf and DeleteCachedSwf search and
 * clean a cache folder named in the registry. ReadChosenFlashTexts reads header texts, and
 * CachedSwfRow and CacheRowBefore build and order the cache list rows.
 */
#include "support/Sandbox.h"
#include "support/SwfFixture.h"

#include "editor/FlashChoice.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class FlashChoiceTest : public lytest::SandboxTest
{
protected:
    // Writes an uncompressed minimal SWF with the given frame count and returns its path.
    QString swf(const QString &relative, uint16_t frames = 48)
    {
        lytest::SwfFields h;
        h.frames = frames;
        return sandbox.writeFile(relative, lytest::makeSwf(h, false));
    }
};

TEST_F(FlashChoiceTest, AddNeverRenamesTheUsersFileAndAStorableNameGoesAsItIs)
{
    const QString odd = swf("Mine/my [best] #1.swf");
    const QByteArray bytes = lytest::readFile(odd);
    const ly::ChosenFlash chosen = ly::TakeChosenFlash(odd);
    ASSERT_TRUE(chosen.ok()) << chosen.error.toStdString();
    // Each of the five characters space, [, ], space and # becomes one underscore, so "my [best]
    // #1" turns into "my__best___1".
    EXPECT_EQ(QFileInfo(chosen.path).fileName(), "my__best___1.swf");
    EXPECT_TRUE(chosen.path.startsWith(sandbox.tempDir()));
    EXPECT_EQ(lytest::readFile(odd), bytes) << "the user's file changed";
    EXPECT_EQ(lytest::readFile(chosen.path), bytes);

    const QString plain = swf("Mine/plain.swf");
    // A name that can be stored is returned unchanged, with no copy made.
    EXPECT_EQ(ly::TakeChosenFlash(plain).path, plain);
    EXPECT_FALSE(ly::TakeChosenFlash(sandbox.root() + "Mine/gone.swf").ok());
}

TEST_F(FlashChoiceTest, EditorCopyIgnoresListedNamesKeepsFilesThereAndReportsFailures)
{
    QDir(sandbox.root()).mkpath("Project");
    const QString flash = sandbox.root() + "Project/Flash";
    const QString first = swf("Mine/clip.swf", 10);
    QString target, error;
    // Project exists but its Flash folder does not, and the copy still lands as Flash/clip.swf.
    EXPECT_EQ(ly::CopyChosenFlash(first, flash, {}, &target, &error), ly::FlashAddResult::Added);
    EXPECT_EQ(target, flash + "/clip.swf");
    EXPECT_EQ(lytest::readFile(target), lytest::readFile(first));

    // Another file of a listed name: ignored before anything is copied.
    const QString other = swf("Other/CLIP.swf", 99);
    // The listed "clip.swf" matches CLIP.swf despite the case, so nothing is copied and the first
    // copy stays.
    EXPECT_EQ(ly::CopyChosenFlash(other, flash, {"clip.swf"}, &target, &error),
              ly::FlashAddResult::AlreadyListed);
    EXPECT_EQ(lytest::readFile(flash + "/clip.swf"), lytest::readFile(first));

    // A copy that cannot be made is a failure, not an entry for a missing file.
    sandbox.writeFile("Blocked", "a file where the folder should be");
    // Blocked is a plain file, so no folder can be made there; the error text names the file.
    EXPECT_EQ(ly::CopyChosenFlash(first, sandbox.root() + "Blocked", {}, &target, &error),
              ly::FlashAddResult::Failed);
    EXPECT_TRUE(error.contains("clip.swf"));
    EXPECT_EQ(ly::CopyChosenFlash(sandbox.root() + "Mine/gone.swf", flash, {}, &target, &error),
              ly::FlashAddResult::Failed);
}

TEST_F(FlashChoiceTest, CacheSearchListsOnlyLowerCaseSwfWithASignature)
{
    const QString cache = sandbox.root() + "Cache";
    // Points the per-user cache folder setting at the sandbox, and CacheFolder then reads it back.
    ly::platform::WriteRegistryString(
        ly::platform::RegistryRoot::CurrentUser,
        "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Cache", cache);
    EXPECT_EQ(ly::CacheFolder(), cache);
    swf("Cache/a1/movie.swf");
    swf("Cache/b2/UPPER.SWF");
    sandbox.writeFile("Cache/b2/fake.swf", "<html>not a movie</html>");
    sandbox.writeFile("Cache/b2/page.htm", "<html></html>");
    QDir(sandbox.root()).mkpath("Cache/dir.swf");
    const QList<ly::CachedSwf> found = ly::FindCachedSwf(cache);
    // Only movie.swf qualifies: UPPER.SWF fails the lower-case rule and fake.swf fails the
    // signature. page.htm is not a .swf file, and dir.swf is a folder.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(QFileInfo(found[0].localFile).fileName(), "movie.swf");
    EXPECT_TRUE(found[0].url.startsWith("file:"));

    std::atomic<bool> stop{true};
    // A stop flag that is already set ends the search with nothing found, and an empty folder path
    // also finds nothing.
    EXPECT_TRUE(ly::FindCachedSwf(cache, &stop).isEmpty());
    EXPECT_TRUE(ly::FindCachedSwf(QString()).isEmpty());
}

TEST_F(FlashChoiceTest, DeletingTouchesOnlyFilesInsideTheCacheFolder)
{
    const QString cache = sandbox.root() + "Cache";
    const QString inside = swf("Cache/a1/movie.swf");
    const QString outside = swf("Mine/keep.swf");
    // A link inside the cache that points to a file outside it.
    ASSERT_TRUE(QFile::link(outside, cache + "/a1/link.swf"));
    EXPECT_FALSE(ly::DeleteCachedSwf(cache, outside));
    // A path that climbs out of the cache with ".." is refused as well.
    EXPECT_FALSE(ly::DeleteCachedSwf(cache, cache + "/../Mine/keep.swf"));
    EXPECT_TRUE(QFileInfo::exists(outside));
    // Deleting the link removes only the link; the file it points to remains.
    EXPECT_TRUE(ly::DeleteCachedSwf(cache, cache + "/a1/link.swf")); // the link goes
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(ly::DeleteCachedSwf(cache, inside));
    EXPECT_FALSE(QFileInfo::exists(inside));
    // Without a cache folder nothing is deleted.
    EXPECT_FALSE(ly::DeleteCachedSwf(QString(), outside));
}

TEST_F(FlashChoiceTest, ChosenTextsComeOnlyFromACompleteHeader)
{
    lytest::SwfFields h;
    h.frames = 30;
    h.version = 7;
    const QString good = sandbox.writeFile("m/good.swf", lytest::makeSwf(h, true));
    const ly::ChosenFlashTexts texts = ly::ReadChosenFlashTexts(good);
    EXPECT_TRUE(texts.ok);
    EXPECT_EQ(texts.file, good);
    EXPECT_EQ(texts.frameCount(), 30);
    EXPECT_EQ(texts.header.pixel, "550 X 400");
    EXPECT_EQ(texts.header.rate, "12.0");
    EXPECT_EQ(texts.header.version, "7");

    // Three broken inputs: the uncompressed file cut to 17 bytes, GIF content and an empty file.
    for (const QByteArray &bad : {lytest::makeSwf(h, false).left(17), QByteArray("GIF89a no movie"),
                                  QByteArray()}) {
        const ly::ChosenFlashTexts none = ly::ReadChosenFlashTexts(sandbox.writeFile("m/bad.swf", bad));
        EXPECT_FALSE(none.ok);
        EXPECT_EQ(none.frameCount(), 0);
        EXPECT_EQ(none.header.size, QString()) << "texts of a broken file are handed on";
    }
    EXPECT_FALSE(ly::ReadChosenFlashTexts(sandbox.root() + "m/missing.swf").ok);
}

TEST_F(FlashChoiceTest, CacheRowsShowSizeAndTheRecordedAccessTime)
{
    const QDateTime access(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC);
    const struct
    {
        qint64 size;
        const char *text;
    } sizes[] = {{0, "1KB"}, {1023, "1KB"}, {1536, "1KB"}, {10 * 1024, "10KB"}, {3 * 1024 * 1024 / 2, "1.5MB"}};
    for (const auto &c : sizes) {
        const QStringList row = ly::CachedSwfRow({"/c/a1/clip.swf", "file:///c/a1/clip.swf", c.size, access});
        EXPECT_EQ(row, QStringList({"clip.swf", c.text, "2024-03-05 07:09", "/c/a1/clip.swf",
                                    "file:///c/a1/clip.swf"}));
    }
    // Column 0 puts "alpha" before "Beta", which byte order would reverse.
    EXPECT_TRUE(ly::CacheRowBefore(0, {"alpha"}, {"Beta"}));
    // In column 1 the 10KB row comes before the 9KB row.
    EXPECT_TRUE(ly::CacheRowBefore(1, {"", "10KB"}, {"", "9KB"}));
    // Equal rows are not ordered before each other.
    EXPECT_FALSE(ly::CacheRowBefore(1, {"", "9KB"}, {"", "9KB"}));
}

} // namespace

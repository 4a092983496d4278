#include "card/Packer.h"
#include "platform/Registry.h"
#include "player/FlashPlayerFiles.h"
#include "support/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using ly::player::FindFlashPlayerFiles;
using ly::player::FlashPlayerFiles;
using ly::platform::RegistryRoot;

// The SWF player's files come from the card's Flash.ocx (with FlashOcxFlag), else from the
// Lyrabell installed for the user (the program the ".zpj" type opens with), else nowhere.
class FlashPlayerFilesTest : public lytest::SandboxTest
{
protected:
    QString project() const { return sandbox.root() + "Rose/"; }
    QString privateFolder() const { return sandbox.root() + "run/"; }

    // A Flash.ocx in the card's Flash folder holding the given files.
    void cardOcx(const QList<std::pair<QString, QByteArray>> &files)
    {
        for (const auto &[name, bytes] : files)
            sandbox.writeFile("ocx/Flash/" + name, bytes);
        QDir().mkpath(sandbox.root() + "ocx/Flash");
        ly::PackFolder(sandbox.root() + "ocx/Flash", 1);
        QDir().mkpath(project() + "Flash");
        QFile::remove(project() + "Flash/Flash.ocx");
        ASSERT_TRUE(QFile::rename(ly::PackagePathOf(sandbox.root() + "ocx/Flash"), project() + "Flash/Flash.ocx"));
    }

    // An installed Lyrabell in "Installed/", registered for ".zpj", with or without the player.
    QString install(bool withPlayer)
    {
        const QString program = sandbox.writeFile("Installed/lyrabell", "editor");
        if (withPlayer)
            sandbox.writeFile("Installed/" + ly::player::kProgramFlashPlayerFolder + "ruffle.js", "installed");
        ly::platform::WriteRegistryString(RegistryRoot::ClassesRoot, ".zpj", QString(), "zpjProject");
        ly::platform::WriteRegistryString(RegistryRoot::ClassesRoot, "zpjProject\\DefaultIcon", QString(),
                                          program + ",1");
        return QFileInfo(program).absolutePath() + "/" + ly::player::kProgramFlashPlayerFolder;
    }

    FlashPlayerFiles find(bool flag)
    {
        QDir().mkpath(privateFolder());
        QDir().mkpath(project());
        return FindFlashPlayerFiles(project(), flag, privateFolder());
    }
};

TEST_F(FlashPlayerFilesTest, TheCardsOwnPlayerComesFirstWhenItAsksForIt)
{
    cardOcx({{"ruffle.js", "from the card"}, {"core.ruffle.1.js", "core"}});
    const QString installed = install(true);
    const FlashPlayerFiles files = find(true);
    EXPECT_EQ(files.folder, privateFolder() + "flashplayer/");
    EXPECT_EQ(lytest::readFile(files.folder + "ruffle.js"), "from the card");
    EXPECT_TRUE(QFileInfo::exists(files.folder + "core.ruffle.1.js"));
    // Without the flag the card's copy is not used.
    EXPECT_EQ(find(false).folder, installed);
}

TEST_F(FlashPlayerFilesTest, ADamagedOrEmptyCardPlayerFallsBackToTheInstalledOne)
{
    sandbox.writeFile("Rose/Flash/Flash.ocx", "no package at all");
    const QString installed = install(true);
    FlashPlayerFiles files = find(true);
    EXPECT_EQ(files.folder, installed);

    cardOcx({{"readme.txt", "no player in here"}});
    files = find(true);
    EXPECT_EQ(files.folder, installed);
}

TEST_F(FlashPlayerFilesTest, WithoutAnyPlayerTheReasonIsGiven)
{
    FlashPlayerFiles files = find(true);
    EXPECT_TRUE(files.folder.isEmpty());
    EXPECT_TRUE(files.why.contains("no Flash.ocx")) << files.why.toStdString();
    EXPECT_TRUE(files.why.contains("no Lyrabell is installed")) << files.why.toStdString();

    // Files lying beside the card or in its Flash folder are never taken for the player.
    sandbox.writeFile("Rose/Flash/ruffle.js", "planted");
    sandbox.writeFile("Rose/" + ly::player::kProgramFlashPlayerFolder + "ruffle.js", "planted");
    install(false);
    files = find(false);
    EXPECT_TRUE(files.folder.isEmpty());
    EXPECT_TRUE(files.why.contains("has no SWF player")) << files.why.toStdString();
}

} // namespace

/*
 * Finds a folder that holds the SWF player's run-time files. It first tries unpacking the card's
 * own Flash.ocx into a private folder, then looks in the program folder that the registry's .zpj
 * file type points to. A folder counts only when it holds ruffle.js. Each source that fails adds a
 * reason, and when none succeeds the reasons, joined by semicolons, come back in why with an empty
 * folder.
 */
#include "player/FlashPlayerFiles.h"

#include "player/CardSource.h"
#include "player/FlashShow.h"
#include "platform/Registry.h"
#include "shared/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace ly::player {

namespace {

bool holdsPlayer(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder + QStringLiteral("ruffle.js")).isFile();
}

} // namespace

QString InstalledProgramDir()
{
    using platform::RegistryRoot;
    // The default value of .zpj under the classes root names the file type; that type's
    // DefaultIcon value is read next.
    const QString type = platform::ReadRegistryString(RegistryRoot::ClassesRoot, QStringLiteral(".zpj"), QString());
    if (type.isEmpty())
        return QString();
    // The icon value is the program's path, "," and the icon's index.
    QString program = platform::ReadRegistryString(RegistryRoot::ClassesRoot, type + QStringLiteral("\\DefaultIcon"),
                                                   QString());
    // Cutting at the last comma removes the icon index; a path with no comma is kept whole.
    const qsizetype comma = program.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        program.truncate(comma);
    const QFileInfo info(program);
    // Only an absolute path to an existing file is accepted.
    if (program.isEmpty() || !info.isAbsolute() || !info.isFile())
        return QString();
    return AddTrailingBackslash(info.absolutePath());
}

FlashPlayerFiles FindFlashPlayerFiles(const QString &projectFolder, bool flashOcxFlag,
                                      const QString &privateFolder)
{
    FlashPlayerFiles found;
    QStringList reasons;
    if (flashOcxFlag) {
        const QString ocx = CardFolderFile(projectFolder + QStringLiteral("Flash/"), QStringLiteral("Flash.ocx"));
        if (ocx.isEmpty()) {
            reasons << QStringLiteral("the card carries no Flash.ocx");
        } else if (privateFolder.isEmpty()) {
            reasons << QStringLiteral("the card's Flash.ocx has no folder to be unpacked in");
        } else {
            const QString folder = privateFolder + QStringLiteral("flashplayer/");
            try {
                // Any earlier unpacked copy is removed first, so files left from another card
                // cannot make holdsPlayer succeed.
                QDir(folder).removeRecursively();
                UnpackFlashPlayerFiles(ocx, folder);
                if (holdsPlayer(folder)) {
                    found.folder = folder;
                    return found;
                }
                reasons << QStringLiteral("the card's Flash.ocx holds no SWF player");
            } catch (const Error &e) {
                reasons << QStringLiteral("the card's Flash.ocx is damaged (%1)").arg(e.text());
            }
        }
    }
    const QString installed = InstalledProgramDir();
    if (installed.isEmpty()) {
        reasons << QStringLiteral("no Lyrabell is installed");
    } else if (holdsPlayer(installed + kProgramFlashPlayerFolder)) {
        found.folder = installed + kProgramFlashPlayerFolder;
        return found;
    } else {
        reasons << QStringLiteral("the installed Lyrabell in %1 has no SWF player").arg(installed);
    }
    found.why = reasons.join(QStringLiteral("; "));
    return found;
}

} // namespace ly::player

/*
 * Adds a chosen SWF file to the Flash folder. A name already listed, in any letter case, is
 * refused as AlreadyListed. An unlisted file of that name whose bytes differ from the chosen file
 * is overwritten in place. Every other case is left to CopyChosenFlash.
 */
#include "editor/SwfFiles.h"

#include "editor/FlashChoice.h"
#include "shared/FileHelpers.h"
#include "shared/Paths.h"

#include <QFileInfo>

namespace ly {

FlashAddResult AddSwfToFolder(const QString &chosen, const QString &flashFolder,
                              const QStringList &listedNames, QString *target, QString *error)
{
    const QString name = QFileInfo(chosen).fileName();
    if (listedNames.contains(name, Qt::CaseInsensitive))
        return FlashAddResult::AlreadyListed;
    const QFileInfo stale(AddTrailingBackslash(flashFolder) + name);
    const QFileInfo from(chosen);
    if (stale.isFile() && from.isFile() && stale.canonicalFilePath() != from.canonicalFilePath()
        && !SameFileContent(chosen, stale.filePath())) {
        // *target is set before the copy, so it names the destination even when Failed is
        // returned.
        if (target)
            *target = stale.filePath();
        if (CopyFileReplacing(chosen, stale.filePath()))
            return FlashAddResult::Added;
        if (error)
            *error = QStringLiteral("Cannot copy the Flash file \"%1\" to \"%2\".").arg(chosen, stale.filePath());
        return FlashAddResult::Failed;
    }
    return CopyChosenFlash(chosen, flashFolder, listedNames, target, error);
}

} // namespace ly

/*
 * Turns a chosen picture into a file the editor can store. A picture whose name is already
 * storable is used in place. One in a library folder inside the program folder is taken in its
 * renamed form. Any other is copied under the sanitized name into a fresh temp folder that is
 * kept. AddPictureToFolder copies into a given folder instead, and reuses a file of that name
 * already there when it is the same file, matches by SameFileContent or is listed.
 */
#include "editor/PictureChoice.h"

#include "shared/FileHelpers.h"
#include "shared/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ly {

namespace {

QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A missing folder gives an empty string, which isBelow treats as containing nothing. The
    // trailing separator keeps /lib2 from counting as inside /lib.
    return canonical.isEmpty() ? QString() : AddTrailingBackslash(canonical);
}

bool isBelow(const QString &path, const QString &folder)
{
    return !folder.isEmpty() && path.startsWith(folder);
}

// The file lies in a library folder that is part of the program folder.
bool inProgramLibrary(const QString &file, const QStringList &libraryFolders)
{
    const QString program = canonicalFolder(ProgramDir());
    const QString where = canonicalFolder(QFileInfo(file).absolutePath());
    for (const QString &folder : libraryFolders) {
        const QString library = canonicalFolder(folder);
        // The library must lie inside the program folder and the file inside the library, both
        // after links are resolved.
        if (isBelow(library, program) && isBelow(where, library))
            return true;
    }
    return false;
}

QString copyFailed(const QString &file, const QString &target)
{
    return QStringLiteral("Cannot copy the picture \"%1\" to \"%2\".").arg(file, target);
}

} // namespace

ChosenPicture TakeOnePicture(const QString &file, const QStringList &libraryFolders)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return {{}, QStringLiteral("The picture \"%1\" does not exist.").arg(file)};
    const QString name = SanitizedFileName(info.fileName());
    if (name == info.fileName())
        return {file, {}};
    if (inProgramLibrary(file, libraryFolders)) {
        const QString renamed = SanitizeFileName(file);
        // The renamed library file is used only when it exists and nothing is left under the old
        // name; otherwise the picture falls through to a temp copy.
        if (QFileInfo(renamed).isFile() && !QFileInfo::exists(file))
            return {renamed, {}};
    }
    const QString target = CopyIntoTempFolder(file, name, QStringLiteral("picture"));
    if (target.isEmpty())
        return {{}, copyFailed(file, TempDir())};
    return {target, {}};
}

QString CopyIntoTempFolder(const QString &file, const QString &name, const QString &prefix)
{
    // Each call gets its own folder, since QTemporaryDir replaces XXXXXX with random characters,
    // so copies with equal names never collide.
    QTemporaryDir folder(TempDir() + prefix + QStringLiteral("-XXXXXX"));
    if (!folder.isValid())
        return {};
    const QString target = AddTrailingBackslash(folder.path()) + name;
    // A failed copy returns with auto-remove still on, so the temp folder is deleted when folder
    // goes out of scope.
    if (!CopyFileReplacing(file, target))
        return {};
    // The copy lives on for the editor that takes it.
    folder.setAutoRemove(false);
    return target;
}

ChosenPicture AddPictureToFolder(const QString &file, const QString &targetFolder,
                                 const std::function<bool(const QString &)> &isListed)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return {{}, QStringLiteral("The picture \"%1\" does not exist.").arg(file)};
    EnsureDir(targetFolder);
    const QString name = SanitizedFileName(info.fileName());
    const QString target = AddTrailingBackslash(targetFolder) + name;
    const QFileInfo targetInfo(target);
    if (targetInfo.exists()) {
        // An existing file is reused without copying when it is the chosen file itself, when
        // SameFileContent reports the two equal, or when isListed accepts the name. Any other file
        // of that name is overwritten.
        if (targetInfo.canonicalFilePath() == info.canonicalFilePath()
            || SameFileContent(file, target) || (isListed && isListed(name)))
            return {target, {}};
    }
    if (!CopyFileReplacing(file, target))
        return {{}, copyFailed(file, target)};
    return {target, {}};
}

} // namespace ly

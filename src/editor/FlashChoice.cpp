/*
 * Handles Flash files for the chooser and the editor. A chosen file is taken as it is or as a temp
 * copy under a storable name, copied into the editor's folder, and its header texts are read. SWF
 * files in the cache folder that the registry names can be searched, listed, sorted and deleted.
 * Entries from FindCachedSwf become list rows through CachedSwfRow, and CacheSortState with
 * CacheRowBefore orders those rows.
 */
#include "editor/FlashChoice.h"

#include "editor/PictureChoice.h"
#include "platform/Registry.h"
#include "shared/FileHelpers.h"
#include "shared/FileText.h"
#include "shared/Paths.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cstdint>

namespace ly {

ChosenFlash TakeChosenFlash(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return {{}, QStringLiteral("The Flash file \"%1\" does not exist.").arg(file)};
    // Only the name is compared: when SanitizedFileName leaves it unchanged, the absolute path of
    // the user's file is returned.
    const QString name = SanitizedFileName(info.fileName());
    if (name == info.fileName())
        return {info.absoluteFilePath(), {}};
    const QString copy = CopyIntoTempFolder(file, name, QStringLiteral("flash"));
    if (copy.isEmpty())
        return {{}, QStringLiteral("Cannot copy the Flash file \"%1\" to \"%2\".").arg(file, TempDir())};
    return {copy, {}};
}

FlashAddResult CopyChosenFlash(const QString &chosen, const QString &flashFolder,
                               const QStringList &listedNames, QString *target, QString *error)
{
    const QString name = QFileInfo(chosen).fileName();
    // Checked before the folder is created or anything is copied, so an already listed name ends
    // here without touching the disk.
    if (listedNames.contains(name, Qt::CaseInsensitive))
        return FlashAddResult::AlreadyListed;
    EnsureDir(flashFolder);
    const QString to = AddTrailingBackslash(flashFolder) + name;
    // target is filled in even when the copy then fails.
    if (target)
        *target = to;
    // A file of that name already in the folder (nothing lists it) is kept and used.
    const bool present = QFileInfo(to).isFile();
    // A copy is made only when no file of that name is there; a chosen file that is gone by now
    // also ends as Failed.
    if (!present && (!QFileInfo(chosen).isFile() || !CopyFileIfAbsent(chosen, to))) {
        if (error)
            *error = QStringLiteral("Cannot copy the Flash file \"%1\" to \"%2\".").arg(chosen, to);
        return FlashAddResult::Failed;
    }
    return FlashAddResult::Added;
}

ChosenFlashTexts ReadChosenFlashTexts(const QString &file)
{
    ChosenFlashTexts texts;
    texts.file = file;
    SwfHeaderInfo header;
    ReadSwfHeader(file, header);
    // A file that is no SWF at all leaves the header texts empty without setting the flag.
    texts.ok = !header.error && !header.version.isEmpty() && !header.frameCount.isEmpty();
    if (texts.ok)
        texts.header = header;
    return texts;
}

QString CacheFolder()
{
    // FindCachedSwf finds nothing in the empty folder an absent value gives.
    return platform::ReadRegistryString(
        platform::RegistryRoot::CurrentUser,
        QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
        QStringLiteral("Cache"));
}

QList<CachedSwf> FindCachedSwf(const QString &folder, const std::atomic<bool> *stop)
{
    QList<CachedSwf> found;
    if (folder.isEmpty())
        return found;
    // Hidden and system files are searched too, in every subfolder.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The stop flag is checked once per entry, so another thread can end a long search between
        // two files.
        if (stop && stop->load())
            break;
        const QFileInfo info(it.next());
        if (!info.fileName().endsWith(QLatin1String(".swf"), Qt::CaseSensitive))
            continue;
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue; // an entry that cannot be fetched is skipped
        // Only the first three bytes are read: "FWS" marks an uncompressed SWF and "CWS" a
        // zlib-compressed one. A file shorter than three bytes fails the test.
        const QByteArray signature = f.read(3);
        if (signature != "FWS" && signature != "CWS")
            continue;
        found.append({info.absoluteFilePath(),
                      QUrl::fromLocalFile(info.absoluteFilePath()).toString(),
                      info.size(), info.lastRead().toUTC()});
    }
    return found;
}

bool DeleteCachedSwf(const QString &cacheFolder, const QString &localFile)
{
    const QString root = QFileInfo(cacheFolder).canonicalFilePath();
    const QFileInfo file(localFile);
    // The folder the file lies in, resolved; the file itself may be a link, which goes, not
    // what it points to.
    const QString where = QFileInfo(file.absolutePath()).canonicalFilePath();
    // A cache folder that does not exist has an empty canonical path, which refuses the delete.
    // The '/' after root keeps a sibling such as /cache2 from passing as inside /cache.
    if (root.isEmpty() || where.isEmpty()
        || !(where == root || where.startsWith(root + QLatin1Char('/'))))
        return false;
    const QString path = where + QLatin1Char('/') + file.fileName();
    // A file that is already gone counts as deleted, so a second delete still reports true.
    return QFile::remove(path) || !QFileInfo::exists(path);
}

QStringList CachedSwfRow(const CachedSwf &entry)
{
    // The size is clamped to the range 0 to UINT32_MAX for SizeTextOf, so a negative size or one
    // of 4 GB or more does not wrap.
    const uint32_t bytes = uint32_t(std::min<qint64>(std::max<qint64>(entry.size, 0), UINT32_MAX));
    // "hh:ss" (hour and second) is the list's own form.
    return {QFileInfo(entry.localFile).fileName(), SizeTextOf(bytes),
            entry.lastAccess.toUTC().toString(QStringLiteral("yyyy-MM-dd hh:ss")), entry.localFile,
            entry.url};
}

bool CacheSortState::Click(int column)
{
    bool descending = false;
    // A click on the column sorted last turns its order. Example: clicks on column 2, 2, 2 return
    // false, true, false, and a click on column 3 after them returns false.
    if (column == m_last)
        descending = m_mark == kAscendingMark;
    m_last = column;
    m_mark = descending ? kDescendingMark : kAscendingMark;
    return descending;
}

bool CacheRowBefore(int column, const QStringList &a, const QStringList &b)
{
    // A column past a row's end reads as an empty text and sorts first.
    const QString x = a.value(column), y = b.value(column);
    return column == 0 ? x.compare(y, Qt::CaseInsensitive) < 0 : x < y;
}

} // namespace ly

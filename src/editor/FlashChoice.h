#pragma once

#include "control/SwfHeader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

// What the Flash chooser does with files: the chosen SWF handed to the editor, and the
// browser-cache stand-in (a cache folder searched for SWF files).
namespace ly {

struct ChosenFlash
{
    QString path;  // the file to add; empty on failure
    QString error; // why it failed, naming the file

    bool ok() const { return !path.isEmpty(); }
};

// The chooser's Add: a file whose name is storable is handed on as it is; otherwise a copy
// under the storable name (SanitizedFileName) in a private temp folder. The user's own file
// is never renamed.
ChosenFlash TakeChosenFlash(const QString &file);

enum class FlashAddResult { Added, AlreadyListed, Failed };

// The editor's add step for a chosen file: a name that `listedNames` (the SWF list, compared
// without regard to case) already holds is ignored before anything is copied, so a listed SWF
// is never replaced; otherwise the file is copied to flashFolder + its bare name unless a file
// of that name is there already (copies never overwrite). A failed copy is Failed with the
// reason in *error, and nothing is to be listed.
FlashAddResult CopyChosenFlash(const QString &chosen, const QString &flashFolder,
                               const QStringList &listedNames, QString *target, QString *error);

// Where the Flash chooser hands each file the user adds, while it stays open: the Flash
// editor. The texts are the chooser's header texts of that file (size, frame count, frame
// rate, pixel size).
class FlashChoiceTarget
{
public:
    virtual ~FlashChoiceTarget() = default;
    virtual void AddChosenFlash(const QString &path, const QString &sizeText, int frameCount,
                                const QString &rateText, const QString &pixelText) = 0;
};

// The header texts of the file the chooser shows, read afresh from the file each time it is
// chosen (a file replaced on disk, or another file of the same name elsewhere, never shows
// the texts of an earlier one). `ok` only for a complete SWF header; otherwise every text is
// empty.
struct ChosenFlashTexts
{
    QString file; // full path the texts belong to
    SwfHeaderInfo header;
    bool ok = false;

    int frameCount() const { return ok ? header.frameCount.toInt() : 0; }
};
ChosenFlashTexts ReadChosenFlashTexts(const QString &file);

// One cached SWF file.
struct CachedSwf
{
    QString localFile; // full path of the cache file
    QString url;       // the entry's source address: the file's URL in the cache folder
    qint64 size = 0;
    QDateTime lastAccess; // UTC
};

// The cache folder: the registry value "Cache" under the user's shell folders; empty when
// absent.
QString CacheFolder();

// The cache's SWF files below folder (all levels): names whose extension is exactly ".swf"
// (case included), and only files that begin with a SWF signature ("FWS" or "CWS"). Stops
// after the entry in progress once *stop is set.
QList<CachedSwf> FindCachedSwf(const QString &folder, const std::atomic<bool> *stop = nullptr);

// Deletes a cached file, only when it lies inside the cache folder (after resolving links and
// ".."); true when it is gone.
bool DeleteCachedSwf(const QString &cacheFolder, const QString &localFile);

// A row of the chooser's cache list: file name, size text ("1KB" below 1024 bytes, else
// kilobytes or megabytes to one decimal), last access as recorded (UTC) "yyyy-MM-dd hh:ss",
// the local file, the source address.
QStringList CachedSwfRow(const CachedSwf &entry);

// The cache list's column sorting: a click on another column sorts it ascending (mark 1);
// a click on the column sorted last turns its order (mark 1 descending with mark 0, mark 0
// ascending with mark 1). No column is sorted at first.
class CacheSortState
{
public:
    static constexpr int kDescendingMark = 0;
    static constexpr int kAscendingMark = 1;
    static constexpr int kNoMark = -1;

    // A header click: true when the column is to be sorted descending.
    bool Click(int column);
    int Mark(int column) const { return column == m_last ? m_mark : kNoMark; }
    int LastColumn() const { return m_last; }

private:
    int m_last = -1;
    int m_mark = kNoMark;
};

// The cache list's order of two rows by a column: the file names without regard to case for
// column 0, the texts as they are for the others (so "10KB" comes before "9KB").
bool CacheRowBefore(int column, const QStringList &a, const QStringList &b);

} // namespace ly

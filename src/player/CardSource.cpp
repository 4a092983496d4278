/*
 * Locates and unpacks a card appended to the player's own ELF program, or finds a preview project
 * beside it. ElfImageSize measures where the program image ends. UnpackCard reads the entry table
 * behind that point, requires the entries to start exactly there and to end with one project file,
 * and plans each known entry into a target folder while summing what it would write. Only after
 * that sum passes UnpackLimit are plain entries copied and packages inflated through staged files,
 * and any Error met on the way is rethrown as DamagedCardError. The standalone package unpackers
 * reuse the same member checks and the same bound.
 */
#include "player/CardSource.h"

#include "card/CardFile.h"
#include "card/Package.h"
#include "card/StagedFile.h"
#include "shared/CodePage.h"
#include "shared/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtEndian>

#include <algorithm>

namespace ly::player {

namespace {

constexpr qint64 kMiB = 1024 * 1024;
// A last entry larger than this is refused as not being a project file.
constexpr qint64 kMaxProjectFileSize = 16 * kMiB;
// A Preview.qrj larger than this is reported as missing rather than read.
constexpr qint64 kMaxPreviewListSize = 4096;

// Reads a little-endian T at offset. A negative offset, or one whose T would reach past the
// buffer, gives 0 instead of reading out of range, so a short header yields zero fields here
// rather than failing.
template <typename T>
T field(const QByteArray &bytes, qint64 offset)
{
    if (offset < 0 || offset + qint64(sizeof(T)) > bytes.size())
        return T(0);
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// The folder a package kind unpacks into, below the project folder; empty for other kinds.
QString packageFolder(const QString &kind)
{
    // The id must equal one of these names exactly, letter case included, and the folder returned
    // is the id itself.
    for (const QString &folder : {QStringLiteral("Music"), QStringLiteral("Picture"),
                                  QStringLiteral("Res"), QStringLiteral("Flash"),
                                  QStringLiteral("PicBox")})
        if (kind == folder)
            return folder;
    return QString();
}

// Where one package member's stored bytes lie in the card file; the first 8 of those bytes hold
// the length it inflates to.
struct Member
{
    QString name;
    qint64 offset = 0;
    qint64 size = 0;
};

// One entry as UnpackCard means to write it. The whole plan is built and bounded before any file
// is written.
struct Planned
{
    card::Entry entry;
    QString target;          // folder below the project folder ("" for the project folder)
    // True for the media kinds, whose members are inflated; false means the entry's bytes are
    // copied as they stand.
    bool package = false;
    QList<Member> members;   // of a package, in index order
};

// Raises DamagedCardError with why; the unpacking failures below all pass through here, so callers
// catch one error type.
[[noreturn]] void damaged(const QString &why)
{
    throw DamagedCardError(why);
}

// The members of the package entry, each checked to lie inside it; adds what they inflate
// to (the length each member declares) to total.
QList<Member> packageMembers(QFile &file, const card::Entry &entry, qint64 &total)
{
    QList<Member> members;
    try {
        const package::Index index =
            package::readIndex(file, entry.offset, entry.offset + entry.size);
        // Members sit back to back just before the index. Walking the index lines from last to
        // first, each member therefore ends where the next one begins, and the first end is the
        // index's own start.
        qint64 end = index.indexStart;
        members.resize(index.lines.size());
        for (qsizetype k = index.lines.size() - 1; k >= 0; --k) {
            Member &m = members[k];
            m.name = package::memberFileName(index.lines.at(k));
            m.size = package::memberSize(index.lines.at(k));
            // A member must hold at least its 8-byte length and must not reach below the entry's
            // start. For example, with the entry at 1000 and end at 1300, a last member of 200
            // bytes lands at 1100, while one of 400 bytes is refused.
            if (m.size < 8 || m.size > end - entry.offset)
                throw Error(QStringLiteral("a member lies outside its package"));
            end -= m.size;
            m.offset = end;
            char length[8];
            if (!file.seek(m.offset) || file.read(length, 8) != 8)
                throw Error(QStringLiteral("a member cannot be read"));
            // The declared inflated length, not the stored size, is what counts toward the unpack
            // bound.
            const qint64 declared = qFromLittleEndian<qint64>(length);
            if (declared < 0 || declared > kPackageSizeLimit)
                throw Error(QStringLiteral("a member declares an impossible size"));
            total += declared;
        }
    } catch (const Error &e) {
        // Any Error from reading the index or the members becomes a single DamagedCardError that
        // names the package.
        damaged(QStringLiteral("the package \"%1\" is damaged: %2").arg(entry.fileName, e.text()));
    }
    return members;
}

// Copies size bytes from offset into target, in chunks of at most 1 MiB, through a StagedFile. A
// short read throws before commit is reached.
void copyEntry(QFile &file, qint64 offset, qint64 size, const QString &target)
{
    StagedFile out(target);
    out.open();
    if (!file.seek(offset))
        throw Error(QStringLiteral("cannot read the card"));
    QByteArray buffer;
    for (qint64 left = size; left > 0;) {
        buffer.resize(qsizetype(std::min(left, kMiB)));
        if (file.read(buffer.data(), buffer.size()) != buffer.size())
            throw Error(QStringLiteral("cannot read the card"));
        out.writeAll(buffer);
        left -= buffer.size();
    }
    out.commit();
}

// Each member is written to target followed by its name, so target must already end with a
// separator.
void inflateMembers(QFile &file, const QList<Member> &members, const QString &target)
{
    // In index order, so of two members of one name the later wins.
    for (const Member &m : members) {
        if (!file.seek(m.offset))
            throw Error(QStringLiteral("cannot read the package"));
        StagedFile out(target + m.name);
        out.open();
        package::inflateMember(file, m.size, out);
        out.commit();
    }
}

} // namespace

// The result is the farthest file byte the image describes: the larger of the 64-byte header, both
// header tables, and each segment's and section's file extent. Any bytes past that point belong to
// the card.
qint64 ElfImageSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = file.read(64);
    // 64-bit little-endian ELF, the programs this player is built as.
    if (header.size() < 64 || !header.startsWith("\x7f" "ELF") || header.at(4) != 2
        || header.at(5) != 1)
        return -1;
    // These are e_phoff, e_shoff, and the entry size and count of each header table, read at their
    // ELF64 offsets.
    const qint64 phoff = field<quint64>(header, 0x20);
    const qint64 shoff = field<quint64>(header, 0x28);
    const qint64 phentsize = field<quint16>(header, 0x36);
    const qint64 phnum = field<quint16>(header, 0x38);
    const qint64 shentsize = field<quint16>(header, 0x3A);
    const qint64 shnum = field<quint16>(header, 0x3C);
    const qint64 size = file.size();
    // An offset of 2^63 or more reads as negative here, and such offsets, like offsets past the
    // file, mean this is not the image.
    if (phoff < 0 || shoff < 0 || phoff > size || shoff > size)
        return -1;
    // For example, phoff 64 with 9 entries of 56 bytes ends the program header table at 568.
    qint64 end = std::max<qint64>({64, phoff + phnum * phentsize, shoff + shnum * shentsize});
    if (end > size)
        return -1;
    if (!file.seek(phoff))
        return -1;
    const QByteArray programHeaders = file.read(phnum * phentsize);
    // Adds p_offset (0x08) and p_filesz (0x20). When entries are smaller than an ELF64 program
    // header (0x38), no segment is read at all.
    for (qint64 i = 0; i < phnum && phentsize >= 0x38; ++i) {
        const qint64 at = i * phentsize;
        end = std::max<qint64>(end, qint64(field<quint64>(programHeaders, at + 0x08))
                                        + qint64(field<quint64>(programHeaders, at + 0x20)));
    }
    if (!file.seek(shoff))
        return -1;
    const QByteArray sectionHeaders = file.read(shnum * shentsize);
    constexpr quint32 kNoBits = 8;
    // Adds sh_offset (0x18) and sh_size (0x20). NOBITS sections take no file bytes, so they are
    // skipped, and entries shorter than 0x40 bytes are not read.
    for (qint64 i = 0; i < shnum && shentsize >= 0x40; ++i) {
        const qint64 at = i * shentsize;
        if (field<quint32>(sectionHeaders, at + 0x04) == kNoBits)
            continue;
        end = std::max<qint64>(end, qint64(field<quint64>(sectionHeaders, at + 0x18))
                                        + qint64(field<quint64>(sectionHeaders, at + 0x20)));
    }
    return end <= size ? end : -1;
}

qint64 UnpackLimit(qint64 cardSize, const QString &destination)
{
    // For example, a 10 MiB card gives 160 MiB, a 1 MiB card is raised to 64 MiB, and a 1 GiB card
    // is capped at 4096 MiB.
    qint64 limit = std::clamp<qint64>(cardSize * 16, 64 * kMiB, 4096 * kMiB);
    const QStorageInfo storage(destination);
    // When the destination's free space is known, 64 MiB of it is held back; with 100 MiB free,
    // the limit becomes 36 MiB.
    if (storage.isValid() && storage.bytesAvailable() >= 0)
        limit = std::min(limit, storage.bytesAvailable() - 64 * kMiB);
    return limit;
}

CardProject UnpackCard(const QString &program, const QString &folder,
                       std::function<void()> *deferredMusic)
{
    const qint64 image = ElfImageSize(program);
    QFile file(program);
    if (image < 0 || !file.open(QIODevice::ReadOnly))
        damaged(QStringLiteral("the program file cannot be read as a card"));
    // A file exactly as long as its image has nothing appended. That is the plain stub, which is
    // reported apart from damage.
    if (file.size() == image)
        throw NoCardError(QStringLiteral("there is no card behind the player"));

    QList<card::Entry> entries;
    try {
        entries = card::readEntries(program);
    } catch (const Error &e) {
        damaged(QStringLiteral("its entry table is damaged (%1)").arg(e.text()));
    }
    // The first entry must begin right at the image's end, so no bytes lie unaccounted for between
    // the program and the card.
    if (entries.isEmpty() || entries.first().offset != image)
        damaged(QStringLiteral("its entries do not follow the player"));
    const card::Entry &last = entries.last();
    // The final entry must have the id zpj and a .zpj name in any letter case, and be at most 16
    // MiB.
    if (last.id != QLatin1String("zpj") || !last.fileName.endsWith(QLatin1String(".zpj"), Qt::CaseInsensitive)
        || last.size > kMaxProjectFileSize)
        damaged(QStringLiteral("its last entry is not a project file"));

    QList<Planned> plan;
    QStringList kindsSeen;
    qint64 total = 0;
    for (const card::Entry &entry : entries) {
        Planned p{entry, QString(), false, {}};
        const QString folderName = packageFolder(entry.id);
        // Each media kind, and BlkTmp, may appear only once; a second entry of the same kind is
        // refused.
        if (!folderName.isEmpty() || entry.id == QLatin1String("BlkTmp")) {
            if (kindsSeen.contains(entry.id))
                damaged(QStringLiteral("it holds two entries of the kind \"%1\"").arg(entry.id));
            kindsSeen.append(entry.id);
        }
        if (!folderName.isEmpty()) {
            p.target = folderName;
            p.package = true;
            // Package members are checked here, during planning, so a damaged package stops the
            // unpack before any file is written; their inflated lengths are added to total.
            p.members = packageMembers(file, entry, total);
        } else if (entry.id == QLatin1String("BlkTmp") || entry.id == QLatin1String("Movie")) {
            p.target = entry.id;
            total += entry.size;
        } else if (entry.id == QLatin1String("zpj")) {
            // This compares addresses, so only the entry already checked as the last may carry
            // zpj; an earlier zpj entry means two project files.
            if (&entry != &last)
                damaged(QStringLiteral("it holds more than one project file"));
            total += entry.size;
        } else {
            continue; // a kind this player does not know has nothing it needs
        }
        plan.append(p);
    }
    // The bound is taken from the size of the whole program file, stub included, and from the
    // destination folder's free space.
    if (total > UnpackLimit(file.size(), folder))
        damaged(QStringLiteral("it would unpack to more than this computer can take"));

    const QString project = AddTrailingBackslash(folder) + QStringLiteral("project/");
    try {
        if (!QDir().mkpath(project))
            throw Error(QStringLiteral("cannot create the folder \"%1\"").arg(project));
        for (const Planned &p : plan) {
            const QString target = p.target.isEmpty() ? project : project + p.target + QLatin1Char('/');
            EnsureDir(target);
            if (!p.package) {
                copyEntry(file, p.entry.offset, p.entry.size, target + p.entry.fileName);
                continue;
            }
            // The lambda copies the program path, the member list and the target, and opens its
            // own QFile. It therefore shares no read position with file and needs nothing from
            // this call once it returns.
            if (deferredMusic && p.target == QLatin1String("Music")) {
                // Checked with the rest; inflated later from a file of its own, so that it may
                // run on another thread.
                *deferredMusic = [program, members = p.members, target] {
                    QFile card(program);
                    if (!card.open(QIODevice::ReadOnly))
                        damaged(QStringLiteral("the program file cannot be read as a card"));
                    try {
                        inflateMembers(card, members, target);
                    } catch (const Error &e) {
                        damaged(e.text());
                    }
                };
                continue;
            }
            inflateMembers(file, p.members, target);
        }
    } catch (const DamagedCardError &) {
        throw;
    } catch (const Error &e) {
        damaged(e.text());
    }
    return {project + last.fileName, project, false};
}

namespace {

// A resource package of the card unpacked on its own, checked and bounded as the card's
// packages are; what names it in the errors.
void unpackPackage(const QString &package, const QString &destination, const QString &what)
{
    QFile file(package);
    if (!file.open(QIODevice::ReadOnly))
        damaged(QStringLiteral("%1 \"%2\" cannot be read").arg(what, package));
    // The whole file is treated as a single entry from offset 0, so the member walk and checks of
    // packageMembers apply unchanged; packageMembers does not read the id.
    const card::Entry whole{QStringLiteral("BlkTmp"), QFileInfo(package).fileName(), 0, file.size()};
    qint64 total = 0;
    const QList<Member> members = packageMembers(file, whole, total);
    // The bound here comes from the package file's own size.
    if (total > UnpackLimit(file.size(), destination))
        damaged(QStringLiteral("%1 would unpack to more than this computer can take").arg(what));
    try {
        QDir().mkpath(destination);
        inflateMembers(file, members, AddTrailingBackslash(destination));
    } catch (const Error &e) {
        damaged(e.text());
    }
}

} // namespace

void UnpackBackgroundPage(const QString &package, const QString &destination)
{
    unpackPackage(package, destination, QStringLiteral("the background animation"));
}

void UnpackFlashPlayerFiles(const QString &package, const QString &destination)
{
    unpackPackage(package, destination, QStringLiteral("the Flash player of the card"));
}

bool IsPreviewProgram(const QString &program)
{
    return QFileInfo(program).fileName().compare(QLatin1String("Preview.exe"), Qt::CaseInsensitive)
           == 0;
}

CardProject PreviewProject(const QString &program)
{
    const QString folder = AddTrailingBackslash(QFileInfo(program).absolutePath());
    QString list;
    // The folder is scanned so that Preview.qrj matches in any letter case; if several case
    // variants exist, the last one listed is used.
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        if (name.compare(QLatin1String("Preview.qrj"), Qt::CaseInsensitive) == 0)
            list = folder + name;
    QFile file(list);
    if (list.isEmpty() || file.size() > kMaxPreviewListSize || !file.open(QIODevice::ReadOnly))
        damaged(QStringLiteral("the preview list \"Preview.qrj\" is missing"));
    // The list is decoded through the code page, and only its first line, trimmed, is used.
    const QStringList lines = package::splitLines(codepage::toUnicode(file.readAll()));
    const QString name = lines.isEmpty() ? QString() : lines.first().trimmed();
    // The name must be bare, end in .zpj and be an existing file in the same folder.
    if (!package::isBareFileName(name) || !name.endsWith(QLatin1String(".zpj"), Qt::CaseInsensitive)
        || !QFileInfo(folder + name).isFile())
        damaged(QStringLiteral("\"Preview.qrj\" does not name a project file of its folder"));
    return {folder + name, folder, true};
}

} // namespace ly::player

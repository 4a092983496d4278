/*
 * Reads the fixed start of a SWF file: the signature, the version byte, the bit-packed frame RECT,
 * the 8.8 frame rate and the frame count. For "FWS" these come straight from the file bytes; for
 * "CWS" they come from an inflated prefix of the zlib body. ReadSwfHeader fills the file-system
 * texts, then hands the open device to ReadSwfHeaderFrom, which turns the fields into texts and
 * maps any thrown ly::Error to the error flag. ReadSwfStage reads the same fields as numbers and
 * walks the tag records up to the first ShowFrame. SwfHint formats a filled SwfHeaderInfo into the
 * labelled tile hint.
 */
#include "control/SwfHeader.h"

#include "shared/Error.h"
#include "shared/FileText.h"
#include "shared/Ini.h"
#include "shared/Settings.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <zlib.h>

namespace ly {

namespace {

// The header after the signature, version and file length: a RECT of at most
// ceil((5 + 4 × 31) / 8) = 17 bytes, then the rate (2 bytes) and the frame count (2 bytes).
constexpr qsizetype kRectOffset = 8;
// 17 RECT bytes plus 2 rate and 2 count bytes: how many bytes follow the 8-byte prefix in the
// first read, and how many are inflated for "CWS".
constexpr qsizetype kMaxBodyBytes = 17 + 4;
constexpr qint64 kInflateChunk = 4096;

// One error for every field that lies past the data; ReadSwfHeaderFrom catches it and sets the
// error flag.
Error tooShort()
{
    return Error(QStringLiteral("The SWF header is cut short"));
}

// Inflates the start of the zlib stream that begins with `first` and continues on the
// device, until `want` bytes are out or the stream ends; fewer bytes when it ends early or
// the file is cut short. Throws for a damaged stream.
QByteArray inflatePrefix(QByteArray first, QIODevice &device, qsizetype want)
{
    // Zero-initialised so zalloc, zfree and opaque are null, which makes inflateInit use zlib's
    // default allocator.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw Error(QStringLiteral("Cannot start inflating the SWF body"));
    // Calls inflateEnd on every way out, throws included, so the zlib state is freed once
    // inflateInit has succeeded.
    struct End
    {
        z_stream *zs;
        ~End() { inflateEnd(zs); }
    } end{&zs};

    // out is sized to want up front and avail_out counts down as inflate writes, so the loop stops
    // once exactly want bytes are out.
    QByteArray out(want, '\0');
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(want);
    // first holds bytes already read past the prefix (ReadSwfHeaderFrom); when it is empty
    // (ReadSwfStage) the first pass reads a chunk from the device.
    QByteArray in = std::move(first);
    zs.next_in = reinterpret_cast<Bytef *>(in.data());
    zs.avail_in = uInt(in.size());
    while (zs.avail_out > 0) {
        if (zs.avail_in == 0) {
            in = device.read(kInflateChunk);
            if (in.isEmpty())
                break; // the file ends inside the stream
            zs.next_in = reinterpret_cast<Bytef *>(in.data());
            zs.avail_in = uInt(in.size());
        }
        const int rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_STREAM_END)
            break;
        // Z_BUF_ERROR with no input left only means inflate could make no progress; the loop then
        // reads more or stops at end of file. Any other code throws.
        if (rc != Z_OK && !(rc == Z_BUF_ERROR && zs.avail_in == 0)) {
            throw Error(QStringLiteral("The compressed SWF body is damaged (%1)")
                            .arg(QLatin1String(zs.msg ? zs.msg : "zlib error")));
        }
    }
    // Trims to what was produced: with want 21 and a stream that ends after 15 bytes, avail_out is
    // 6 and out keeps 15 bytes; callers then throw where a field lies past them.
    out.resize(want - qsizetype(zs.avail_out));
    return out;
}

} // namespace

// Shifts in one bit at a time, most significant first. Example: the byte 0x78 (0111 1000) with
// start 0 and count 5 gives 01111 = 15. A count of 0 returns 0.
uint32_t ReadBits(QByteArrayView data, int64_t start, int count)
{
    if (start < 0 || count < 0 || count > 32 || start + count > int64_t(data.size()) * 8)
        throw tooShort();
    uint32_t value = 0;
    for (int64_t bit = start; bit < start + count; ++bit) {
        const auto byte = uint8_t(data[qsizetype(bit / 8)]);
        value = value << 1 | uint32_t(byte >> (7 - bit % 8) & 1);
    }
    return value;
}

void ReadSwfHeaderFrom(QIODevice &device, SwfHeaderInfo &info)
{
    try {
        // One read of 29 bytes: the 8-byte prefix plus the 21 bytes the RECT, rate and count can
        // need; for "CWS" only the prefix is uncompressed.
        const QByteArray head = device.read(kRectOffset + kMaxBodyBytes);
        if (head.size() < 3)
            throw tooShort();
        const bool compressed = head.startsWith("CWS");
        // Another signature returns before any header text or the flag changes.
        if (!compressed && !head.startsWith("FWS"))
            return;
        if (head.size() < 4)
            throw tooShort();
        info.version = QString::number(uint8_t(head[3]));

        // For "CWS" the bytes already read past offset 8 start the zlib stream, and inflatePrefix
        // continues it from the device.
        const QByteArray body = compressed
                                    ? inflatePrefix(head.mid(kRectOffset), device, kMaxBodyBytes)
                                    : head.mid(kRectOffset);
        if (body.isEmpty())
            throw tooShort();
        // The top five bits of the RECT give nbits, and Xmin, Xmax, Ymin and Ymax follow with
        // nbits each. With nbits 15, Xmax starts at bit 20, Ymax at bit 50, and rectBytes = (5 +
        // 60 + 7) / 8 = 9.
        const int nbits = uint8_t(body[0]) >> 3;
        const qsizetype rectBytes = (5 + 4 * nbits + 7) / 8;
        const uint32_t xmax = ReadBits(body, 5 + nbits, nbits);
        const uint32_t ymax = ReadBits(body, 5 + 3 * nbits, nbits);
        // Twips to pixels: an Xmax of 11000 shows as 550.
        info.pixel =
            QString::number(xmax / 20) + QStringLiteral(" X ") + QString::number(ymax / 20);

        if (body.size() < rectBytes + 2)
            throw tooShort();
        // The rate is 8.8 little-endian, so the integer byte comes second: the bytes 0x00 0x0C
        // give "12.0". The fraction byte is shown as its raw value.
        info.rate = QString::number(uint8_t(body[rectBytes + 1])) + u'.'
                    + QString::number(uint8_t(body[rectBytes]));

        if (body.size() < rectBytes + 4)
            throw tooShort();
        // Frame count, 16-bit little-endian: the bytes 0x2C 0x01 give 300.
        info.frameCount = QString::number(uint8_t(body[rectBytes + 2])
                                          | uint8_t(body[rectBytes + 3]) << 8);
        // Cleared only after every field was read; each earlier failure leaves the texts set so
        // far.
        info.error = false;
    } catch (const Error &) {
        info.error = true;
    }
}

void ReadSwfHeader(const QString &file, SwfHeaderInfo &info)
{
    const QFileInfo fileInfo(file);
    info.name = fileInfo.fileName();
    QFile f(file);
    // Unbuffered: only the bytes the header needs are read from the disk.
    if (!fileInfo.isFile() || !f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        info.error = true;
        return;
    }
    // Only the low 32 bits of the file size reach DetailSizeText.
    info.size = DetailSizeText(uint32_t(quint64(f.size()) & 0xFFFFFFFFu));
    info.type = QStringLiteral("Shockwave Flash Object");
    info.date = SwfDateText(fileInfo.lastModified());
    // The name, size, type and date set above stay even when the header read then fails.
    ReadSwfHeaderFrom(f, info);
}

// Fills a local SwfStage and copies it out only on success, so stage is unchanged whenever false
// is returned.
bool ReadSwfStage(const QString &file, SwfStage &stage)
{
    // The tags that matter (FileAttributes, SetBackgroundColor) come before the first
    // ShowFrame, near the start; a movie with more in front of them keeps the white default.
    constexpr qsizetype kScanBytes = 64 * 1024;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    try {
        // Only the prefix is read here, so for "CWS" the file position is at the start of the zlib
        // stream for inflatePrefix.
        const QByteArray head = f.read(kRectOffset);
        if (head.size() < kRectOffset || !(head.startsWith("FWS") || head.startsWith("CWS")))
            return false;
        const QByteArray body = head.startsWith("CWS")
                                    ? inflatePrefix(QByteArray(), f, kScanBytes)
                                    : f.read(kScanBytes);
        if (body.isEmpty())
            return false;
        SwfStage read;
        read.version = uint8_t(head[3]);
        const int nbits = uint8_t(body[0]) >> 3;
        const qsizetype rectBytes = (5 + 4 * nbits + 7) / 8;
        read.width = int(ReadBits(body, 5 + nbits, nbits) / 20);
        read.height = int(ReadBits(body, 5 + 3 * nbits, nbits) / 20);
        if (body.size() < rectBytes + 4)
            return false;
        const auto byte = [&](qsizetype i) { return uint8_t(body[i]); };
        // As a number, the 8.8 rate is exact: the bytes 0x80 0x18 give 24 + 128 / 256 = 24.5.
        read.frameRate = byte(rectBytes + 1) + byte(rectBytes) / 256.0;
        read.frameCount = byte(rectBytes + 2) | byte(rectBytes + 3) << 8;
        // Each tag header is a little-endian 16-bit value: the top 10 bits are the code and the
        // low 6 bits the length. Example: 0x43 0x02 gives 0x0243, which is code 9 with length 3. A
        // length of 0x3F means a 32-bit length follows.
        for (qsizetype at = rectBytes + 4; at + 2 <= body.size();) {
            const int code = (byte(at) | byte(at + 1) << 8) >> 6;
            qsizetype length = byte(at) & 0x3F;
            at += 2;
            if (length == 0x3F) {
                if (at + 4 > body.size())
                    break;
                length = qsizetype(byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16
                                   | uint32_t(byte(at + 3)) << 24);
                at += 4;
            }
            // Stopping here keeps the background and ActionScript flag found so far, so a
            // cut-short movie still returns true.
            if (code == 0 || code == 1 || length < 0 || at + length > body.size())
                break; // End, ShowFrame, or a tag past what was read
            if (code == 69 && length >= 1) // FileAttributes
                read.actionScript3 = byte(at) & 0x08;
            if (code == 9 && length >= 3) // SetBackgroundColor
                read.background = uint32_t(byte(at)) << 16 | byte(at + 1) << 8 | byte(at + 2);
            at += length;
        }
        stage = read;
        return true;
    } catch (const Error &) {
        // A RECT that runs past the data and a damaged stream both land here.
        return false;
    }
}

QString SwfDateText(const QDateTime &lastWrite)
{
    // Converts to UTC and then adds a fixed eight hours, so the text does not depend on the
    // machine's time zone.
    return lastWrite.toUTC().addSecs(8 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString SwfHint(const SwfHeaderInfo &info)
{
    const QString config = ConfigFile();
    const auto line = [&](const char *key, const QString &text) -> QString {
        const QString name = QLatin1String(key);
        // The key doubles as the default label, so a missing entry shows as "[FileType]:".
        return u'[' + ini::read(config, QStringLiteral("Control"), name, name)
               + QStringLiteral("]:") + text;
    };
    const QString gap = QStringLiteral("   ");
    // The empty first entry makes the joined text start with CR LF, which is the hint's empty
    // first line.
    QStringList lines{QString(), line("FileType", info.type + gap)};
    if (!info.version.isEmpty())
        lines << line("FileServion", QStringLiteral("Flash ") + info.version + gap);
    if (!info.pixel.isEmpty())
        lines << line("FilePix", info.pixel + gap);
    lines << line("FileSize", info.size + gap);
    if (!info.rate.isEmpty())
        lines << line("FileRate", info.rate + gap);
    if (!info.frameCount.isEmpty())
        lines << line("FileCountFrame", info.frameCount + gap);
    lines << line("FileDate", info.date + gap) << line("FileName", info.name);
    // A trailing CR LF ends the last line too.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace ly

/*
 * Builds media files for tests, either in memory or on disk. makeSolidMovie assembles an AVI from
 * RIFF chunks and makeWave writes a WAVE file with its RIFF framing laid out by hand; both use
 * little-endian fields. makeMidi writes a one-track MIDI file whose header fields are big-endian.
 * writeMediaSet puts the generated wave and MIDI files in a folder beside copies of the committed
 * fixtures, and throws std::runtime_error if any write or copy fails. haveSoundDevices reports
 * whether both default audio devices exist.
 */
#include "MediaFixtures.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>

#include <cmath>
#include <stdexcept>

namespace lytest {

namespace {

// Appends the low `bytes` bytes of v, least significant first; e.g. put(out, 0x1234, 2) appends
// 0x34 then 0x12, and any higher bytes are dropped.
void put(QByteArray &out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// The same bytes in the opposite order, most significant first, as the MIDI header fields need.
void putBig(QByteArray &out, uint32_t v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

void writeTo(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A file that cannot be opened and a short write both throw, so no test runs on a partial
    // fixture.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a media fixture");
}

} // namespace

namespace {

// A RIFF chunk: id, little-endian size, data, and the pad byte of an odd size.
QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray out(id, 4);
    put(out, uint32_t(data.size()), 4);
    out.append(data);
    // The size field holds the unpadded length; the pad byte is counted only by the enclosing
    // chunk's size.
    if (data.size() % 2)
        out.append('\0');
    return out;
}

QByteArray list(const char *type, const QByteArray &data)
{
    // The four type bytes come before the data and are counted in the LIST size.
    return chunk("LIST", QByteArray(type, 4) + data);
}

} // namespace

QByteArray makeSolidMovie(QSize size, QColor color, int frames, int fps)
{
    const int w = size.width();
    const int h = size.height();
    // Each 24-bit row is padded to a multiple of 4 bytes; e.g. w = 5 gives 15 bytes, rounded up to
    // 16.
    const int stride = (w * 3 + 3) / 4 * 4;
    const uint32_t frameBytes = uint32_t(stride * h);
    QByteArray picture(int(frameBytes), '\0');
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            char *p = picture.data() + y * stride + x * 3; // rows of blue, green, red
            p[0] = char(color.blue());
            p[1] = char(color.green());
            p[2] = char(color.red());
        }

    QByteArray avih;
    // Integer division, so fps = 3 gives 333333; fps must not be zero.
    put(avih, uint32_t(1000000 / fps), 4); // microseconds per frame
    // Bytes per second, taken as one frame's size times the frame rate.
    put(avih, frameBytes * uint32_t(fps), 4);
    put(avih, 0, 4);
    put(avih, 0x10, 4); // has an index
    put(avih, uint32_t(frames), 4);
    put(avih, 0, 4);
    put(avih, 1, 4); // streams
    put(avih, frameBytes, 4);
    put(avih, uint32_t(w), 4);
    put(avih, uint32_t(h), 4);
    avih.append(QByteArray(16, '\0'));

    QByteArray strh("vidsDIB ", 8);
    put(strh, 0, 4); // flags
    put(strh, 0, 4); // priority, language
    put(strh, 0, 4); // initial frames
    put(strh, 1, 4); // scale
    put(strh, uint32_t(fps), 4); // rate
    put(strh, 0, 4); // start
    put(strh, uint32_t(frames), 4);
    put(strh, frameBytes, 4);
    put(strh, 0xFFFFFFFF, 4); // quality
    put(strh, 0, 4); // sample size
    put(strh, 0, 2);
    put(strh, 0, 2);
    put(strh, uint32_t(w), 2);
    put(strh, uint32_t(h), 2);

    QByteArray strf;
    put(strf, 40, 4);
    put(strf, uint32_t(w), 4);
    put(strf, uint32_t(h), 4);
    put(strf, 1, 2);
    put(strf, 24, 2);
    put(strf, 0, 4); // BI_RGB
    put(strf, frameBytes, 4);
    put(strf, 0, 4);
    put(strf, 0, 4);
    put(strf, 0, 4);
    put(strf, 0, 4);

    const QByteArray hdrl = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    QByteArray movi;
    QByteArray idx1;
    // Index offsets count from the "movi" type word, so the first frame chunk sits at 4. Each
    // frame then advances the offset by its 8-byte header, its data and a pad byte when frameBytes
    // is odd, matching what chunk() writes.
    uint32_t offset = 4; // from the "movi" type
    for (int i = 0; i < frames; ++i) {
        movi.append(chunk("00db", picture));
        idx1.append("00db");
        put(idx1, 0x10, 4); // key frame
        put(idx1, offset, 4);
        put(idx1, frameBytes, 4);
        offset += 8 + frameBytes + (frameBytes % 2);
    }
    // The RIFF size written below counts everything after the size field itself.
    const QByteArray body = QByteArray("AVI ") + hdrl + list("movi", movi) + chunk("idx1", idx1);
    QByteArray file("RIFF");
    put(file, uint32_t(body.size()), 4);
    return file + body;
}

QByteArray makeWave(uint32_t rate, uint16_t bits, uint16_t channels, uint32_t frames)
{
    QByteArray data;
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = std::sin(2 * M_PI * 440.0 * i / rate) * 0.5;
        for (uint16_t c = 0; c < channels; ++c) {
            if (bits == 8)
                data.append(char(uint8_t(128 + std::lround(v * 127))));
            else
                put(data, uint16_t(int16_t(std::lround(v * 32767))), 2);
        }
    }
    // Bytes per frame across all channels; e.g. 16-bit stereo gives 4, so at 44100 Hz the byte
    // rate is 176400.
    const uint32_t align = channels * bits / 8;
    QByteArray body("WAVEfmt ");
    put(body, 16, 4);
    put(body, 1, 2);
    put(body, channels, 2);
    put(body, rate, 4);
    put(body, rate * align, 4);
    put(body, align, 2);
    put(body, bits, 2);
    body.append("data");
    put(body, uint32_t(data.size()), 4);
    body.append(data);
    if (data.size() % 2)
        body.append('\0');
    QByteArray file("RIFF");
    put(file, uint32_t(body.size()), 4);
    return file + body;
}

QByteArray makeMidi(int ms)
{
    // 480 ticks a quarter note at 500000 us a quarter: 960 ticks a second.
    const uint32_t ticks = uint32_t(ms) * 960 / 1000;
    QByteArray track("\x00\xFF\x51\x03\x07\xA1\x20" // tempo
                     "\x00\xC0\x00"                 // piano
                     "\x00\x90\x3C\x64",            // note on
                     14);
    // The delta time is written as a variable-length quantity of seven bits a byte, with the high
    // bit set on every byte but the last, built by prepending. E.g. 3000 ms gives 2880 ticks,
    // written as 0x96 0x40.
    QByteArray delta;
    delta.prepend(char(ticks & 0x7F));
    for (uint32_t t = ticks >> 7; t; t >>= 7)
        delta.prepend(char((t & 0x7F) | 0x80));
    // The note off follows that delta, so the note sounds for `ms` before the end-of-track event.
    track += delta + QByteArray("\x80\x3C\x40\x00\xFF\x2F\x00", 7); // note off, end of track
    QByteArray file("MThd");
    putBig(file, 6, 4);
    putBig(file, 0, 2);
    putBig(file, 1, 2);
    putBig(file, 480, 2);
    file += "MTrk";
    putBig(file, uint32_t(track.size()), 4);
    return file + track;
}

QString mediaFixture(const QString &name)
{
    // The source folder is fixed when the tests are built, so fixtures are read in place rather
    // than from the working directory.
    return QStringLiteral(LYRABELL_SOURCE_DIR "/tests/fixtures/media/") + name;
}

QStringList writeMediaSet(const QString &folder)
{
    QDir().mkpath(folder);
    const QString dir = QDir(folder).absolutePath() + QLatin1Char('/');
    // 33075 frames at 11025 Hz make 3.0 s of 8-bit mono, matching the 3000 ms MIDI note.
    writeTo(dir + "tone.wav", makeWave(11025, 8, 1, 33075));
    writeTo(dir + "tone.mid", makeMidi(3000));
    struct Copy
    {
        const char *from;
        const char *to;
    };
    // Some targets share one source so that every extension gets a file; only the name differs.
    static const Copy kCopies[] = {
        {"tone.mp3", "tone.mp3"},   {"tone.wma", "tone.wma"},   {"movie.avi", "movie.avi"},
        {"movie.asf", "movie.asf"}, {"movie.asf", "movie.wm"},  {"movie.asf", "movie.wmv"},
        {"movie.mpg", "movie.mpg"}, {"movie.mpg", "movie.mpeg"},
    };
    QStringList paths{dir + "tone.wav", dir + "tone.mid"};
    for (const Copy &c : kCopies) {
        const QString to = dir + QLatin1String(c.to);
        // The old target is removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(to);
        if (!QFile::copy(mediaFixture(QLatin1String(c.from)), to))
            throw std::runtime_error("cannot copy a media fixture");
        paths << to;
    }
    return paths;
}

bool haveSoundDevices()
{
    // Returns false when either the default output or the default input is missing.
    return !QMediaDevices::defaultAudioOutput().isNull()
           && !QMediaDevices::defaultAudioInput().isNull();
}

} // namespace lytest

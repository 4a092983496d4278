#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// A real, playable SWF movie made by the tests: a red 40 × 40 square on a white stage that
// stands at x = 10 + 5 × frame pixels (frame counted from 0) on every frame, so the picture
// tells the frame it shows.
namespace lytest {

class SwfBits
{
public:
    void put(uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            m_bits.push_back((value >> i) & 1);
    }
    void putSigned(int32_t value, int count) { put(uint32_t(value) & ((1u << count) - 1), count); }
    QByteArray bytes() const
    {
        QByteArray out((qsizetype(m_bits.size()) + 7) / 8, '\0');
        for (size_t i = 0; i < m_bits.size(); ++i) {
            if (m_bits[i])
                out[qsizetype(i / 8)] = char(uint8_t(out[qsizetype(i / 8)]) | 0x80 >> (i % 8));
        }
        return out;
    }

private:
    std::vector<bool> m_bits;
};

inline void swfU16(QByteArray &out, uint32_t v)
{
    out += char(v & 0xFF);
    out += char(v >> 8 & 0xFF);
}

inline void swfTag(QByteArray &out, int code, const QByteArray &body)
{
    swfU16(out, uint32_t(code) << 6 | 0x3F);
    for (int i = 0; i < 4; ++i)
        out += char(uint32_t(body.size()) >> (8 * i) & 0xFF);
    out += body;
}

inline int squareX(int frame)
{
    return 10 + 5 * frame;
}

inline QByteArray swfMovingSquare(int frames = 48, int rate = 24, int version = 6)
{
    constexpr int kTwips = 20;
    QByteArray tags;
    swfTag(tags, 9, QByteArray("\xFF\xFF\xFF", 3)); // white background

    QByteArray shape;
    swfU16(shape, 1); // character 1
    SwfBits bounds;
    bounds.put(15, 5);
    for (const int v : {0, 40 * kTwips, 0, 40 * kTwips})
        bounds.put(uint32_t(v), 15);
    shape += bounds.bytes();
    shape += char(1);                   // one fill style
    shape += QByteArray("\x00\xFF\x00\x00", 4); // solid red
    shape += char(0);                   // no line styles
    SwfBits records;
    records.put(1, 4); // fill bits
    records.put(0, 4); // line bits
    // Style change: move to (0, 0), fill style 0 := 1.
    records.put(0, 1);
    records.put(0b00011, 5); // fill style 0 and move to
    records.put(1, 5);
    records.putSigned(0, 1);
    records.putSigned(0, 1);
    records.put(1, 1);
    const int side = 40 * kTwips;
    for (const auto &[vertical, delta] :
         {std::pair{false, side}, std::pair{true, side}, std::pair{false, -side}, std::pair{true, -side}}) {
        records.put(1, 1);  // edge
        records.put(1, 1);  // straight
        records.put(11, 4); // 13 bits
        records.put(0, 1);  // not general
        records.put(vertical ? 1 : 0, 1);
        records.putSigned(delta, 13);
    }
    records.put(0, 6); // end
    shape += records.bytes();
    swfTag(tags, 2, shape);

    for (int frame = 0; frame < frames; ++frame) {
        QByteArray place;
        place += char(frame == 0 ? 0x06 : 0x05); // (character and) matrix, or move with matrix
        swfU16(place, 1);                          // depth
        if (frame == 0)
            swfU16(place, 1);
        SwfBits matrix;
        matrix.put(0, 1);
        matrix.put(0, 1);
        matrix.put(16, 5);
        matrix.putSigned(squareX(frame) * kTwips, 16);
        matrix.putSigned(100 * kTwips, 16);
        place += matrix.bytes();
        swfTag(tags, 26, place);
        swfTag(tags, 1, {});
    }
    swfTag(tags, 0, {});

    SwfBits stage;
    stage.put(15, 5);
    for (const int v : {0, 320 * kTwips, 0, 240 * kTwips})
        stage.put(uint32_t(v), 15);
    QByteArray body = stage.bytes();
    body += char(0);
    body += char(rate);
    swfU16(body, uint32_t(frames));
    body += tags;
    QByteArray out("FWS");
    out += char(version);
    const uint32_t length = uint32_t(8 + body.size());
    for (int i = 0; i < 4; ++i)
        out += char(length >> (8 * i) & 0xFF);
    return out + body;
}

} // namespace lytest

#pragma once
// Little-endian bytes as Windows metafiles hold them, and pictures as the
// device-independent bitmaps that both metafile formats embed.

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <cstring>

namespace plat
{

class LittleEndianBytes
{
public:
    QByteArray &data() { return m_data; }
    qsizetype size() const { return m_data.size(); }

    void u8(std::uint8_t v) { m_data.append(char(v)); }
    void u16(std::uint16_t v)
    {
        u8(std::uint8_t(v));
        u8(std::uint8_t(v >> 8));
    }
    void i16(std::int16_t v) { u16(std::uint16_t(v)); }
    void u32(std::uint32_t v)
    {
        u16(std::uint16_t(v));
        u16(std::uint16_t(v >> 16));
    }
    void i32(std::int32_t v) { u32(std::uint32_t(v)); }
    void f32(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void append(const QByteArray &bytes) { m_data.append(bytes); }
    // Zero bytes up to the next multiple of `step`.
    void padTo(int step)
    {
        while (m_data.size() % step)
            u8(0);
    }
    // Overwrites four bytes at `at`.
    void patch32(qsizetype at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_data[at + i] = char(v >> (8 * i));
    }

private:
    QByteArray m_data;
};

// A BITMAPINFOHEADER and the rows of 24-bit pixels, bottom row first, each padded to
// four bytes. Transparent parts are laid on white, as on paper.
QByteArray deviceIndependentBitmap(const QImage &picture);
// The size of the header in front of the pixels.
inline constexpr int kBitmapInfoHeaderSize = 40;

} // namespace plat

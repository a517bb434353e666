/*
 * Reads little-endian integers straight from the bytes of a metafile and walks its records from
 * first to last, comparing the sizes and counts that the headers declare with what the walk finds.
 * The integer readers test no bounds, so the two checks compare lengths before they read. The
 * first mismatch ends a check and is named in the returned gtest result, which a test wraps in
 * EXPECT_TRUE.
 */
#pragma once
// Checks of the structure of EMF and placeable WMF files, done here because the
// independent readers forgive a wrong byte count or checksum.

#include <QByteArray>
#include <cstdint>
#include <gtest/gtest.h>

namespace gfxtest
{

// Each byte passes through uint8_t because char may be signed: 0x9a would otherwise widen to
// 0xffffff9a and spoil the higher bytes. Needs four bytes from `at` on.
inline std::uint32_t u32At(const QByteArray &b, qsizetype at)
{
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

inline std::uint16_t u16At(const QByteArray &b, qsizetype at)
{
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

inline std::int32_t i32At(const QByteArray &b, qsizetype at)
{
    return std::int32_t(u32At(b, at));
}

// Header record first, " EMF", the byte and record counts, every record a multiple
// of four long, the end record last, and the bounds `width` x `height`.
inline ::testing::AssertionResult IsWellFormedEmf(const QByteArray &b, int width, int height)
{
    // 108 bytes cover every fixed offset read below, up to the record count at 52; an empty array
    // ends here too.
    if (b.size() < 108 || u32At(b, 0) != 1)
        return ::testing::AssertionFailure() << "no header record";
    if (b.mid(40, 4) != QByteArray(" EMF"))
        return ::testing::AssertionFailure() << "no signature";
    if (u32At(b, 48) != std::uint32_t(b.size()))
        return ::testing::AssertionFailure() << "nBytes " << u32At(b, 48) << " of " << b.size();
    // Both edges belong to the bounds, so a width of 600 is stored as 0 and 599: 599 - 0 + 1.
    const int boundsWidth = i32At(b, 16) - i32At(b, 8) + 1;
    const int boundsHeight = i32At(b, 20) - i32At(b, 12) + 1;
    if (boundsWidth != width || boundsHeight != height)
        return ::testing::AssertionFailure() << "bounds " << boundsWidth << " x " << boundsHeight;
    std::uint32_t records = 0;
    qsizetype at = 0;
    std::uint32_t lastType = 0, lastSize = 0;
    while (at < b.size()) {
        if (at + 8 > b.size())
            return ::testing::AssertionFailure() << "a record cut at " << at;
        lastType = u32At(b, at);
        lastSize = u32At(b, at + 4);
        // A size of zero would keep the walk at the same offset for ever.
        if (lastSize < 8 || lastSize % 4 || at + lastSize > b.size())
            return ::testing::AssertionFailure() << "record of type " << lastType << " sized " << lastSize;
        at += lastSize;
        ++records;
    }
    // The walk starts at offset 0, so the header counts as a record itself.
    if (u32At(b, 52) != records)
        return ::testing::AssertionFailure() << "nRecords " << u32At(b, 52) << " of " << records;
    if (lastType != 14 || lastSize != 20)
        return ::testing::AssertionFailure() << "does not end with EMR_EOF";
    return ::testing::AssertionSuccess();
}

// Key, checksum, header size and version, the size in words, the largest record
// and the end record.
inline ::testing::AssertionResult IsWellFormedWmf(const QByteArray &b)
{
    if (b.size() < 40 || b.left(4) != QByteArray::fromHex("d7cdc69a"))
        return ::testing::AssertionFailure() << "no placeable key";
    std::uint16_t checksum = 0;
    // XOR of the ten 16-bit words in bytes 0 to 19, just before the stored checksum.
    for (int i = 0; i < 10; ++i)
        checksum ^= u16At(b, 2 * i);
    if (checksum != u16At(b, 20))
        return ::testing::AssertionFailure() << "checksum";
    const qsizetype header = 22;
    if (u16At(b, header + 2) != 9 || u16At(b, header + 4) != 0x0300)
        return ::testing::AssertionFailure() << "header size or version";
    // The size counts 16-bit words and leaves out the 22-byte placeable header: a file of 122
    // bytes declares 50.
    if (qsizetype(u32At(b, header + 6)) * 2 != b.size() - header)
        return ::testing::AssertionFailure() << "size in words " << u32At(b, header + 6);
    std::uint32_t largest = 0;
    qsizetype at = header + 18;
    while (at < b.size()) {
        if (at + 6 > b.size())
            return ::testing::AssertionFailure() << "a record cut at " << at;
        const std::uint32_t words = u32At(b, at);
        // Three words are the least a record can have: two for its size, one for its function.
        if (words < 3 || at + qsizetype(words) * 2 > b.size())
            return ::testing::AssertionFailure() << "record sized " << words << " at " << at;
        largest = std::max(largest, words);
        at += qsizetype(words) * 2;
    }
    if (u32At(b, header + 12) != largest)
        return ::testing::AssertionFailure()
               << "largest record " << u32At(b, header + 12) << " of " << largest;
    // A size of three words, then function 0.
    if (b.right(6) != QByteArray::fromHex("030000000000"))
        return ::testing::AssertionFailure() << "does not end with META_EOF";
    return ::testing::AssertionSuccess();
}

} // namespace gfxtest

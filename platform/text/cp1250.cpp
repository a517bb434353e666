#include "platform/text/cp1250.h"

#include <algorithm>
#include <array>
#include <utility>

namespace plat
{
namespace
{

// Bytes 0x80-0xFF; the unassigned 0x81, 0x83, 0x88, 0x90 and 0x98 map to themselves.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// (character, byte) pairs of the high half, sorted by character for the way back.
const std::array<std::pair<char16_t, unsigned char>, 128> &reverseTable()
{
    static const auto table = [] {
        std::array<std::pair<char16_t, unsigned char>, 128> pairs{};
        for (size_t i = 0; i < kHighHalf.size(); ++i)
            pairs[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    return table;
}

// Bytes of the characters U+0080-U+02FF, among them every letter of the high
// half, looked up directly; 0 for a character the code page lacks.
constexpr char16_t kLatinEnd = 0x300;
const std::array<unsigned char, kLatinEnd - 0x80> &latinBytes()
{
    static const auto table = [] {
        std::array<unsigned char, kLatinEnd - 0x80> bytes{};
        for (size_t i = 0; i < kHighHalf.size(); ++i) {
            if (kHighHalf[i] < kLatinEnd)
                bytes[kHighHalf[i] - 0x80] = static_cast<unsigned char>(0x80 + i);
        }
        return bytes;
    }();
    return table;
}

} // namespace

char16_t cp1250ToUnicode(unsigned char byte)
{
    return byte < 0x80 ? char16_t(byte) : kHighHalf[byte - 0x80];
}

bool unicodeToCp1250(char16_t ch, unsigned char &byte)
{
    if (ch < 0x80) {
        byte = static_cast<unsigned char>(ch);
        return true;
    }
    if (ch < kLatinEnd) {
        byte = latinBytes()[ch - 0x80];
        return byte != 0;
    }
    const auto &table = reverseTable();
    const auto it = std::lower_bound(table.begin(), table.end(), std::pair<char16_t, unsigned char>{ch, 0});
    if (it == table.end() || it->first != ch)
        return false;
    byte = it->second;
    return true;
}

QString fromCp1250(std::string_view bytes)
{
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar *out = text.data();
    for (char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        *out++ = QChar(byte < 0x80 ? char16_t(byte) : kHighHalf[byte - 0x80]);
    }
    return text;
}

namespace
{

void encodeCp1250(QStringView text, char *out)
{
    for (QChar ch : text) {
        // Most text is ASCII: no call for it.
        unsigned char b = static_cast<unsigned char>(ch.unicode());
        if (ch.unicode() >= 0x80 && !unicodeToCp1250(ch.unicode(), b))
            b = static_cast<unsigned char>(kCp1250Replacement);
        *out++ = char(b);
    }
}

} // namespace

QByteArray toCp1250(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    encodeCp1250(text, bytes.data());
    return bytes;
}

std::string toCp1250String(QStringView text)
{
    std::string bytes(size_t(text.size()), '\0');
    encodeCp1250(text, bytes.data());
    return bytes;
}

QStringView firstCharacterOutsideCp1250(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        const char16_t ch = text[i].unicode();
        if (ch < 0x80 || unicodeToCp1250(ch, byte))
            continue;
        const bool pair = QChar::isHighSurrogate(ch) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        return text.mid(i, pair ? 2 : 1);
    }
    return {};
}

} // namespace plat

/*
 * Holds free functions that the table code calls on raw bytes, text and paths. Translation
 * replaces bytes in place through a table picked by code page, so a text keeps its length. The
 * four mask functions differ in character type and comparison: each hands its arguments and one
 * comparison function to the same template, matchPattern, which works from left to right without
 * backtracking. The file search reads a chunk at a time and repeats part of a read when a match
 * may run past the chunk's end. No state is kept between calls.
 */
#include "dbf/file/DsDbUtils.h"

#include "dbf/file/DsFile.h"
#include "platform/text/cp1250.h"

#include <algorithm>
#include <vector>

void TranslateToFile(CP_TYPE codePage, std::span<uint8_t> text)
{
    const uint8_t *table = ToFileTable(codePage);
    for (uint8_t &b : text)
        b = table[b];
}

void TranslateFromFile(CP_TYPE codePage, std::span<uint8_t> text)
{
    const uint8_t *table = FromFileTable(codePage);
    for (uint8_t &b : text)
        b = table[b];
}

int PosCharFrom(std::string_view text, char ch, int start)
{
    // A start below 1 or past the last character finds nothing, so an empty text gives 0 for every
    // start. In "a,b,c" a search for ',' from 3 begins at index 2, finds index 3 and returns 4.
    if (start < 1 || size_t(start) > text.size())
        return 0;
    const size_t found = text.find(ch, size_t(start - 1));
    return found == std::string_view::npos ? 0 : int(found) + 1;
}

size_t CountChar(char ch, std::span<const uint8_t> text)
{
    return size_t(std::count(text.begin(), text.end(), uint8_t(ch)));
}

namespace
{

bool sameByte(char a, char b)
{
    return a == b;
}

bool sameByteIgnoringCase(char a, char b)
{
    // The cast to uint8_t matters: a char above 0x7F may be negative and would index before the
    // table.
    const uint8_t *upper = UpperCaseTable();
    return a == b || upper[uint8_t(a)] == upper[uint8_t(b)];
}

bool sameChar(char16_t a, char16_t b)
{
    return a == b;
}

// The upper-case table works on Windows-1250 bytes; a character without a byte
// there matches only itself.
bool sameCharIgnoringCase(char16_t a, char16_t b)
{
    unsigned char byteA = 0;
    unsigned char byteB = 0;
    return a == b || (plat::unicodeToCp1250(a, byteA) && plat::unicodeToCp1250(b, byteB) &&
                      sameByteIgnoringCase(char(byteA), char(byteB)));
}

template <typename Char> using CharEqual = bool (*)(Char, Char);

// Does mask (without anyText) match text at position pos, character by character?
template <typename Char>
bool matchAt(std::basic_string_view<Char> text, size_t pos, std::basic_string_view<Char> mask, Char anyChar,
             CharEqual<Char> equal)
{
    // Checked first so that the loop can index text without a bound of its own.
    if (pos + mask.size() > text.size())
        return false;
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] != anyChar && !equal(text[pos + i], mask[i]))
            return false;
    }
    return true;
}

// Splits the mask at anyText into a fixed start, floating segments and a fixed end. With mask
// "A*B*C" and text "AxBBC", "A" matches at 0, "B" is first found at 2, textPos becomes 3, and "C"
// is compared at 4, the last character. Taking the first place for a segment leaves the most text
// for what follows, so no other place has to be tried.
template <typename Char>
bool matchPattern(std::basic_string_view<Char> text, std::basic_string_view<Char> mask, Char anyChar,
                  Char anyText, CharEqual<Char> equal)
{
    constexpr size_t npos = std::basic_string_view<Char>::npos;
    size_t star = mask.find(anyText);
    if (star == npos)
        return !mask.empty() && mask.size() == text.size() && matchAt(text, 0, mask, anyChar, equal);

    if (!matchAt(text, 0, mask.substr(0, star), anyChar, equal))
        return false;
    size_t textPos = star;
    for (;;) {
        // A run such as "**" counts as one, so no empty segment is searched for.
        while (star < mask.size() && mask[star] == anyText)
            ++star;
        const size_t next = mask.find(anyText, star);
        if (next == npos)
            break;
        // A segment between two runs of anyText floats: its first occurrence wins.
        const std::basic_string_view<Char> segment = mask.substr(star, next - star);
        bool found = false;
        for (; textPos + segment.size() <= text.size(); ++textPos) {
            if (matchAt(text, textPos, segment, anyChar, equal)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
        textPos += segment.size();
        star = next;
    }
    // The part after the last anyText anchors at the end, past what is taken.
    const std::basic_string_view<Char> tail = mask.substr(star);
    // textPos never passes the text's end here, so the unsigned subtraction cannot wrap. The test
    // keeps the tail from sharing characters with earlier parts: "aba" does not match "ab*ba".
    if (text.size() - textPos < tail.size())
        return false;
    return matchAt(text, text.size() - tail.size(), tail, anyChar, equal);
}

std::u16string_view utf16(QStringView text)
{
    return {text.utf16(), size_t(text.size())};
}

} // namespace

bool MatchSameLength(std::string_view text, std::string_view mask, char anyChar)
{
    if (mask.empty() || mask.size() != text.size())
        return false;
    for (size_t i = mask.size(); i-- > 0;) {
        if (mask[i] != anyChar && mask[i] != text[i])
            return false;
    }
    return true;
}

bool MatchMask(std::string_view text, std::string_view mask, char anyChar, char anyText)
{
    return matchPattern<char>(text, mask, anyChar, anyText, sameByte);
}

bool MatchMaskText(std::string_view text, std::string_view mask, char anyChar, char anyText)
{
    return matchPattern<char>(text, mask, anyChar, anyText, sameByteIgnoringCase);
}

bool MatchMask(QStringView text, QStringView mask, QChar anyChar, QChar anyText)
{
    return matchPattern<char16_t>(utf16(text), utf16(mask), anyChar.unicode(), anyText.unicode(), sameChar);
}

bool MatchMaskText(QStringView text, QStringView mask, QChar anyChar, QChar anyText)
{
    return matchPattern<char16_t>(utf16(text), utf16(mask), anyChar.unicode(), anyText.unicode(),
                                  sameCharIgnoringCase);
}

uint32_t SwapLong(uint32_t value)
{
    return __builtin_bswap32(value);
}

uint64_t SwapInt64(uint64_t value)
{
    return __builtin_bswap64(value);
}

QString BoolToText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString IncludePathDelimiter(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    // Just the last separator is changed; backslashes inside the path stay as they are.
    if (path.endsWith(u'\\'))
        return path.left(path.size() - 1) + u'/';
    return path + u'/';
}

int64_t FindBytesInFile(const TDsFile &file, int64_t offset, std::span<const uint8_t> pattern)
{
    const int64_t fileSize = file.Size();
    if (pattern.empty() || fileSize < 0 || offset < 0)
        return -1;
    // An empty file still gets a buffer of one byte, though the loop below then never runs.
    const int64_t chunkSize = std::min<int64_t>(8192, fileSize);
    std::vector<uint8_t> chunk(size_t(std::max<int64_t>(chunkSize, 1)));
    int64_t position = offset;
    while (position < fileSize) {
        const int64_t got = file.ReadAt(position, chunk.data(), chunk.size());
        if (got <= 0)
            return -1;
        const auto bytes = std::span<const uint8_t>(chunk.data(), size_t(got));
        int64_t partialStart = -1;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != pattern[0])
                continue;
            const size_t available = std::min(pattern.size(), bytes.size() - i);
            if (!std::equal(pattern.begin(), pattern.begin() + std::ptrdiff_t(available),
                            bytes.begin() + std::ptrdiff_t(i)))
                continue;
            if (available == pattern.size())
                return position + int64_t(i);
            // The pattern's beginning reaches the end of this chunk, so the rest must come from
            // the next read.
            partialStart = int64_t(i);
            break;
        }
        // With a four-byte pattern whose first two bytes sit at 8190 and 8191 of the chunk, the
        // next read starts 8190 further on and sees it whole. A partial match at index 0 moves on
        // by one byte, or the same read would repeat forever. When the chunk already reaches the
        // file's end, later starts have even less room, so the search is over.
        if (partialStart < 0)
            position += got;
        else if (position + got >= fileSize)
            return -1; // cut off by the end of the file
        else
            position += std::max<int64_t>(partialStart, 1); // read the cut-off match again from its start
    }
    return -1;
}

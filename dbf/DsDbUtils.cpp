#include "dbf/DsDbUtils.h"

#include "dbf/DsFile.h"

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

using CharEqual = bool (*)(char, char);

bool sameChar(char a, char b)
{
    return a == b;
}

bool sameCharIgnoringCase(char a, char b)
{
    const uint8_t *upper = UpperCaseTable();
    return a == b || upper[uint8_t(a)] == upper[uint8_t(b)];
}

// Does mask (without anyText) match text at position pos, character by character?
bool matchAt(std::string_view text, size_t pos, std::string_view mask, char anyChar, CharEqual equal)
{
    if (pos + mask.size() > text.size())
        return false;
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] != anyChar && !equal(text[pos + i], mask[i]))
            return false;
    }
    return true;
}

bool matchPattern(std::string_view text, std::string_view mask, char anyChar, char anyText, CharEqual equal)
{
    size_t star = mask.find(anyText);
    if (star == std::string_view::npos)
        return !mask.empty() && mask.size() == text.size() && matchAt(text, 0, mask, anyChar, equal);

    if (!matchAt(text, 0, mask.substr(0, star), anyChar, equal))
        return false;
    size_t textPos = star;
    for (;;) {
        while (star < mask.size() && mask[star] == anyText)
            ++star;
        const size_t next = mask.find(anyText, star);
        if (next == std::string_view::npos)
            break;
        const std::string_view segment = mask.substr(star, next - star);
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
    const std::string_view tail = mask.substr(star);
    if (text.size() - textPos < tail.size())
        return false;
    return matchAt(text, text.size() - tail.size(), tail, anyChar, equal);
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
    return matchPattern(text, mask, anyChar, anyText, sameChar);
}

bool MatchMaskText(std::string_view text, std::string_view mask, char anyChar, char anyText)
{
    return matchPattern(text, mask, anyChar, anyText, sameCharIgnoringCase);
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
    if (path.endsWith(u'\\'))
        return path.left(path.size() - 1) + u'/';
    return path + u'/';
}

int64_t FindBytesInFile(const TDsFile &file, int64_t offset, std::span<const uint8_t> pattern)
{
    const int64_t fileSize = file.Size();
    if (pattern.empty() || fileSize < 0 || offset < 0)
        return -1;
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
            partialStart = int64_t(i);
            break;
        }
        if (partialStart < 0)
            position += got;
        else if (position + got >= fileSize)
            return -1; // cut off by the end of the file
        else
            position += std::max<int64_t>(partialStart, 1); // read the cut-off match again from its start
    }
    return -1;
}

#include "platform/text/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace plat
{
namespace
{

// Every byte of a number's text is ASCII; anything wider cannot be part of one.
std::optional<std::string> asciiOf(QStringView text)
{
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (const QChar ch : text) {
        if (ch.unicode() > 0x7F)
            return std::nullopt;
        bytes.push_back(char(ch.unicode()));
    }
    return bytes;
}

template <typename Value> QString charsToText(Value value)
{
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
}

} // namespace

QString numberToText(double value)
{
    return charsToText(value);
}

QString numberToText(std::int64_t value)
{
    return charsToText(value);
}

QString numberToFixedText(double value, int decimals)
{
    // The largest double has 309 integer digits; decimals are bounded by the caller's field.
    std::array<char, 400> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, std::max(decimals, 0));
    if (written.ec != std::errc())
        return numberToText(value);
    return QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
}

std::optional<double> textToNumber(QStringView text)
{
    const auto bytes = asciiOf(text);
    if (!bytes || bytes->empty())
        return std::nullopt;
    // from_chars would also take "inf" and "nan", which no file or statement should carry.
    const char first = (*bytes)[0] == '-' && bytes->size() > 1 ? (*bytes)[1] : (*bytes)[0];
    if (!(first >= '0' && first <= '9') && first != '.')
        return std::nullopt;
    double value = 0;
    const char *end = bytes->data() + bytes->size();
    const auto read = std::from_chars(bytes->data(), end, value);
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> textToInteger(QStringView text)
{
    const auto bytes = asciiOf(text);
    if (!bytes || bytes->empty())
        return std::nullopt;
    std::int64_t value = 0;
    const char *end = bytes->data() + bytes->size();
    const auto read = std::from_chars(bytes->data(), end, value);
    if (read.ec != std::errc() || read.ptr != end)
        return std::nullopt;
    return value;
}

int hexDigit(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    return -1;
}

} // namespace plat

#include "dbf/DsFilterEvalConvert.h"

#include "platform/text/LocalFormat.h"

#include <QDate>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace dsfilter
{
namespace
{

bool isAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// Reads an unsigned decimal number of at most maxDigits digits at pos, after
// blanks; advances pos.
std::optional<int> scanNumber(QStringView text, qsizetype &pos, int maxDigits)
{
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    int value = 0;
    int digits = 0;
    for (; pos < text.size() && isAsciiDigit(text[pos]); ++pos) {
        if (++digits > maxDigits)
            return std::nullopt;
        value = value * 10 + (text[pos].unicode() - u'0');
    }
    if (digits == 0)
        return std::nullopt;
    return value;
}

bool scanSeparator(QStringView text, qsizetype &pos, QChar separator)
{
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    if (pos < text.size() && text[pos] == separator) {
        ++pos;
        return true;
    }
    return false;
}

// The first character of a format that is not a letter: its separator.
QChar formatSeparator(const QString &format, QChar fallback)
{
    for (QChar ch : format)
        if (!ch.isLetter())
            return ch;
    return fallback;
}

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

// A date at pos in the order of the local short date format; advances pos.
std::optional<double> scanDate(QStringView text, qsizetype &pos)
{
    const QString &format = plat::LocalFormat::current().shortDateFormat;
    const QChar separator = formatSeparator(format, u'.');
    // Order of day, month and year as the format writes them.
    struct Part {
        qsizetype at;
        char letter;
    };
    Part parts[3] = {{format.indexOf(u'd'), 'd'}, {format.indexOf(u'M'), 'M'}, {format.indexOf(u'y'), 'y'}};
    std::sort(std::begin(parts), std::end(parts), [](const Part &a, const Part &b) { return a.at < b.at; });
    int day = 0;
    int month = 0;
    int year = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !scanSeparator(text, pos, separator))
            return std::nullopt;
        const bool isYear = parts[i].letter == 'y';
        const auto number = scanNumber(text, pos, isYear ? 4 : 2);
        if (!number)
            return std::nullopt;
        (isYear ? year : parts[i].letter == 'd' ? day : month) = *number;
    }
    const QDate date(year, month, day);
    if (year < 1000 || !date.isValid())
        return std::nullopt;
    return double(zeroDate().daysTo(date));
}

// A time H:mm or H:mm:ss at pos; advances pos.
std::optional<double> scanTime(QStringView text, qsizetype &pos)
{
    const QChar separator = formatSeparator(plat::LocalFormat::current().longTimeFormat, u':');
    const auto hours = scanNumber(text, pos, 2);
    if (!hours || !scanSeparator(text, pos, separator))
        return std::nullopt;
    const auto minutes = scanNumber(text, pos, 2);
    if (!minutes)
        return std::nullopt;
    std::optional<int> seconds = 0;
    if (scanSeparator(text, pos, separator))
        seconds = scanNumber(text, pos, 2);
    if (!seconds || *hours > 23 || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    return (*hours * 3600 + *minutes * 60 + *seconds) / 86400.0;
}

bool onlyBlanksFrom(QStringView text, qsizetype pos)
{
    return trimBlanks(text.mid(pos)).isEmpty();
}

} // namespace

// Checks the form [sign] digits [. digits] [E [sign] digits] (at least one
// digit in the mantissa) before converting, so "inf" or "0x1" do not pass.
std::optional<double> dotTextToFloat(QStringView text)
{
    text = trimBlanks(text);
    std::string ascii;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            ascii.push_back('-');
        ++i;
    }
    int mantissaDigits = 0;
    bool separatorSeen = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (isAsciiDigit(ch)) {
            ascii.push_back(char(ch.unicode()));
            ++mantissaDigits;
        } else if (ch == u'.' && !separatorSeen) {
            ascii.push_back('.');
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ascii.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ascii.push_back(char(text[i++].unicode()));
        int exponentDigits = 0;
        for (; i < text.size() && isAsciiDigit(text[i]); ++i, ++exponentDigits)
            ascii.push_back(char(text[i].unicode()));
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint32> textToInteger(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    std::string ascii;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (i == 0 && (ch == u'+' || ch == u'-')) {
            if (ch == u'-')
                ascii.push_back('-');
        } else if (isAsciiDigit(ch)) {
            ascii.push_back(char(ch.unicode()));
        } else {
            return std::nullopt;
        }
    }
    qint32 value = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

std::optional<double> localTextToDate(QStringView text)
{
    qsizetype pos = 0;
    const auto date = scanDate(text, pos);
    if (!date || !onlyBlanksFrom(text, pos))
        return std::nullopt;
    return date;
}

std::optional<double> localTextToTime(QStringView text)
{
    qsizetype pos = 0;
    const auto time = scanTime(text, pos);
    if (!time || !onlyBlanksFrom(text, pos))
        return std::nullopt;
    return time;
}

std::optional<double> localTextToDateTime(QStringView text)
{
    qsizetype pos = 0;
    const auto date = scanDate(text, pos);
    if (!date)
        return std::nullopt;
    if (onlyBlanksFrom(text, pos))
        return date;
    const auto time = scanTime(text, pos);
    if (!time || !onlyBlanksFrom(text, pos))
        return std::nullopt;
    // Before the zero date the time of day counts away from it.
    return *date < 0 ? *date - *time : *date + *time;
}

} // namespace dsfilter

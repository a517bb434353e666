#pragma once
// Numbers as files and SQL statements hold them: '.' as the decimal point, no
// thousands separators, whatever the machine's locale or the local format say.
// The display forms are in FloatFormat.h.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace plat
{

// The shortest text that reads back to the same double ("0.1", "1e+20", "-2.5").
// Infinities and NaN come out as "inf", "-inf" and "nan", which the parsers refuse.
QString numberToText(double value);
QString numberToText(std::int64_t value);
inline QString numberToText(int value)
{
    return numberToText(std::int64_t(value));
}

// Exactly `decimals` digits after the point, rounded to nearest: 2.5 with 2 gives "2.50".
QString numberToFixedText(double value, int decimals);

// The whole text must be the number: an optional '-', digits, an optional fraction and
// exponent. No blanks, no '+' sign, no separators; nothing for anything else or for a
// value out of range.
std::optional<double> textToNumber(QStringView text);
std::optional<std::int64_t> textToInteger(QStringView text);

// The value of a hexadecimal digit in either case; -1 for any other character.
int hexDigit(char16_t ch);

} // namespace plat

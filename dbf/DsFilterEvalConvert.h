#pragma once
// Text conversions of the filter language. Number tokens and strings met by
// numbers use '.'; dates and times that strings are compared with use the local
// format (plat::LocalFormat), never the machine's locale.

#include <QString>
#include <QStringView>
#include <optional>

namespace dsfilter
{

// A decimal number with '.' (sign, digits, fraction, exponent; blanks around).
std::optional<double> dotTextToFloat(QStringView text);
// A 32-bit decimal integer (leading blanks and a sign allowed).
std::optional<qint32> textToInteger(QStringView text);

// Dates, times and date-times in the local format, as days since 30 December
// 1899: a date has no fraction, a time no whole days.
std::optional<double> localTextToDate(QStringView text);
std::optional<double> localTextToTime(QStringView text);
std::optional<double> localTextToDateTime(QStringView text);

} // namespace dsfilter

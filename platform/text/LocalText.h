#pragma once
// Dates and times as the user reads and types them, in the local format
// (LocalFormat.h): "24.3.2005", "7:05:09". Settings files that keep dates as the
// user saw them use these too.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

namespace plat
{

// Empty for an invalid value.
QString dateToText(QDate date);
QString timeToText(QTime time);
// The date and the time after a blank; the time is left out at exact midnight.
QString dateTimeToText(const QDateTime &dateTime);

// Lenient reading of a short date: day, month and year in the order of the short date
// format, separated by its separator, blanks allowed around the numbers, a trailing
// separator allowed. Two numbers are day and month of `today`'s year. A year of one or two
// digits falls into the 100 years that begin 50 years before `today`'s year.
std::optional<QDate> textToDate(QStringView text, QDate today = QDate::currentDate());

// Hours and minutes with optional seconds and fraction: "7:05", "7:05:09", "7:05:09,5".
std::optional<QTime> textToTime(QStringView text);

// A date with an optional time after it, or a time alone on the zero date.
std::optional<QDateTime> textToDateTime(QStringView text, QDate today = QDate::currentDate());

} // namespace plat

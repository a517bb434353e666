#pragma once
// Date-times as day numbers: whole days counted from the zero date, 30 December
// 1899 (day 0), with the time of day as the fraction. Before the zero date the
// number is negative and its fraction still counts forward from midnight:
// -1.25 is 29 December 1899, 06:00.

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace plat
{

QDate zeroDate();
// 30 December 1899, 00:00:00.
QDateTime zeroDateTime();

// Day numbers cover 1 January 0001 (this day) to 31 December 9999 (this day, to its end).
inline constexpr int kFirstDay = -693593;
inline constexpr int kLastDay = 2958465;

double toDayNumber(QDate date);
double toDayNumber(QDate date, QTime time);
double toDayNumber(const QDateTime &dateTime);

// Invalid results for a number outside the range above or not finite. The time is
// rounded to the nearest millisecond.
QDate dateOfDayNumber(double dayNumber);
QTime timeOfDayNumber(double dayNumber);
QDateTime dateTimeOfDayNumber(double dayNumber);

} // namespace plat

#pragma once
// Date-times written by a format picture, with Czech day and month names:
//   d dd        day without / with a leading zero      ddd dddd   short / long day name
//   ddddd       the short date                          dddddd     the long date
//   m mm        month (minutes right after an h)        mmm mmmm   short / long month name
//   yy yyyy     year in two / four digits               c          short date and long time
//   h hh n nn s ss   hours, minutes, seconds            z zzz      milliseconds
//   t tt        short / long time                       am/pm a/p ampm   12-hour clock marks
//   / :         date and time separators                '...' "..."  text as written
// Letters are not case-sensitive; any other character is written as it stands.

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace plat
{

QString formatDateTime(QStringView picture, const QDateTime &dateTime);

} // namespace plat

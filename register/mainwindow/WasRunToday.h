#pragma once
// Whether the program already ran today, kept in section Dnes of its ini file.

#include <QDate>
#include <QString>

namespace dunra
{

// Reads `Dnes` `Datum` from "./" + name + ".ini" and writes `today` back in
// every case, before the caller does the day's first-start work. A missing or
// unreadable date counts as not today.
bool WasRunToday(const QString &name, QDate today = QDate::currentDate());

} // namespace dunra

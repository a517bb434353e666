#pragma once
// Dates as the register writes them into SQL text.

#include <QDate>
#include <QString>

namespace dunra
{

// Year, month and day joined by "-", without leading zeros: 2006-5-3. An empty
// date is the zero date, 1899-12-30.
QString DateToSqlText(QDate date);

} // namespace dunra

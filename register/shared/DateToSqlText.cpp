/*
 * Formats a date for SQL text, with the zero date standing in for an invalid one.
 */
#include "register/shared/DateToSqlText.h"

#include "platform/text/DayNumber.h"

namespace dunra
{

QString DateToSqlText(QDate date)
{
    const QDate shown = date.isValid() ? date : plat::zeroDate();
    return QStringLiteral("%1-%2-%3").arg(shown.year()).arg(shown.month()).arg(shown.day());
}

} // namespace dunra

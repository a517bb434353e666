#pragma once
// A filter clause read back from the history file reaches SQL, so before it
// runs it must be exactly what a filter step writes: "where " and steps
// "F op V" joined by " AND ", F a column of the list, op " = ", " >= " or
// " <= ", V an integer or a text literal escaped as the connection escapes it.

#include "register/list/ListStatement.h"

#include <QString>
#include <QStringList>

namespace dunra
{

// True for an empty clause and for a clause of that form; `columns` are the
// list's column names, matched without regard to case.
bool isWellFormedFilterClause(const QString &clause, const QStringList &columns, const TextLiteral &literal);

} // namespace dunra

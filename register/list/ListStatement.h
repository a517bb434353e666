#pragma once
// The two statements of the list of applications: the count with the total
// area, and the list itself. Both are built line by line from the same choices
// (filter, cancelled switch, year, order), so the count always matches the list.

#include <QString>
#include <QStringList>
#include <functional>

namespace dunra
{

struct ListChoices {
    // Empty, or a clause that begins with "where ".
    QString filterClause;
    // "jen zrušené": only cancelled applications instead of the others.
    bool onlyCancelled = false;
    // Empty for every year ("Vše").
    QString year;
    // Empty, or "order by " and a column.
    QString orderClause;
};

// Quotes a text as an SQL string literal (the connection's escaping).
using TextLiteral = std::function<QString(const QString &)>;

// "select count(*) as pocet,sum(vymera) as sumvym from dunra" and the choices' lines.
QStringList countStatementLines(const ListChoices &choices, const TextLiteral &literal);
// "select * from dunra" and the choices' lines.
QStringList listStatementLines(const ListChoices &choices, const TextLiteral &literal);

} // namespace dunra

#include "register/list/ListStatement.h"

namespace dunra
{
namespace
{

// Applications not cancelled carry the zero date; the cancelled ones a real date.
// Rows dated between the bounds, and rows without a date, belong to neither.
const QString kCancelledCondition = QStringLiteral(" zrusena > '1999-12-31'");
const QString kNotCancelledCondition = QStringLiteral(" zrusena < '1900-12-31'");

QStringList statementLines(const QString &selectLine, const ListChoices &choices, const TextLiteral &literal)
{
    QStringList lines{selectLine, choices.filterClause};
    lines.append(choices.filterClause.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" AND "));
    lines.append(choices.onlyCancelled ? kCancelledCondition : kNotCancelledCondition);
    if (!choices.year.isEmpty())
        lines.append(QStringLiteral(" AND rok = ") + literal(choices.year));
    lines.append(choices.orderClause);
    return lines;
}

} // namespace

QStringList countStatementLines(const ListChoices &choices, const TextLiteral &literal)
{
    return statementLines(QStringLiteral("select count(*) as pocet,sum(vymera) as sumvym from dunra"),
                          choices, literal);
}

QStringList listStatementLines(const ListChoices &choices, const TextLiteral &literal)
{
    return statementLines(QStringLiteral("select * from dunra"), choices, literal);
}

} // namespace dunra

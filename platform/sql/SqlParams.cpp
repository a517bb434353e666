#include "platform/sql/SqlParams.h"

#include "platform/error/EDatabaseError.h"

namespace plat
{
namespace
{

bool isNameStart(QChar ch)
{
    return ch.isLetter() || ch == QLatin1Char('_');
}

bool isNameChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == QLatin1Char('_');
}

// End of a quoted text or identifier that starts at `start`: the closing quote
// is the same character, doubled inside; in texts a backslash escapes the next
// character as well.
qsizetype quotedEnd(QStringView sql, qsizetype start)
{
    const QChar quote = sql[start];
    const bool backslashEscapes = quote != QLatin1Char('`');
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (backslashEscapes && sql[i] == QLatin1Char('\\')) {
            i += 2;
        } else if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote)
                i += 2;
            else
                return i + 1;
        } else {
            ++i;
        }
    }
    return sql.size();
}

qsizetype lineEnd(QStringView sql, qsizetype start)
{
    const qsizetype end = sql.indexOf(QLatin1Char('\n'), start);
    return end < 0 ? sql.size() : end;
}

// End of the comment starting at `start`, or `start` when there is none there.
// "-- " needs a blank or a control character after the dashes, as the server has it.
qsizetype commentEnd(QStringView sql, qsizetype start)
{
    const QStringView rest = sql.mid(start);
    if (rest.startsWith(QLatin1Char('#')))
        return lineEnd(sql, start);
    if (rest.startsWith(QLatin1String("--")) &&
        (rest.size() == 2 || rest[2].isSpace() || rest[2] < QChar(32)))
        return lineEnd(sql, start);
    if (rest.startsWith(QLatin1String("/*"))) {
        const qsizetype close = sql.indexOf(QLatin1String("*/"), start + 2);
        return close < 0 ? sql.size() : close + 2;
    }
    return start;
}

const QVariant &paramValue(const SqlParams &params, QStringView name)
{
    for (const SqlParam &param : params) {
        if (name.compare(param.name, Qt::CaseInsensitive) == 0)
            return param.value;
    }
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

} // namespace

QString bindSqlParams(QStringView sql, const SqlParams &params,
                      const std::function<QString(const QVariant &)> &literal)
{
    QString bound;
    bound.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar ch = sql[i];
        qsizetype skipTo = i;
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`'))
            skipTo = quotedEnd(sql, i);
        else
            skipTo = commentEnd(sql, i);
        if (skipTo > i) {
            bound += sql.mid(i, skipTo - i);
            i = skipTo;
        } else if (ch == QLatin1Char(':') && i + 1 < sql.size() && isNameStart(sql[i + 1])) {
            qsizetype end = i + 2;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            bound += literal(paramValue(params, sql.mid(i + 1, end - i - 1)));
            i = end;
        } else {
            bound += ch;
            ++i;
        }
    }
    return bound;
}

} // namespace plat

/*
 * Checks a filter clause with a small hand-written parser that walks the text once from left to
 * right. Each reading step moves a shared position past what it accepted, and the first mismatch
 * rejects the whole clause, so nothing backtracks. Text values are decoded and encoded again
 * through the connection's own literal function, and the two spellings must agree.
 */
#include "register/list/FilterClause.h"

#include <QStringView>
#include <array>

namespace dunra
{
namespace
{

// Spelled as the kFilter constants in FilterStep.h, spaces included; a change there must be made
// here too. None is a prefix of another, so their order does not matter.
const std::array<QString, 3> kOperators{QStringLiteral(" = "), QStringLiteral(" >= "),
                                        QStringLiteral(" <= ")};
const QString kWhere = QStringLiteral("where ");
const QString kAnd = QStringLiteral(" AND ");

// Plain ASCII ranges, where QChar's own tests would also admit letters and digits of other
// scripts.
bool isIdentifierChar(QChar ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
           ch == u'_';
}

bool isDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// The character a backslash sequence of the client library's escaping stands for.
QChar unescaped(QChar escape)
{
    switch (escape.unicode()) {
    case u'0':
        return QChar(0);
    case u'n':
        return QChar(u'\n');
    case u'r':
        return QChar(u'\r');
    case u'Z':
        return QChar(0x1A);
    // Covers the quote and the backslash, which stand for themselves after a backslash.
    default:
        return escape;
    }
}

class ClauseReader
{
public:
    ClauseReader(QStringView text, const QStringList &columns, const TextLiteral &literal)
        : m_text(text), m_columns(columns), m_literal(literal)
    {
    }

    // At least one step is required, so "where " alone fails, and the end of the text must be
    // reached. In "where rok = 2005;" the integer ends at the semicolon, no " AND " follows, and
    // the leftover character rejects the clause.
    bool readClause()
    {
        if (!take(kWhere))
            return false;
        do {
            if (!readColumn() || !readOperator() || !readValue())
                return false;
        } while (take(kAnd));
        return m_pos == m_text.size();
    }

private:
    // Leaves the position alone on a mismatch, which lets readOperator try one operator after
    // another.
    bool take(const QString &word)
    {
        if (!m_text.sliced(m_pos).startsWith(word))
            return false;
        m_pos += word.size();
        return true;
    }

    bool readColumn()
    {
        // Takes the longest run of identifier characters before looking it up, so "rok2" does not
        // pass as "rok".
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isIdentifierChar(m_text[m_pos]))
            ++m_pos;
        return m_pos > start && m_columns.contains(m_text.sliced(start, m_pos - start), Qt::CaseInsensitive);
    }

    bool readOperator()
    {
        for (const QString &op : kOperators) {
            if (take(op))
                return true;
        }
        return false;
    }

    bool readValue()
    {
        if (m_pos < m_text.size() && m_text[m_pos] == u'\'')
            return readTextLiteral();
        return readInteger();
    }

    bool readInteger()
    {
        // A lone minus fails for want of digits. "12.5" is read up to the point, and the rest then
        // fails in readClause.
        if (m_pos < m_text.size() && m_text[m_pos] == u'-')
            ++m_pos;
        const qsizetype digitsStart = m_pos;
        while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
            ++m_pos;
        return m_pos > digitsStart;
    }

    // The literal must be the one the connection writes for the text it holds,
    // so nothing in it can end it early or carry a second statement.
    bool readTextLiteral()
    {
        const qsizetype start = m_pos++;
        QString value;
        // An escaped quote does not end the scan: 'a\'b' gives the value a'b. A doubled quote
        // does: 'a''b' ends after 'a', and the next quote is not " AND ", so the clause is
        // refused.
        while (m_pos < m_text.size() && m_text[m_pos] != u'\'') {
            if (m_text[m_pos] == u'\\') {
                if (++m_pos == m_text.size())
                    return false;
                value += unescaped(m_text[m_pos]);
            } else {
                value += m_text[m_pos];
            }
            ++m_pos;
        }
        if (m_pos == m_text.size())
            return false;
        ++m_pos;
        return m_literal(value) == m_text.sliced(start, m_pos - start);
    }

    QStringView m_text;
    const QStringList &m_columns;
    const TextLiteral &m_literal;
    qsizetype m_pos = 0;
};

} // namespace

bool isWellFormedFilterClause(const QString &clause, const QStringList &columns, const TextLiteral &literal)
{
    return clause.isEmpty() || ClauseReader(clause, columns, literal).readClause();
}

} // namespace dunra

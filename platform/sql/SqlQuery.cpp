#include "platform/sql/SqlQuery.h"

#include "platform/error/EDatabaseError.h"
#include "platform/sql/SqlConnection.h"

#include <QRegularExpression>
#include <utility>

namespace plat
{
namespace
{

// A later column of a name already taken is NAME_1, NAME_2, ... whichever is free.
FieldDefs fieldDefsOf(const QList<SqlColumn> &columns)
{
    FieldDefs defs;
    for (const SqlColumn &column : columns) {
        QString name = column.name;
        for (int suffix = 1; defs.indexOf(name) >= 0; ++suffix)
            name = column.name + u'_' + QString::number(suffix);
        defs.add(name, column.type, column.size);
    }
    return defs;
}

} // namespace

SqlQuery::SqlQuery(SqlConnection *connection) : m_connection(connection) {}

void SqlQuery::setConnection(SqlConnection *connection)
{
    close();
    m_connection = connection;
}

QString SqlQuery::sql() const
{
    return m_sqlLines.join(u'\n');
}

void SqlQuery::setSql(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // A break at the end closes the last line rather than opening a new one.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    if (text.isEmpty())
        lines.clear();
    setSqlLines(lines);
}

void SqlQuery::setSqlLines(const QStringList &lines)
{
    close();
    m_sqlLines = lines;
}

void SqlQuery::addSql(const QString &line)
{
    close();
    m_sqlLines.append(line);
}

void SqlQuery::clearSql()
{
    setSqlLines({});
}

void SqlQuery::setParam(const QString &name, const QVariant &value)
{
    for (SqlParam &param : m_params) {
        if (param.name.compare(name, Qt::CaseInsensitive) == 0) {
            param.value = value;
            return;
        }
    }
    m_params.append(SqlParam{name, value});
}

qint64 SqlQuery::execSql()
{
    return checkedConnection().execute(sql(), m_params).affectedRows();
}

void SqlQuery::setSortedFields(const QString &fields)
{
    if (!isActive()) {
        m_sortedFields = fields;
        return;
    }
    const QList<SqlRows::SortKey> keys = sortKeys(fields);
    const int currentRow = rowOf(bookmark());
    m_sortedFields = fields;
    if (keys.isEmpty())
        m_rows.unsort();
    else
        m_rows.sortBy(keys);
    m_position = currentRow >= 0 ? m_rows.positionOf(currentRow) : -1;
    resync();
}

void SqlQuery::internalOpen()
{
    SqlResult result = checkedConnection().execute(sql(), m_params);
    if (result.columnCount() == 0)
        throw EDatabaseError(QStringLiteral("The statement returned no rows to open"));
    mutableFieldDefs() = fieldDefsOf(result.columns());
    m_rows.assign(result.takeCells(), fieldDefs());
    m_position = -1;
    if (!m_sortedFields.isEmpty())
        m_rows.sortBy(sortKeys(m_sortedFields));
}

void SqlQuery::internalClose()
{
    m_rows.clear();
    m_position = -1;
    m_sortedFields.clear();
}

DataSet::ReadResult SqlQuery::internalRead(ReadMode mode, RecordBuffer &record)
{
    const int count = m_rows.rowCount();
    switch (mode) {
    case ReadMode::Current:
        if (!onRow())
            return ReadResult::NotFound;
        break;
    case ReadMode::Next:
        if (m_position >= count - 1) {
            m_position = count;
            return ReadResult::Eof;
        }
        ++m_position;
        break;
    case ReadMode::Prior:
        if (m_position <= 0) {
            m_position = -1;
            return ReadResult::Bof;
        }
        --m_position;
        break;
    }
    const int row = m_rows.rowAt(m_position);
    record.values = m_rows.rowValues(row);
    record.bookmark = bookmarkFromNumber(row);
    return ReadResult::Ok;
}

void SqlQuery::internalGotoBookmark(const Bookmark &bookmark)
{
    // Off the rows, so that reading the record there finds none.
    const int row = rowOf(bookmark);
    m_position = row >= 0 ? m_rows.positionOf(row) : -1;
}

void SqlQuery::internalPost(const RecordBuffer &, PostMode)
{
    throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void SqlQuery::internalDelete()
{
    throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

bool SqlQuery::internalBookmarkValid(const Bookmark &bookmark)
{
    return rowOf(bookmark) >= 0;
}

int SqlQuery::internalCompareBookmarks(const Bookmark &a, const Bookmark &b) const
{
    const int rowA = rowOf(a);
    const int rowB = rowOf(b);
    if (rowA < 0 || rowB < 0)
        return DataSet::internalCompareBookmarks(a, b);
    const int positionA = m_rows.positionOf(rowA);
    const int positionB = m_rows.positionOf(rowB);
    return (positionA > positionB) - (positionA < positionB);
}

int SqlQuery::internalRecNo() const
{
    return onRow() ? m_position + 1 : -1;
}

bool SqlQuery::internalSetRecNo(int recNo)
{
    if (recNo < 1 || recNo > m_rows.rowCount())
        return false;
    m_position = recNo - 1;
    return true;
}

SqlConnection &SqlQuery::checkedConnection() const
{
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("The query has no connection"));
    return *m_connection;
}

QList<SqlRows::SortKey> SqlQuery::sortKeys(const QString &fields) const
{
    QList<SqlRows::SortKey> keys;
    for (const QString &part : fields.split(u';')) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        const int column = fieldDefs().indexOf(name);
        if (column < 0)
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        keys.append(SqlRows::SortKey{column, fieldDefs().at(column).type});
    }
    return keys;
}

int SqlQuery::rowOf(const Bookmark &bookmark) const
{
    const auto row = bookmarkNumber(bookmark);
    return row && *row >= 0 && *row < m_rows.rowCount() ? int(*row) : -1;
}

} // namespace plat

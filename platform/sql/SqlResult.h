#pragma once
// The rows a statement returned, fetched into memory, with the description of
// their columns; values are typed as SqlValue.h says and null is QVariant().
// A statement that returns no rows gives a result without columns that tells
// how many rows it changed.

#include "platform/sql/SqlColumn.h"

#include <QList>
#include <QStringView>
#include <QVariant>
#include <utility>

namespace plat
{

class SqlResult
{
public:
    SqlResult() = default;
    // The values row after row, columns.size() of them in each row.
    SqlResult(QList<SqlColumn> columns, QList<QVariant> values);
    // A statement without rows.
    explicit SqlResult(qint64 affectedRows) : m_affectedRows(affectedRows) {}

    const QList<SqlColumn> &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_columns.isEmpty() ? 0 : int(m_values.size() / m_columns.size()); }
    const QVariant &value(int row, int column) const { return m_values.at(row * columnCount() + column); }
    // The column of that name, compared case-insensitively as the server does; -1 when none.
    int indexOf(QStringView name) const;
    // Rows that an insert, update or delete changed; 0 for a result with rows.
    qint64 affectedRows() const { return m_affectedRows; }

    // Hands the values over (row after row, as given) and leaves the result without rows.
    QList<QVariant> takeValues() { return std::exchange(m_values, {}); }

private:
    QList<SqlColumn> m_columns;
    QList<QVariant> m_values;
    qint64 m_affectedRows = 0;
};

} // namespace plat

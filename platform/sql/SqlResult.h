#pragma once
// The rows a statement returned, fetched into memory, with the description of
// their columns; values are typed as SqlValue.h says and null is QVariant().
// The cells are kept as the server's text and made into values when read.
// A statement that returns no rows gives a result without columns that tells
// how many rows it changed.

#include "platform/sql/SqlCells.h"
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
    // The cells row after row, columns.size() of them in each row.
    SqlResult(QList<SqlColumn> columns, SqlCells cells);
    // A statement without rows.
    explicit SqlResult(qint64 affectedRows) : m_affectedRows(affectedRows) {}

    const QList<SqlColumn> &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_cells.rowCount(); }
    QVariant value(int row, int column) const;
    // The column of that name, compared case-insensitively as the server does; -1 when none.
    int indexOf(QStringView name) const;
    // Rows that an insert, update or delete changed; 0 for a result with rows.
    qint64 affectedRows() const { return m_affectedRows; }

    // Hands the cells over and leaves the result without rows.
    SqlCells takeCells() { return std::exchange(m_cells, SqlCells(columnCount())); }

private:
    QList<SqlColumn> m_columns;
    SqlCells m_cells;
    qint64 m_affectedRows = 0;
};

} // namespace plat

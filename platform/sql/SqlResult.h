#pragma once
// The rows a statement returned, fetched into memory, with the description of
// their columns; values are typed as SqlValue.h says and null is QVariant().
// A statement that returns no rows gives a result without columns.

#include "platform/sql/SqlColumn.h"

#include <QList>
#include <QStringView>
#include <QVariant>

namespace plat
{

class SqlResult
{
public:
    SqlResult() = default;
    SqlResult(QList<SqlColumn> columns, QList<QVariantList> rows);

    const QList<SqlColumn> &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return int(m_rows.size()); }
    const QVariantList &row(int row) const { return m_rows.at(row); }
    const QVariant &value(int row, int column) const { return m_rows.at(row).at(column); }
    // The column of that name, compared case-insensitively as the server does; -1 when none.
    int indexOf(QStringView name) const;

private:
    QList<SqlColumn> m_columns;
    QList<QVariantList> m_rows;
};

} // namespace plat

#include "platform/sql/SqlResult.h"

#include "platform/sql/SqlValue.h"

#include <utility>

namespace plat
{

SqlResult::SqlResult(QList<SqlColumn> columns, SqlCells cells)
    : m_columns(std::move(columns)), m_cells(std::move(cells))
{
}

QVariant SqlResult::value(int row, int column) const
{
    if (m_cells.isNull(row, column))
        return QVariant();
    std::string buffer;
    return sqlTextToValue(m_columns.at(column).type, m_cells.text(row, column, buffer));
}

int SqlResult::indexOf(QStringView name) const
{
    for (int i = 0; i < columnCount(); ++i) {
        if (name.compare(m_columns[i].name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace plat

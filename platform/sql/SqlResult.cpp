#include "platform/sql/SqlResult.h"

#include <utility>

namespace plat
{

SqlResult::SqlResult(QList<SqlColumn> columns, QList<QVariant> values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{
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

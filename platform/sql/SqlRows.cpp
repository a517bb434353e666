#include "platform/sql/SqlRows.h"

#include "platform/sql/ValueOrder.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace plat
{

void SqlRows::assign(QList<QVariant> values, int columnCount)
{
    m_values = std::move(values);
    m_columnCount = columnCount;
    m_rowCount = columnCount > 0 ? int(m_values.size() / columnCount) : 0;
    unsort();
}

void SqlRows::clear()
{
    assign({}, 0);
}

QList<QVariant> SqlRows::rowValues(int row) const
{
    const auto first = m_values.cbegin() + qsizetype(row) * m_columnCount;
    return QList<QVariant>(first, first + m_columnCount);
}

void SqlRows::sortBy(const QList<SortKey> &keys)
{
    std::vector<int> order(static_cast<size_t>(m_rowCount));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const SortKey &key : keys) {
            const int result = compareFieldValues(key.type, value(a, key.column), value(b, key.column));
            if (result != 0)
                return result < 0;
        }
        return false;
    });
    std::vector<int> positions(order.size());
    for (size_t position = 0; position < order.size(); ++position)
        positions[size_t(order[position])] = int(position);
    m_order = std::move(order);
    m_positions = std::move(positions);
}

void SqlRows::unsort()
{
    m_order = {};
    m_positions = {};
}

} // namespace plat

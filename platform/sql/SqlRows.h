#pragma once
// The rows of an open query, held compactly: one value per cell, row after row,
// in one list, as the result handed them over. The rows are shown in the
// result's order or sorted in memory; a row keeps its number whatever the order.

#include "platform/data/FieldType.h"

#include <QList>
#include <QVariant>
#include <vector>

namespace plat
{

class SqlRows
{
public:
    struct SortKey {
        int column = 0;
        FieldType type = FieldType::Unknown;
    };

    // Takes values.size() / columnCount rows in the result's order.
    void assign(QList<QVariant> values, int columnCount);
    void clear();

    int rowCount() const { return m_rowCount; }
    const QVariant &value(int row, int column) const
    {
        return m_values.at(qsizetype(row) * m_columnCount + column);
    }
    QList<QVariant> rowValues(int row) const;

    // The row shown at a position (0 first) and the position of a row.
    int rowAt(int position) const { return m_order.empty() ? position : m_order[size_t(position)]; }
    int positionOf(int row) const { return m_positions.empty() ? row : m_positions[size_t(row)]; }

    // Ascending on the first key, then the next; rows that compare equal keep
    // the result's order.
    void sortBy(const QList<SortKey> &keys);
    // Back to the result's order.
    void unsort();

private:
    QList<QVariant> m_values;
    int m_columnCount = 0;
    int m_rowCount = 0;
    // Empty while the rows show in the result's order.
    std::vector<int> m_order;
    std::vector<int> m_positions;
};

} // namespace plat

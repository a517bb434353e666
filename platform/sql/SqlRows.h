#pragma once
// The rows of an open query, held compactly: the result's cells as the server
// sent them, made into field values when they are read. The rows are shown in
// the result's order or sorted in memory; a row keeps its number whatever the
// order.

#include "platform/data/FieldDefs.h"
#include "platform/sql/SqlCells.h"

#include <QList>
#include <QMetaType>
#include <QVariant>
#include <string>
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

    // Takes the cells, one column for each definition, in the result's order.
    void assign(SqlCells cells, const FieldDefs &defs);
    void clear();

    int rowCount() const { return m_cells.rowCount(); }
    // In the form FieldValue.h gives for the column's field.
    QVariant value(int row, int column) const;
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
    // The same, the cell's text copied through buffer.
    QVariant value(int row, int column, std::string &buffer) const;

    SqlCells m_cells;
    FieldDefs m_defs;
    // The type each column's values are kept as, when one type is all it takes.
    QList<QMetaType> m_keptTypes;
    // Empty while the rows show in the result's order.
    std::vector<int> m_order;
    std::vector<int> m_positions;
};

} // namespace plat

#include "platform/sql/SqlRows.h"

#include "platform/data/FieldValue.h"
#include "platform/sql/SqlValue.h"
#include "platform/sql/ValueOrder.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

namespace plat
{
namespace
{

// The type a field of the kind keeps its values as, when one type is all it
// takes; the server's values mostly arrive in it already.
QMetaType keptType(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Text:
        return QMetaType::fromType<QString>();
    case ValueKind::Int32:
        return QMetaType::fromType<int>();
    case ValueKind::Int64:
        return QMetaType::fromType<qint64>();
    case ValueKind::Boolean:
        return QMetaType::fromType<bool>();
    case ValueKind::Double:
        return QMetaType::fromType<double>();
    case ValueKind::Date:
        return QMetaType::fromType<QDate>();
    case ValueKind::Time:
        return QMetaType::fromType<QTime>();
    case ValueKind::Bytes:
        return QMetaType::fromType<QByteArray>();
    case ValueKind::DateTime: // kept naive, which the type alone does not tell
    case ValueKind::Any:
        break;
    }
    return QMetaType();
}

} // namespace

void SqlRows::assign(SqlCells cells, const FieldDefs &defs)
{
    m_cells = std::move(cells);
    m_defs = defs;
    m_keptTypes.clear();
    for (const FieldDef &def : defs)
        m_keptTypes.append(keptType(valueKindOf(def.type)));
    unsort();
}

void SqlRows::clear()
{
    assign(SqlCells(), FieldDefs());
}

QVariant SqlRows::value(int row, int column) const
{
    std::string buffer;
    return value(row, column, buffer);
}

QVariant SqlRows::value(int row, int column, std::string &buffer) const
{
    if (m_cells.isNull(row, column))
        return QVariant();
    const FieldDef &def = m_defs.at(column);
    QVariant value = sqlTextToValue(def.type, m_cells.text(row, column, buffer));
    if (!value.isNull() && value.metaType() != m_keptTypes[column])
        value = toFieldValue(def.type, value, def.name);
    return value;
}

QList<QVariant> SqlRows::rowValues(int row) const
{
    QList<QVariant> values;
    values.reserve(m_cells.columnCount());
    std::string buffer;
    for (int column = 0; column < m_cells.columnCount(); ++column)
        values.append(value(row, column, buffer));
    return values;
}

void SqlRows::sortBy(const QList<SortKey> &keys)
{
    const size_t rows = size_t(rowCount());
    // Each key's values are read once, not at every comparison.
    std::vector<std::vector<QVariant>> keyValues(size_t(keys.size()));
    for (qsizetype key = 0; key < keys.size(); ++key) {
        keyValues[size_t(key)].reserve(rows);
        for (size_t row = 0; row < rows; ++row)
            keyValues[size_t(key)].push_back(value(int(row), keys[key].column));
    }
    std::vector<int> order(rows);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (qsizetype key = 0; key < keys.size(); ++key) {
            const std::vector<QVariant> &values = keyValues[size_t(key)];
            const int result = compareFieldValues(keys[key].type, values[size_t(a)], values[size_t(b)]);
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

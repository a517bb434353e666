/*
 * Decides which of two memory records comes first. CompareRecords walks the sort fields until one
 * differs, settling nulls itself and leaving two present values to compareValues, which picks the
 * comparison by field type. When no field decides, the record identifiers do. The helpers reduce
 * each outcome to -1, 0 or 1, so the direction can be applied by a plain multiplication.
 */
#include "dbf/components/DsMemTableOrder.h"

#include "platform/data/TextCollation.h"

#include <QDateTime>

using plat::FieldType;

namespace
{

// Needs only the < operator of T: for 2 and 5 it gives 0 - 1 = -1.
template <typename T> int threeWay(const T &a, const T &b)
{
    return (b < a) - (a < b);
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

// Bytes, VarBytes, ADT and Variant are accepted here although compareValues answers 0 for them, so
// a sort on such a field separates nulls from values and leaves the rest to the next field or the
// identifier.
bool IsSortableType(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Boolean:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
    case FieldType::Bytes:
    case FieldType::VarBytes:
    case FieldType::AutoInc:
    case FieldType::FixedChar:
    case FieldType::WideString:
    case FieldType::Largeint:
    case FieldType::ADT:
    case FieldType::Variant:
    case FieldType::Guid:
        return true;
    default:
        return false;
    }
}

TDsMemRecordOrder::TDsMemRecordOrder(QList<TDsSortField> fields, bool caseInsensitive, bool descending)
    : m_fields(std::move(fields)), m_caseInsensitive(caseInsensitive), m_descending(descending)
{
}

bool TDsMemRecordOrder::HasField(int index) const
{
    for (const TDsSortField &field : m_fields) {
        if (field.Index == index)
            return true;
    }
    return false;
}

int TDsMemRecordOrder::CompareRecords(const TMemoryRecord &a, const TMemoryRecord &b) const
{
    // The direction covers nulls and identifiers as well as values, so a descending order puts
    // nulls last and newer records first among equals.
    const int direction = m_descending ? -1 : 1;
    for (const TDsSortField &field : m_fields) {
        // Each Index must lie within Values of both records, since at() does not accept a position
        // past the end.
        const QVariant &left = a.Values.at(field.Index);
        const QVariant &right = b.Values.at(field.Index);
        int result;
        // With only a present the result is 1 - 0 = 1, which puts the null b first; two nulls give
        // 0 and the next field decides.
        if (left.isValid() && right.isValid())
            result = compareValues(field.Type, left, right);
        else
            result = int(left.isValid()) - int(right.isValid());
        if (result != 0)
            return direction * result;
    }
    return direction * threeWay(a.Id, b.Id);
}

int TDsMemRecordOrder::compareValues(FieldType type, const QVariant &a, const QVariant &b) const
{
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
        // compareText promises only a sign, so its result is brought to -1, 0 or 1 like the
        // others.
        return sign(plat::compareText(a.toString(), b.toString(),
                                      m_caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive));
    case FieldType::Guid:
        // The case setting of the order is ignored here, because the hexadecimal digits of a GUID
        // mean the same in either case.
        return sign(plat::compareText(a.toString(), b.toString(), Qt::CaseInsensitive));
    case FieldType::Smallint:
    case FieldType::Word:
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Largeint:
        return threeWay(a.toLongLong(), b.toLongLong());
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        return threeWay(a.toDouble(), b.toDouble());
    case FieldType::Date:
        return threeWay(a.toDate(), b.toDate());
    case FieldType::Time:
        return threeWay(a.toTime(), b.toTime());
    case FieldType::DateTime:
        return threeWay(a.toDateTime(), b.toDateTime());
    case FieldType::Boolean:
        return threeWay(a.toBool(), b.toBool());
    default:
        // Binary and structured values have no order.
        return 0;
    }
}

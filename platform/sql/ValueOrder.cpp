#include "platform/sql/ValueOrder.h"

#include "platform/data/FieldValue.h"
#include "platform/data/TextCollation.h"

namespace plat
{
namespace
{

template <typename T> int compareOrdered(const T &a, const T &b)
{
    return (b < a) - (a < b);
}

} // namespace

int compareFieldValues(FieldType type, const QVariant &a, const QVariant &b)
{
    const bool aNull = isNullValue(a);
    const bool bNull = isNullValue(b);
    if (aNull || bNull)
        return int(!aNull) - int(!bNull);
    switch (valueKindOf(type)) {
    case ValueKind::Text:
        return compareText(a.toString(), b.toString(), Qt::CaseSensitive);
    case ValueKind::Int32:
    case ValueKind::Int64:
        return compareOrdered(a.toLongLong(), b.toLongLong());
    case ValueKind::Boolean:
        return compareOrdered(a.toBool(), b.toBool());
    case ValueKind::Double:
        return compareOrdered(a.toDouble(), b.toDouble());
    case ValueKind::Date:
        return compareOrdered(a.toDate(), b.toDate());
    case ValueKind::Time:
        return compareOrdered(a.toTime(), b.toTime());
    case ValueKind::DateTime:
        return compareOrdered(a.toDateTime(), b.toDateTime());
    case ValueKind::Bytes:
        return compareOrdered(a.toByteArray(), b.toByteArray());
    case ValueKind::Any:
        break;
    }
    return compareText(fieldValueText(type, a, TextPurpose::Plain),
                       fieldValueText(type, b, TextPurpose::Plain), Qt::CaseSensitive);
}

} // namespace plat

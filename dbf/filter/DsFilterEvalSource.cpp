/*
 * Turns one field of the current record into a filter value by switching on the data type the
 * source reports and calling the accessor that fits it.
 */
#include "dbf/filter/DsFilterEvalSource.h"

namespace dsfilter
{

TDsFilterValue readField(const DsFilterFieldSource &fields, int field)
{
    using plat::FieldType;
    switch (fields.fieldType(field)) {
    case FieldType::String:
    case FieldType::WideString:
        return TDsFilterValue::string(fields.asString(field));
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
        return TDsFilterValue::fromInteger(fields.asInteger(field));
    case FieldType::Boolean:
        return TDsFilterValue::fromBoolean(fields.asBoolean(field));
    // All three go through a double, so digits beyond its precision are lost before the filter
    // sees them.
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        return TDsFilterValue::fromFloat(fields.asFloat(field));
    case FieldType::Date:
        return TDsFilterValue::fromDateTime(DsFilterKind::Date, fields.asDateTime(field));
    case FieldType::Time:
        return TDsFilterValue::fromDateTime(DsFilterKind::Time, fields.asDateTime(field));
    case FieldType::DateTime:
        return TDsFilterValue::fromDateTime(DsFilterKind::DateTime, fields.asDateTime(field));
    // An unlisted type gives a value and not an exception, so a filter naming such a field still
    // parses.
    default:
        return TDsFilterValue::error();
    }
}

} // namespace dsfilter

/*
 * Builds filter values so that the kind and the member it selects are set together, while the
 * other members keep their defaults.
 */
#include "dbf/filter/DsFilterEvalValue.h"

#include <utility>

TDsFilterValue TDsFilterValue::null()
{
    TDsFilterValue value;
    value.kind = DsFilterKind::Null;
    return value;
}

TDsFilterValue TDsFilterValue::string(QString text)
{
    TDsFilterValue value;
    value.kind = DsFilterKind::String;
    value.text = std::move(text);
    // Counts UTF-16 units: a text of 300 keeps its first 255, and a shorter one is unchanged.
    value.text.truncate(kDsFilterMaxText);
    return value;
}

TDsFilterValue TDsFilterValue::fromBoolean(bool boolean)
{
    TDsFilterValue value;
    value.kind = DsFilterKind::Boolean;
    value.boolean = boolean;
    return value;
}

TDsFilterValue TDsFilterValue::fromInteger(qint32 integer)
{
    TDsFilterValue value;
    value.kind = DsFilterKind::Integer;
    value.integer = integer;
    return value;
}

TDsFilterValue TDsFilterValue::fromFloat(double number)
{
    TDsFilterValue value;
    value.kind = DsFilterKind::Float;
    value.number = number;
    return value;
}

TDsFilterValue TDsFilterValue::fromDateTime(DsFilterKind kind, double days)
{
    TDsFilterValue value;
    value.kind = kind;
    // Shares the member that floats use, so only the kind tells them apart.
    value.number = days;
    return value;
}

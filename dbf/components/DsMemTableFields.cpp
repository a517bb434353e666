/*
 * Answers a filter by field position: findField turns a name into an index among the definitions,
 * and the other methods use that index for definition and field alike, so both lists must keep the
 * same order.
 */
#include "dbf/components/DsMemTableFields.h"

#include "platform/text/DayNumber.h"

int TDsMemTableFields::findField(QStringView name) const
{
    return m_dataSet.fieldDefs().indexOf(name.toString());
}

plat::FieldType TDsMemTableFields::fieldType(int field) const
{
    return m_dataSet.fieldDefs().at(field).type;
}

bool TDsMemTableFields::isNull(int field) const
{
    return m_dataSet.field(field).isNull();
}

QString TDsMemTableFields::asString(int field) const
{
    return m_dataSet.field(field).asString();
}

qint32 TDsMemTableFields::asInteger(int field) const
{
    return m_dataSet.field(field).asInteger();
}

bool TDsMemTableFields::asBoolean(int field) const
{
    return m_dataSet.field(field).asBoolean();
}

double TDsMemTableFields::asFloat(int field) const
{
    return m_dataSet.field(field).asFloat();
}

double TDsMemTableFields::asDateTime(int field) const
{
    const QDateTime value = m_dataSet.field(field).asDateTime();
    // An invalid date-time reads as 0.0, so a missing value has to be told apart with isNull.
    return value.isValid() ? plat::toDayNumber(value) : 0.0;
}

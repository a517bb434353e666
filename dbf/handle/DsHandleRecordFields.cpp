#include "dbf/handle/DsHandleRecordFields.h"

int TDsHandleRecordFields::findField(std::string_view name) const
{
    const TDsCustomField *field = m_header.FindField(name);
    return field ? field->FieldNo() - 1 : -1;
}

plat::FieldType TDsHandleRecordFields::fieldType(int field) const
{
    return at(field).GetDataType();
}

bool TDsHandleRecordFields::isNull(int field) const
{
    return at(field).IsNull(m_record);
}

std::string TDsHandleRecordFields::asString(int field) const
{
    return at(field).AsString(m_record);
}

qint32 TDsHandleRecordFields::asInteger(int field) const
{
    return at(field).AsInteger(m_record);
}

bool TDsHandleRecordFields::asBoolean(int field) const
{
    return at(field).AsBoolean(m_record);
}

double TDsHandleRecordFields::asFloat(int field) const
{
    return at(field).AsFloat(m_record);
}

double TDsHandleRecordFields::asDateTime(int field) const
{
    return at(field).AsDateTime(m_record);
}

#pragma once
// The fields of a memory table as its filter expression reads them: names and
// types from the field definitions (so a filter compiles before the fields
// exist), values through the ordinary field access of the record under test.

#include "dbf/filter/DsFilterEvalSource.h"
#include "platform/data/DataSet.h"

class TDsMemTableFields : public DsFilterFieldSource
{
public:
    // dataSet must outlive the fields.
    explicit TDsMemTableFields(const plat::DataSet &dataSet) : m_dataSet(dataSet) {}

    int findField(QStringView name) const override;
    plat::FieldType fieldType(int field) const override;

    bool isNull(int field) const override;
    QString asString(int field) const override;
    qint32 asInteger(int field) const override;
    bool asBoolean(int field) const override;
    double asFloat(int field) const override;
    double asDateTime(int field) const override;

private:
    const plat::DataSet &m_dataSet;
};

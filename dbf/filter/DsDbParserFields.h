#pragma once
// What the filter of a table handle reads: the handle's fields and its current
// record, with names and text in the table's Windows-1250 bytes.
// TDsHandleRecordFields implements this over a handle's header (FindField)
// and its field accessors (IsNull, AsString, AsInteger, AsBoolean, AsFloat,
// AsDateTime); fields are numbered from 0 (field number - 1).

#include "dbf/filter/DsFilterEvalSource.h"
#include "platform/data/FieldType.h"

#include <QtGlobal>
#include <string>
#include <string_view>

class DsDbParserFields
{
public:
    virtual ~DsDbParserFields() = default;

    // The first field whose name equals name ignoring case, or -1.
    virtual int findField(std::string_view name) const = 0;
    virtual plat::FieldType fieldType(int field) const = 0;

    // The accessors answer for a null field too (an all-blank character field
    // reads as one blank).
    virtual bool isNull(int field) const = 0;
    virtual std::string asString(int field) const = 0;
    virtual qint32 asInteger(int field) const = 0;
    virtual bool asBoolean(int field) const = 0;
    virtual double asFloat(int field) const = 0;
    virtual double asDateTime(int field) const = 0;
};

// The byte fields seen as the evaluator's QString fields.
class DsDbParserFieldSource : public DsFilterFieldSource
{
public:
    explicit DsDbParserFieldSource(const DsDbParserFields &record) : m_record(record) {}

    int findField(QStringView name) const override;
    plat::FieldType fieldType(int field) const override { return m_record.fieldType(field); }
    bool isNull(int field) const override { return m_record.isNull(field); }
    QString asString(int field) const override;
    qint32 asInteger(int field) const override { return m_record.asInteger(field); }
    bool asBoolean(int field) const override { return m_record.asBoolean(field); }
    double asFloat(int field) const override { return m_record.asFloat(field); }
    double asDateTime(int field) const override { return m_record.asDateTime(field); }

private:
    const DsDbParserFields &m_record;
};

#pragma once
// The fields of a table handle as its filter reads them: the header's fields
// and their accessors, decoding one record at a time.

#include "dbf/file/DsDbApi.h"
#include "dbf/filter/DsDbParserFields.h"

class TDsHandleRecordFields : public DsDbParserFields
{
public:
    // header must outlive the fields.
    explicit TDsHandleRecordFields(const TDsCustomHeader &header) : m_header(header) {}

    // The raw record (status byte first) that the accessors decode; an empty one
    // stands for the handle's current record. The bytes must stay valid while
    // they are read.
    void SetRecord(std::span<const uint8_t> record) { m_record = record; }

    int findField(std::string_view name) const override;
    plat::FieldType fieldType(int field) const override;
    bool isNull(int field) const override;
    std::string asString(int field) const override;
    qint32 asInteger(int field) const override;
    bool asBoolean(int field) const override;
    double asFloat(int field) const override;
    double asDateTime(int field) const override;

private:
    const TDsCustomField &at(int field) const { return *m_header.Fields(field); }

    const TDsCustomHeader &m_header;
    std::span<const uint8_t> m_record;
};

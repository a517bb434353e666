#pragma once
// The header of a dBase table: the header record with its version byte, record
// count and sizes, and the field descriptors that follow it.

#include "dbf/file/DsDbApi.h"
#include "dbf/file/DsDbfField.h"

#include <array>

// The level a version byte stands for (0: not a table file). Version 0x03 is
// level 2 when the table carries a language-driver byte.
int DbfLevel(uint8_t version, uint8_t languageDriver);

class TDbfHeader final : public TDsCustomHeader
{
public:
    static constexpr int kHeaderRecordSize = 32;
    static constexpr int kLevel4HeaderRecordSize = 68;
    static constexpr uint8_t kEndOfFileMark = 0x1A; // right after the last record

    explicit TDbfHeader(TDsFile &file);

    // Reads and checks the header record and the field descriptors: 3, 4, 40
    // (encrypted), 48 (not a table file or a damaged header: fields of no length
    // or past the record, a record count above kMaxRecordCount).
    TDsResult ReadHeader() override;
    TDsResult WriteHeader() override;
    TDsResult WriteHeaderRecord() override;

    int GetHeaderSize() const override;
    int GetRecordSize() const override;
    int32_t GetRecordCount() const override;
    void SetRecordCount(int32_t count) override;
    bool IsEncrypted() const override { return m_record[15] == 1; }
    bool HasProductionIndex() const { return m_record[28] == 1; }

    uint8_t Version() const { return m_record[0]; }
    uint8_t LanguageDriver() const { return m_record[29]; }
    int Level() const { return DbfLevel(m_record[0], m_record[29]); }
    int GetHeaderRecordSize() const { return Level() == 4 ? kLevel4HeaderRecordSize : kHeaderRecordSize; }
    int DescriptorSize() const { return Level() == 4 ? 48 : 32; }
    // The driver name of the level-4 extension.
    std::string DriverName() const;

    // Fills the header record of a new table for the requested level and code
    // page from the fields it has now: 37 when the record or the header would not
    // fit the header's 16-bit sizes.
    TDsResult InitNewHeader(int requestedLevel, CP_TYPE codePage);
    // Field offsets from the lengths, in descriptor order.
    void CalcFieldOffsets();
    TDbfField &DbfField(int index) const { return static_cast<TDbfField &>(*Fields(index)); }

private:
    TDsResult readHeaderRecord();
    TDsResult readFieldDescriptors();
    TDsResult checkRecordLayout() const;
    TDsResult writeFieldDescriptors();
    // The descriptor terminator (while there are no records) and the end-of-file mark.
    TDsResult writeEndMarks();

    std::array<uint8_t, kLevel4HeaderRecordSize> m_record{};
};

#pragma once
// An open dBase table: its header and fields, its memo file, and the record
// format (status byte '*' for a deleted record, ' ' for a live one).

#include "dbf/file/DsDbfField.h"
#include "dbf/file/DsDbfHeader.h"
#include "dbf/handle/DsCustomHandle.h"
#include "dbf/handle/DsDbfBlob.h"

class TDbfHandle : public TDsCustomHandle
{
public:
    // Opens an existing table; Status() gives the outcome: 0, or 2, 3, 4, 40, 48.
    // Without options: a cache of 100 records, deleted records hidden, ascii_ANSI.
    TDbfHandle(const QString &path, bool readOnly, bool exclusive, const TDbfOptions *options);
    // Prepares a new table at options' level and code page: with the create flag
    // the file is created, or emptied once no other handle holds it. The handle
    // only serves AddField and WriteNewHeader.
    static std::unique_ptr<TDbfHandle> CreateNew(const QString &path, const TDbfOptions *options);
    ~TDbfHandle() override;

    // Appends a field described for the table's level (see TDbfField::Describe).
    TDsResult AddField(std::string_view name, plat::FieldType dataType, bool required, int precision,
                       int size);
    // Lays the header, the descriptors and the end marks down; the handle's open
    // status when the file did not open.
    TDsResult WriteNewHeader();

    TDbfHeader &DbfHeader() const { return static_cast<TDbfHeader &>(Header()); }
    TDbfBlobHandle &BlobHandle() { return m_blob; }

    uint8_t GetRecordStatus(std::span<const uint8_t> record) const override;
    void SetRecordStatus(std::span<uint8_t> record, uint8_t status) const override;
    TDsResult WriteRecordStatus(int32_t recNo, uint8_t status) override;
    int GetBookmarkSize() const override { return 4; }

protected:
    std::span<const uint8_t> RecordsEndMark() const override;

private:
    struct NewTable {
    };
    TDbfHandle(NewTable, const QString &path, const TDbfOptions *options);

    TDbfBlobHandle m_blob{*this};
    int m_requestedLevel = 4;
};

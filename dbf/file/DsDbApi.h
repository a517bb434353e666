#pragma once
// The format-independent parts of the table engine: the values a field decodes
// to, the options and record information of the flat layer, the abstract field
// and header, and the database folder handle.

#include "dbf/file/DsCP.h"
#include "dbf/file/DsConsts.h"
#include "platform/data/FieldType.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class TDsCustomHeader;
class TDsFile;

// A decoded field value. Text is Windows-1250 bytes; fields the engine copies raw
// give their bytes too. Memo fields give their block number.
using TDsFieldValue = std::variant<std::string, int32_t, bool, double, QDate, QDateTime>;

// What the table component passes when it opens or creates a table. The defaults
// are those of a table opened without options.
struct TDbfOptions {
    bool Create = false;
    int32_t BufferRecords = 100;
    bool ShowDeleted = false;
    CP_TYPE CodePage = ascii_ANSI;
    uint16_t Level = 4; // requested table level of a new table
};

inline constexpr uint8_t kRecordLive = 0;
inline constexpr uint8_t kRecordDeleted = 3;

// What a read gives back about the record it read.
struct TDbfRecInfo {
    int32_t RecNo = 0;
    uint8_t Status = kRecordLive;
    bool Deleted = false;
};

// Option bits of filters and of Locate.
inline constexpr uint8_t kDsCaseInsensitive = 0x01;
inline constexpr uint8_t kDsNoPartialCompare = 0x02; // filters
inline constexpr uint8_t kDsPartialKey = 0x02;       // Locate

// One field of a header.
class TDsCustomField
{
public:
    TDsCustomField(TDsCustomHeader &header, uint16_t fieldNo) : m_header(header), m_fieldNo(fieldNo) {}
    virtual ~TDsCustomField() = default;
    TDsCustomField(const TDsCustomField &) = delete;
    TDsCustomField &operator=(const TDsCustomField &) = delete;

    TDsCustomHeader &Header() const { return m_header; }
    uint16_t FieldNo() const { return m_fieldNo; }
    // Offset inside a record; 0 is the status byte.
    uint16_t Offset() const { return m_offset; }
    void SetOffset(uint16_t offset) { m_offset = offset; }
    // The code page's tables through which text passes into and out of the file.
    const TDsTranslation &Translation() const { return m_translation; }
    void SetTranslation(const TDsTranslation &translation) { m_translation = translation; }

    virtual int GetDecimals() const = 0;
    virtual std::string GetName() const = 0;
    virtual char GetTypeLetter() const = 0;
    virtual int GetLength() const = 0;
    virtual plat::FieldType GetDataType() const = 0;

    // Decodes the field of record (the handle's current record when record is
    // empty) into value when one is given; answers whether the field is null.
    virtual bool GetData(std::span<const uint8_t> record, TDsFieldValue *value) const = 0;
    // Encodes value (nullptr: null) into the field of record (the current record
    // when empty).
    virtual TDsResult PutData(const TDsFieldValue *value, std::span<uint8_t> record) = 0;
    // Fills the descriptor of a new table's field for the given data type.
    virtual TDsResult Describe(std::string_view name, plat::FieldType dataType, bool required, int precision,
                               int size) = 0;

    // Values of the field in record, or in the handle's current record when
    // record is empty.
    bool AsBoolean(std::span<const uint8_t> record = {}) const;
    double AsFloat(std::span<const uint8_t> record = {}) const;
    int32_t AsInteger(std::span<const uint8_t> record = {}) const;
    std::string AsString(std::span<const uint8_t> record = {}) const;
    double AsDateTime(std::span<const uint8_t> record = {}) const; // days since 30 December 1899
    bool IsNull(std::span<const uint8_t> record = {}) const;

private:
    TDsCustomHeader &m_header;
    uint16_t m_fieldNo;
    uint16_t m_offset = 0;
    TDsTranslation m_translation;
};

// The header of an open table and its fields, in record order, with the record
// that fields decode when they are given none.
class TDsCustomHeader
{
public:
    explicit TDsCustomHeader(TDsFile &file) : m_file(file) {}
    virtual ~TDsCustomHeader() = default;
    TDsCustomHeader(const TDsCustomHeader &) = delete;
    // Positions run from 0 to count + 1 in 32 bits, so a table holds one record
    // less than the largest 32-bit number.
    static constexpr int32_t kMaxRecordCount = 2147483646;

    TDsCustomHeader &operator=(const TDsCustomHeader &) = delete;

    virtual TDsResult ReadHeader() = 0;
    virtual TDsResult WriteHeader() = 0;
    // Rewrites the header record alone (record count, sizes).
    virtual TDsResult WriteHeaderRecord() = 0;
    virtual int GetHeaderSize() const = 0;
    virtual int GetRecordSize() const = 0;
    virtual int32_t GetRecordCount() const = 0;
    virtual void SetRecordCount(int32_t count) = 0;
    virtual bool IsEncrypted() const = 0;

    TDsFile &File() const { return m_file; }

    int FieldCount() const { return int(m_fields.size()); }
    // 0-based.
    TDsCustomField *Fields(int index) const { return m_fields[size_t(index)].get(); }
    // The field joins with the header's translation.
    void AddFieldObject(std::unique_ptr<TDsCustomField> field);
    // The first field of that name, ignoring case; nullptr when there is none.
    TDsCustomField *FindField(std::string_view name) const;
    void ClearLists() { m_fields.clear(); }

    // Hands the code page's tables to every field, now and when one is added.
    void SetTranslation(const TDsTranslation &translation);

    // The handle's current record (its cache slot); empty before the first read.
    std::span<const uint8_t> CurrentRecord() const { return m_currentRecord; }
    std::span<uint8_t> CurrentRecord() { return m_currentRecord; }
    void SetCurrentRecord(std::span<uint8_t> record) { m_currentRecord = record; }

private:
    TDsFile &m_file;
    std::vector<std::unique_ptr<TDsCustomField>> m_fields;
    TDsTranslation m_translation;
    std::span<uint8_t> m_currentRecord;
};

// The folder of a database; it exists exactly while the database is connected.
class TDsDbHandle
{
public:
    explicit TDsDbHandle(QString folderName) : m_folderName(std::move(folderName)) {}
    const QString &FolderName() const { return m_folderName; }
    void SetFolderName(const QString &folderName) { m_folderName = folderName; }

private:
    QString m_folderName;
};

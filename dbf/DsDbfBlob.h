#pragma once
// The memo file of an open dBase table (.dbt, .fpt at level 5), read only: the
// engine reads memo texts but writes none.

#include "dbf/DsDbApi.h"
#include "dbf/DsFile.h"

#include <array>

class TDbfHandle;

class TDbfBlobHandle
{
public:
    static constexpr size_t kMemoHeaderSize = 512;

    explicit TDbfBlobHandle(TDbfHandle &table) : m_table(table) {}

    // Opens the memo file beside the table in the table's open mode. A missing
    // memo file is no error; one whose header is short or names no block size,
    // beside a table with memo fields, gives 48.
    TDsResult Open();
    bool IsOpen() const { return m_file.IsOpen(); }

    // Size of the memo of field fieldNo (from 1) of record (the current record
    // when empty); 0 for a null field. 48 when the memo runs past its file.
    TDsResult GetBlobSize(std::span<const uint8_t> record, int fieldNo, int32_t &size);
    // Reads dest.size() bytes of that memo from offset; 32 when fewer were there
    // (the bytes read are kept and counted in read).
    TDsResult ReadBlob(std::span<const uint8_t> record, int fieldNo, int32_t offset, std::span<uint8_t> dest,
                       int32_t &read);

    // The memo file's path: the table's with ".dbt", or ".fpt" at level 5.
    static QString MemoPath(const QString &tablePath, int level);

private:
    // The memo's block number: 0 when the field holds none.
    TDsResult blockOf(std::span<const uint8_t> record, int fieldNo, int32_t &block) const;
    int64_t blockSize() const;
    // Where the memo text starts after the block's start.
    int64_t dataOffset() const;

    TDbfHandle &m_table;
    TDsFile m_file;
    std::array<uint8_t, kMemoHeaderSize> m_header{};
};

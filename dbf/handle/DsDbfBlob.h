#pragma once
// The memo file of an open dBase table (.dbt, .fpt at level 5). Memos are read
// at every level; they are written as dBase IV memo blocks (DsDbfBlobWrite.cpp)
// only, and never over a memo already stored: a changed memo gets new blocks.

#include "dbf/file/DsDbApi.h"
#include "dbf/file/DsFile.h"

#include <array>

class TDbfHandle;

class TDbfBlobHandle
{
public:
    static constexpr size_t kMemoHeaderSize = 512;
    // A dBase IV block run starts with FF FF 08 00 and the run's length.
    static constexpr int64_t kBlockHeaderSize = 8;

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

    // Stores data as a new memo at the memo file's next free block and answers
    // that block: the blocks first, then the header's next free block. 21 for
    // memo formats other than dBase IV's. A table without its memo file gets an
    // empty one first; 2 when a memo file is there but could not be opened.
    TDsResult AppendBlob(std::span<const uint8_t> data, int32_t &block);
    // Cuts the memo file to its header with no blocks in use.
    TDsResult Empty();

    // The memo file's path: the table's with ".dbt", or ".fpt" at level 5.
    static QString MemoPath(const QString &tablePath, int level);

private:
    // The memo's block number: 0 when the field holds none.
    TDsResult blockOf(std::span<const uint8_t> record, int fieldNo, int32_t &block) const;
    int64_t blockSize() const;
    // Lays down an empty dBase IV memo file where none is and opens it.
    TDsResult createMissingFile();
    // Where the memo text starts after the block's start.
    int64_t dataOffset() const;

    TDbfHandle &m_table;
    TDsFile m_file;
    std::array<uint8_t, kMemoHeaderSize> m_header{};
};

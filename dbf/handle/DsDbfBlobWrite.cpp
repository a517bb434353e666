// Writing dBase IV memo blocks: each block run starts with FF FF 08 00 and the
// length of text and those 8 bytes, the text follows and zeros fill the last
// block. The header's first word is the next free block.
#include "dbf/file/DsDbfHeader.h"
#include "dbf/file/DsDbfMemoFile.h"
#include "dbf/file/DsFile.h"
#include "dbf/handle/DsDbfBlob.h"
#include "dbf/handle/DsDbfHandle.h"

#include <QFileInfo>
#include <limits>
#include <vector>

namespace
{

constexpr uint8_t kBlockMark[4] = {0xFF, 0xFF, 0x08, 0x00};

void putLittleEndian32(uint8_t *p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(value >> (8 * i));
}

} // namespace

TDsResult TDbfBlobHandle::AppendBlob(std::span<const uint8_t> data, int32_t &block)
{
    block = 0;
    const int level = m_table.DbfHeader().Level();
    if (level == 1 || level == 5)
        return DsErr::FieldReadOnly;
    if (!m_file.IsOpen()) {
        if (const TDsResult r = createMissingFile())
            return r;
    }
    const int64_t size = blockSize();
    if (size <= 0)
        return DsErr::InvalidDatabaseFile;
    const int64_t length = int64_t(data.size()) + TDbfBlobHandle::kBlockHeaderSize;
    const int64_t blocks = (length + size - 1) / size;
    const int64_t first = std::max<int64_t>(DbtNextFreeBlock(m_header), 1);
    if (length > std::numeric_limits<int32_t>::max() || first + blocks > std::numeric_limits<int32_t>::max())
        return DsErr::InvalidParameter;

    std::vector<uint8_t> run(size_t(blocks * size), 0);
    std::copy(std::begin(kBlockMark), std::end(kBlockMark), run.begin());
    putLittleEndian32(run.data() + 4, uint32_t(length));
    std::copy(data.begin(), data.end(), run.begin() + TDbfBlobHandle::kBlockHeaderSize);
    if (m_file.WriteAt(first * size, run.data(), run.size()) != int64_t(run.size()))
        return DsErr::CannotWriteFile;

    std::array<uint8_t, kMemoHeaderSize> header = m_header;
    putLittleEndian32(header.data(), uint32_t(first + blocks));
    if (m_file.WriteAt(0, header.data(), 4) != 4)
        return DsErr::CannotWriteFile;
    m_header = header;
    block = int32_t(first);
    return DsErr::Ok;
}

TDsResult TDbfBlobHandle::createMissingFile()
{
    const QString path = MemoPath(m_table.Path(), m_table.DbfHeader().Level());
    // Only where there is none: a memo file that is there but did not open is
    // held or refused, and never written over.
    if (QFileInfo::exists(ResolvePathCase(path)))
        return DsErr::CannotOpenFile;
    if (!WriteEmptyDbt(path, DbtCreation::NewOnly))
        return DsErr::CannotCreateFile;
    if (const TDsResult r = Open())
        return r;
    return m_file.IsOpen() ? DsErr::Ok : DsErr::CannotOpenFile;
}

TDsResult TDbfBlobHandle::Empty()
{
    if (!m_file.IsOpen())
        return DsErr::Ok;
    putLittleEndian32(m_header.data(), 1);
    if (m_file.WriteAt(0, m_header.data(), 4) != 4)
        return DsErr::CannotWriteFile;
    return m_file.Truncate(int64_t(kMemoHeaderSize)) ? DsErr::Ok : DsErr::CannotWriteFile;
}

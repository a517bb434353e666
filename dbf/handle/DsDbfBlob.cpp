#include "dbf/handle/DsDbfBlob.h"

#include "dbf/file/DsDbUtils.h"
#include "dbf/file/DsDbfField.h"
#include "dbf/file/DsDbfHeader.h"
#include "dbf/handle/DsDbfHandle.h"

#include <QFileInfo>
#include <limits>

namespace
{

constexpr int64_t kLevel1BlockSize = 512;

uint32_t littleEndian32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t bigEndian32(const uint8_t *p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

} // namespace

QString TDbfBlobHandle::MemoPath(const QString &tablePath, int level)
{
    const QString extension = level == 5 ? QStringLiteral(".fpt") : QStringLiteral(".dbt");
    const qsizetype slash = tablePath.lastIndexOf(u'/');
    const qsizetype dot = tablePath.lastIndexOf(u'.');
    return (dot > slash ? tablePath.left(dot) : tablePath) + extension;
}

TDsResult TDbfBlobHandle::Open()
{
    const TDbfHeader &header = m_table.DbfHeader();
    const QString path = MemoPath(m_table.Path(), header.Level());
    const bool opened =
        m_file.Open(path, m_table.IsReadOnly() ? TDsFile::Access::ReadOnly : TDsFile::Access::ReadWrite,
                    m_table.IsExclusive() ? TDsFile::Share::Exclusive : TDsFile::Share::Shared);
    if (!opened)
        return DsErr::Ok;
    const int64_t got = m_file.ReadAt(0, m_header.data(), m_header.size());
    bool hasMemoFields = false;
    for (int i = 0; i < header.FieldCount(); ++i)
        hasMemoFields = hasMemoFields || IsMemoLetter(header.Fields(i)->GetTypeLetter());
    if (hasMemoFields && (got != int64_t(m_header.size()) || blockSize() <= 0))
        return DsErr::InvalidDatabaseFile;
    return DsErr::Ok;
}

int64_t TDbfBlobHandle::blockSize() const
{
    switch (m_table.DbfHeader().Level()) {
    case 1:
        return kLevel1BlockSize;
    case 5:
        return int64_t(m_header[6]) << 8 | m_header[7];
    default:
        return int64_t(m_header[20]) | int64_t(m_header[21]) << 8;
    }
}

int64_t TDbfBlobHandle::dataOffset() const
{
    // dBase III blocks hold the text alone; the later formats start with a block header.
    return m_table.DbfHeader().Level() == 1 ? 0 : kBlockHeaderSize;
}

TDsResult TDbfBlobHandle::blockOf(std::span<const uint8_t> record, int fieldNo, int32_t &block) const
{
    block = 0;
    const TDbfHeader &header = m_table.DbfHeader();
    if (fieldNo < 1 || fieldNo > header.FieldCount())
        return DsErr::FieldNotFound;
    TDsFieldValue value;
    if (header.Fields(fieldNo - 1)->GetData(record, &value))
        return DsErr::Ok;
    if (const auto *number = std::get_if<int32_t>(&value))
        block = std::max(*number, 0);
    return DsErr::Ok;
}

TDsResult TDbfBlobHandle::GetBlobSize(std::span<const uint8_t> record, int fieldNo, int32_t &size)
{
    size = 0;
    int32_t block = 0;
    if (const TDsResult r = blockOf(record, fieldNo, block))
        return r;
    if (block == 0)
        return DsErr::Ok;
    if (!m_file.IsOpen())
        return DsErr::CannotSeekFile;
    const int64_t fileSize = m_file.Size();
    const int64_t start = int64_t(block) * blockSize();
    if (start >= fileSize)
        return DsErr::CannotReadFile;

    int64_t length;
    const int level = m_table.DbfHeader().Level();
    if (level == 1) {
        // The text runs up to the end mark, or to the end of the file without one.
        static const uint8_t endMark[2] = {0x1A, 0x1A};
        const int64_t found = FindBytesInFile(m_file, start, endMark);
        length = (found < 0 ? fileSize : found) - start;
    } else {
        uint8_t blockHeader[kBlockHeaderSize];
        if (m_file.ReadAt(start, blockHeader, sizeof blockHeader) != int64_t(sizeof blockHeader))
            return DsErr::CannotReadFile;
        length = level == 5 ? int64_t(bigEndian32(blockHeader + 4))
                            : int64_t(littleEndian32(blockHeader + 4)) - kBlockHeaderSize;
    }
    if (length < 0 || length > std::numeric_limits<int32_t>::max() ||
        start + dataOffset() + length > fileSize)
        return DsErr::InvalidDatabaseFile;
    size = int32_t(length);
    return DsErr::Ok;
}

TDsResult TDbfBlobHandle::ReadBlob(std::span<const uint8_t> record, int fieldNo, int32_t offset,
                                   std::span<uint8_t> dest, int32_t &read)
{
    read = 0;
    int32_t block = 0;
    if (const TDsResult r = blockOf(record, fieldNo, block))
        return r;
    if (block == 0)
        return DsErr::Ok;
    if (!m_file.IsOpen() || offset < 0)
        return DsErr::CannotSeekFile;
    const int64_t position = int64_t(block) * blockSize() + dataOffset() + offset;
    const int64_t got = m_file.ReadAt(position, dest.data(), dest.size());
    if (got < 0)
        return DsErr::CannotReadFile;
    read = int32_t(got);
    if (m_table.DbfHeader().Fields(fieldNo - 1)->GetDataType() == plat::FieldType::Memo)
        m_table.TranslateFromFile(dest.first(size_t(got)));
    return got < int64_t(dest.size()) ? DsErr::EndOfBlob : DsErr::Ok;
}

#include "codelists/MemoSwap.h"

#include "codelists/MemoReferences.h"
#include "dbf/file/DsConsts.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace kertu
{
namespace
{

constexpr qint64 kHeaderSize = 512;

// The block size of a dBase IV memo file (16 bits at byte 20); 0 when the
// header cannot be read.
qint64 blockSizeOf(const QString &memoPath)
{
    QFile file(memoPath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < kHeaderSize)
        return 0;
    return qint64(uint8_t(header[20])) | qint64(uint8_t(header[21])) << 8;
}

qint64 blockCount(const QString &memoPath, qint64 blockSize)
{
    return (QFileInfo(memoPath).size() + blockSize - 1) / blockSize;
}

void openForWriting(QFile &file, QIODevice::OpenMode mode)
{
    if (!file.open(QIODevice::WriteOnly | mode))
        DbfCheck(DsErr::CannotCreateFile);
}

// Writes the bytes of the file `from` between the offsets `begin` and `until`
// (-1: its end) at the end of `to`.
void appendBytes(QFile &to, const QString &from, qint64 begin, qint64 until = -1)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly) || !source.seek(begin) || !to.seek(to.size()))
        DbfCheck(DsErr::CannotReadFile);
    qint64 left = until < 0 ? source.size() - begin : until - begin;
    while (left > 0) {
        const QByteArray chunk = source.read(std::min<qint64>(left, 1 << 20));
        if (chunk.isEmpty())
            DbfCheck(DsErr::CannotReadFile);
        if (to.write(chunk) != chunk.size())
            DbfCheck(DsErr::CannotWriteFile);
        left -= chunk.size();
    }
}

void putNextFreeBlock(QFile &memo, qint64 block)
{
    uint8_t bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(block >> (8 * i));
    if (!memo.seek(0) || memo.write(reinterpret_cast<const char *>(bytes), 4) != 4)
        DbfCheck(DsErr::CannotWriteFile);
}

// The work memos stay where they are; the old table's blocks follow at their
// own positions.
MemoSwap oldBlocksBehind(const TablePair &work, const TablePair &old, qint64 firstOld, qint64 blockSize)
{
    const qint64 newBytes = QFileInfo(work.memo).size();
    QFile memo(work.memo);
    openForWriting(memo, QIODevice::Append);
    if (!memo.resize(firstOld * blockSize))
        DbfCheck(DsErr::CannotWriteFile);
    appendBytes(memo, old.memo, firstOld * blockSize);
    if (!memo.flush())
        DbfCheck(DsErr::CannotWriteFile);
    return {MemoSwap::Order::MemoFirst, newBytes};
}

// The old memo file whole, the work memos behind its end, the work table's
// block numbers moved to them.
MemoSwap newBlocksBehind(const TablePair &work, const TablePair &old, const QString &scratch,
                         qint64 blockSize)
{
    const qint64 start = blockCount(old.memo, blockSize);
    const qint64 newBlocks = blockCount(work.memo, blockSize) - 1;
    {
        QFile merged(scratch);
        openForWriting(merged, QIODevice::Truncate);
        appendBytes(merged, work.memo, 0, blockSize);
        appendBytes(merged, old.memo, blockSize);
        if (!merged.resize(start * blockSize))
            DbfCheck(DsErr::CannotWriteFile);
        appendBytes(merged, work.memo, blockSize);
        putNextFreeBlock(merged, start + newBlocks);
        if (!merged.flush())
            DbfCheck(DsErr::CannotWriteFile);
    }
    moveMemoReferences(work.table, int32_t(start - 1));
    if (std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(work.memo).constData()) != 0)
        DbfCheck(DsErr::CannotCreateFile);
    return {MemoSwap::Order::MemoFirst, -1};
}

} // namespace

MemoSwap prepareMemoSwap(const TablePair &work, const TablePair &old, const QString &scratch)
{
    if (!QFileInfo::exists(work.memo))
        return {MemoSwap::Order::TableFirst};
    const std::optional<int32_t> firstNew = firstMemoBlock(work.table);
    if (!firstNew)
        DbfCheck(DsErr::CannotOpenFile);
    // A table that refers to no memo pairs with any memo file.
    if (*firstNew == kNoMemoBlock)
        return {MemoSwap::Order::TableFirst};
    if (!QFileInfo::exists(old.memo))
        return {MemoSwap::Order::MemoFirst};
    const std::optional<int32_t> firstOld =
        QFileInfo::exists(old.table) ? firstMemoBlock(old.table) : std::optional<int32_t>(kNoMemoBlock);
    if (firstOld == kNoMemoBlock)
        return {MemoSwap::Order::MemoFirst};
    const qint64 blockSize = blockSizeOf(work.memo);
    // A memo file of another block size, or one without a readable header,
    // was not laid down by this program; it has no blocks to keep.
    if (blockSize <= 0 || blockSize != blockSizeOf(old.memo))
        return {MemoSwap::Order::MemoFirst};
    // An old table that could not be read may refer to any of its blocks.
    if (firstOld && blockCount(work.memo, blockSize) <= *firstOld)
        return oldBlocksBehind(work, old, *firstOld, blockSize);
    return newBlocksBehind(work, old, scratch, blockSize);
}

} // namespace kertu

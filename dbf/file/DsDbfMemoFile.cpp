/*
 * Builds the empty header a new memo file starts with, writes it to disk, and reads the next free
 * block number back from such a header.
 */
#include "dbf/file/DsDbfMemoFile.h"

#include <QFile>

std::array<uint8_t, 512> EmptyDbtHeader()
{
    std::array<uint8_t, 512> header{};
    header[0] = 1; // block 0 is the header itself
    // Low byte first: 512 is 0x0200, so byte 20 gets 0x00 and byte 21 gets 0x02.
    header[20] = uint8_t(kDbtBlockSize & 0xFF);
    header[21] = uint8_t(kDbtBlockSize >> 8);
    return header;
}

uint32_t DbtNextFreeBlock(const std::array<uint8_t, 512> &header)
{
    return uint32_t(header[0]) | uint32_t(header[1]) << 8 | uint32_t(header[2]) << 16 |
           uint32_t(header[3]) << 24;
}

bool WriteEmptyDbt(const QString &path, DbtCreation creation)
{
    QFile file(path);
    const QIODevice::OpenMode mode =
        creation == DbtCreation::NewOnly ? QIODevice::NewOnly : QIODevice::Truncate;
    if (!file.open(QIODevice::WriteOnly | mode))
        return false;
    const std::array<uint8_t, 512> header = EmptyDbtHeader();
    // The flush belongs to the test because QFile buffers writes, so a full disk may show up only
    // there.
    const bool written = file.write(reinterpret_cast<const char *>(header.data()), qint64(header.size())) ==
                             qint64(header.size()) &&
                         file.flush();
    file.close();
    if (!written)
        file.remove();
    return written;
}

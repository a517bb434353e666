#include "dbf/DsDbfTableBlobStream.h"

#include "dbf/DsDbfTable.h"

#include <algorithm>

TBlobStream::TBlobStream(const TDsDbfTable &table, std::vector<uint8_t> record, int fieldNo)
    : m_table(table), m_record(std::move(record)), m_fieldNo(fieldNo)
{
    if (!m_record.empty())
        DbfCheck(DbfGetBlobSize(m_table.m_handle.get(), m_record, m_fieldNo, m_size));
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 TBlobStream::size() const
{
    return m_size;
}

qint64 TBlobStream::readData(char *data, qint64 maxSize)
{
    const qint64 count = std::min<qint64>(maxSize, m_size - pos());
    if (count <= 0)
        return m_size - pos() < 0 ? -1 : 0;
    TDbfHandle *handle = m_table.m_handle.get();
    int32_t read = 0;
    const TDsResult result = DbfGetBlob(handle, m_record, m_fieldNo, int32_t(pos()),
                                        std::span(reinterpret_cast<uint8_t *>(data), size_t(count)), read);
    if (result == DsErr::Ok || result == DsErr::EndOfBlob)
        return read;
    try {
        DbfCheck(result);
    } catch (const EDsDbfError &error) {
        setErrorString(error.message());
    }
    return -1;
}

qint64 TBlobStream::writeData(const char *, qint64)
{
    return -1;
}

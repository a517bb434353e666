#include "dbf/components/DsDbfTableBlobStream.h"

#include "dbf/components/DsDbfTable.h"
#include "platform/data/ErrorReport.h"
#include "platform/text/cp1250.h"

#include <algorithm>

TBlobStream::TBlobStream(const TDsDbfTable &table, std::vector<uint8_t> record, int fieldNo,
                         QIODevice::OpenMode mode)
    : m_table(table), m_record(std::move(record)), m_fieldNo(fieldNo)
{
    if (!m_record.empty())
        DbfCheck(DbfGetBlobSize(m_table.m_handle.get(), m_record, m_fieldNo, m_size));
    if (mode & QIODevice::WriteOnly) {
        if (mode & QIODevice::ReadOnly)
            m_written = storedMemo();
        open(mode | QIODevice::Unbuffered);
        return;
    }
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

TBlobStream::~TBlobStream()
{
    // A stream that outlives the record's edit has nowhere to put its memo.
    try {
        close();
    } catch (const plat::EDatabaseError &error) {
        plat::reportError(error.message());
    }
}

QByteArray TBlobStream::storedMemo()
{
    QByteArray bytes(m_size, '\0');
    int32_t read = 0;
    if (m_size > 0) {
        const TDsResult result =
            DbfGetBlob(m_table.m_handle.get(), m_record, m_fieldNo, 0,
                       std::span(reinterpret_cast<uint8_t *>(bytes.data()), size_t(bytes.size())), read);
        if (result != DsErr::EndOfBlob)
            DbfCheck(result);
    }
    bytes.truncate(read);
    return bytes;
}

qint64 TBlobStream::size() const
{
    return writing() ? m_written.size() : m_size;
}

void TBlobStream::close()
{
    if (isOpen() && writing() && m_modified) {
        plat::Field &field = m_table.field(m_fieldNo - 1);
        if (m_written.isEmpty())
            field.setValue(QVariant());
        else if (field.dataType() == plat::FieldType::Memo || field.dataType() == plat::FieldType::FmtMemo)
            field.setValue(plat::fromCp1250(m_written));
        else
            field.setValue(m_written);
        m_modified = false;
    }
    QIODevice::close();
}

qint64 TBlobStream::readData(char *data, qint64 maxSize)
{
    if (writing()) {
        const qint64 count = std::min<qint64>(maxSize, m_written.size() - pos());
        if (count <= 0)
            return 0;
        std::copy_n(m_written.constData() + pos(), count, data);
        return count;
    }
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

qint64 TBlobStream::writeData(const char *data, qint64 maxSize)
{
    const qint64 at = pos();
    if (at + maxSize > m_written.size())
        m_written.resize(at + maxSize);
    std::copy_n(data, maxSize, m_written.data() + at);
    m_modified = true;
    return maxSize;
}

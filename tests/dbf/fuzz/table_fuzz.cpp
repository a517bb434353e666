// Opens arbitrary bytes as a table with a memo file beside it and reads all of
// it: every record forwards and backwards, every field decoded and written back
// into a scratch record, every memo, and a filter on the first field.
//
// Input: one byte of options (bit 0 show deleted records, bit 1 a cache of one
// record, the rest picks the code page), the table's length as 4 bytes
// little-endian, the table's bytes, then the memo file's bytes (the rest).
#include "dbf/handle/DsDbfApi.h"
#include "platform/text/cp1250.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{

constexpr size_t kPrefixSize = 5;
constexpr int32_t kMaxMemoRead = 4096;

// A new file each time: cutting the old one short makes the file system write
// it out to disk, at a few dozen inputs a second.
void writeFile(const QString &path, const uint8_t *data, size_t size)
{
    QFile::remove(path);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char *>(data), qint64(size));
}

void readMemo(TDbfHandle *handle, std::span<const uint8_t> record, int fieldNo)
{
    int32_t size = 0;
    if (DbfGetBlobSize(handle, record, fieldNo, size) != DsErr::Ok || size <= 0)
        return;
    std::vector<uint8_t> memo(size_t(std::min(size, kMaxMemoRead)));
    int32_t read = 0;
    DbfGetBlob(handle, record, fieldNo, 0, memo, read);
}

// Decodes each field through every accessor and writes the value back into a
// scratch copy of the record.
void readFields(TDbfHandle *handle, const std::vector<uint8_t> &record)
{
    std::vector<uint8_t> scratch = record;
    DbfInitRecord(handle, scratch);
    const TDsCustomHeader &header = handle->Header();
    for (int i = 0; i < header.FieldCount(); ++i) {
        const TDsCustomField &field = *header.Fields(i);
        TDsFieldValue value;
        bool null = false;
        DbfGetField(handle, i + 1, record, &value, null);
        DbfPutField(handle, i + 1, scratch, null ? nullptr : &value);
        field.AsBoolean(record);
        field.AsFloat(record);
        field.AsInteger(record);
        field.AsString(record);
        field.AsDateTime(record);
        if (field.GetDataType() == plat::FieldType::Memo ||
            field.GetDataType() == plat::FieldType::TypedBinary ||
            field.GetDataType() == plat::FieldType::Graphic)
            readMemo(handle, record, i + 1);
    }
}

void scan(TDbfHandle *handle)
{
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle)));
    TDbfRecInfo info;
    DbfFirst(handle);
    while (DbfNext(handle, record, info) == DsErr::Ok)
        readFields(handle, record);
    DbfLast(handle);
    while (DbfPrior(handle, record, info) == DsErr::Ok)
        DbfGetRecord(handle, record, info);
}

void filterOnFirstField(TDbfHandle *handle)
{
    if (handle->Header().FieldCount() == 0)
        return;
    const QString name = plat::fromCp1250(handle->Header().Fields(0)->GetName());
    try {
        DbfSetFilter(handle, name + QStringLiteral(" <> NULL"), kDsCaseInsensitive);
        scan(handle);
    } catch (const plat::EDatabaseError &) {
        // a name the expression language cannot take
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTemporaryDir dir;
    static const QString table = dir.filePath(QStringLiteral("fuzz.dbf"));
    if (size < kPrefixSize)
        return 0;
    const uint32_t declared =
        uint32_t(data[1]) | uint32_t(data[2]) << 8 | uint32_t(data[3]) << 16 | uint32_t(data[4]) << 24;
    const size_t tableSize = std::min(size_t(declared), size - kPrefixSize);
    const uint8_t *tableBytes = data + kPrefixSize;
    writeFile(table, tableBytes, tableSize);
    // The level decides the memo file's extension; both get the same bytes. No
    // bytes, no memo file.
    const size_t memoSize = size - kPrefixSize - tableSize;
    for (const QString &memo : {QStringLiteral("fuzz.dbt"), QStringLiteral("fuzz.fpt")}) {
        if (memoSize > 0)
            writeFile(dir.filePath(memo), tableBytes + tableSize, memoSize);
        else
            QFile::remove(dir.filePath(memo));
    }

    TDbfOptions options;
    options.ShowDeleted = (data[0] & 1) != 0;
    options.BufferRecords = (data[0] & 2) != 0 ? 1 : 100;
    options.CodePage = CP_TYPE((data[0] >> 2) % kCodePageCount);
    TDbfHandlePtr handle;
    if (DbfOpenTable(table, true, false, &options, handle) != DsErr::Ok)
        return 0;
    scan(handle.get());
    filterOnFirstField(handle.get());
    DbfCloseTable(handle);
    return 0;
}

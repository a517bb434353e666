/*
 * Each call turns a null handle into a result code and hands the rest to the table handle, which
 * owns the position, the cache, the filter and any waiting appends. A table is opened into a
 * caller's pointer, positioned and read through it, and freed by the close. Field and memo calls
 * first check the field number or the buffer size, then work on a record in memory. Such a change
 * reaches the table file only when that record is appended or updated.
 */
#include "dbf/handle/DsDbfApi.h"

#include "dbf/file/DsDbfField.h"

#include <algorithm>

namespace
{

// Field numbers start at 1 here but at 0 in the header's list, hence the fieldNo - 1 after this
// check. With 5 fields, 0 and 6 are refused and 5 becomes index 4.
bool fieldExists(const TDbfHandle &handle, int fieldNo)
{
    return fieldNo >= 1 && fieldNo <= handle.Header().FieldCount();
}

// An empty buffer passes because it means the current record. Any other must hold a whole record,
// since a field may lie anywhere in it.
bool bufferFits(const TDbfHandle &handle, std::span<const uint8_t> buffer)
{
    return buffer.empty() || buffer.size() >= size_t(handle.DbfHeader().GetRecordSize());
}

// The checks every read or write of one field makes before touching the record.
TDsResult checkFieldAccess(const TDbfHandle *handle, int fieldNo, std::span<const uint8_t> buffer)
{
    // The null test has to come first: both later checks dereference the handle.
    if (!handle)
        return DsErr::InvalidHandle;
    if (!fieldExists(*handle, fieldNo))
        return DsErr::FieldNotFound;
    if (!bufferFits(*handle, buffer))
        return DsErr::InvalidParameter;
    return DsErr::Ok;
}

} // namespace

TDsResult DbfOpenTable(const QString &path, bool readOnly, bool exclusive, const TDbfOptions *options,
                       TDbfHandlePtr &handle)
{
    // Moving into an occupied pointer would destroy the table it still owns.
    if (handle)
        return DsErr::InvalidHandle;
    // The new handle stays local until its status is known, so a failed open is freed on return
    // and the caller's pointer is not touched.
    auto opened = std::make_unique<TDbfHandle>(path, readOnly, exclusive, options);
    if (const TDsResult status = opened->Status())
        return status;
    handle = std::move(opened);
    return DsErr::Ok;
}

TDsResult DbfCloseTable(TDbfHandlePtr &handle)
{
    if (!handle)
        return DsErr::InvalidHandle;
    // Destroys the handle and leaves the pointer null, so a second close gives InvalidHandle and
    // the pointer can be used to open again.
    handle.reset();
    return DsErr::Ok;
}

TDsResult DbfFirst(TDbfHandle *handle)
{
    return handle ? handle->GoTop() : DsErr::InvalidHandle;
}

TDsResult DbfLast(TDbfHandle *handle)
{
    return handle ? handle->GoBottom() : DsErr::InvalidHandle;
}

TDsResult DbfGetRecNo(TDbfHandle *handle, int32_t &recNo)
{
    if (!handle)
        return DsErr::InvalidHandle;
    // May be 0 or record count + 1, when the position is before the first or after the last
    // record.
    recNo = handle->RecNo();
    return DsErr::Ok;
}

TDsResult DbfSetRecNo(TDbfHandle *handle, int32_t recNo)
{
    return handle ? handle->SetRecNo(recNo) : DsErr::InvalidHandle;
}

TDsResult DbfSetFilter(TDbfHandle *handle, const QString &text, uint8_t options)
{
    return handle ? handle->SetFilter(text, options) : DsErr::InvalidHandle;
}

TDsResult DbfClearFilter(TDbfHandle *handle)
{
    if (!handle)
        return DsErr::InvalidHandle;
    handle->ClearFilter();
    return DsErr::Ok;
}

TDsResult DbfNext(TDbfHandle *handle, std::span<uint8_t> buffer, TDbfRecInfo &info)
{
    return handle ? handle->ReadNext(buffer, &info) : DsErr::InvalidHandle;
}

TDsResult DbfPrior(TDbfHandle *handle, std::span<uint8_t> buffer, TDbfRecInfo &info)
{
    return handle ? handle->ReadPrior(buffer, &info) : DsErr::InvalidHandle;
}

TDsResult DbfGetRecord(TDbfHandle *handle, std::span<uint8_t> buffer, TDbfRecInfo &info)
{
    return handle ? handle->ReadCurrent(buffer, &info) : DsErr::InvalidHandle;
}

TDsResult DbfInitRecord(TDbfHandle *handle, std::span<uint8_t> buffer)
{
    if (!handle)
        return DsErr::InvalidHandle;
    // The empty buffer is refused separately because bufferFits lets it through; here it does not
    // stand for the current record.
    if (buffer.empty() || !bufferFits(*handle, buffer))
        return DsErr::InvalidParameter;
    // The fill includes the status byte, where a blank marks a live record. Bytes beyond the
    // record size are left alone.
    std::fill_n(buffer.begin(), handle->GetRecordSize(), uint8_t(' '));
    // Blanks are null for the text fields; binary fields have their own null.
    const TDsFieldValue first = int32_t(1);
    const TDsCustomHeader &header = handle->Header();
    for (int i = 0; i < header.FieldCount(); ++i) {
        TDsCustomField &field = *header.Fields(i);
        const bool autoInc = field.GetDataType() == plat::FieldType::AutoInc;
        if (!autoInc && !HasBinaryNull(field.GetTypeLetter()))
            continue;
        // Autoincrement fields get the value 1, the others a null pointer so that the field writes
        // its own null form. An error stops the loop with the remaining fields still blank.
        if (const TDsResult r = field.PutData(autoInc ? &first : nullptr, buffer))
            return r;
    }
    return DsErr::Ok;
}

TDsResult DbfAppendRecord(TDbfHandle *handle, std::span<const uint8_t> buffer)
{
    // Outside a held run every append also writes the header record; within one, that is left to
    // ReleaseHeader.
    return handle ? handle->AppendRecord(buffer, !handle->HeaderHeld()) : DsErr::InvalidHandle;
}

TDsResult DbfHoldHeader(TDbfHandle *handle)
{
    if (!handle)
        return DsErr::InvalidHandle;
    handle->HoldHeader();
    return DsErr::Ok;
}

TDsResult DbfReleaseHeader(TDbfHandle *handle)
{
    return handle ? handle->ReleaseHeader() : DsErr::InvalidHandle;
}

TDsResult DbfInsertRecord(TDbfHandle *handle, std::span<const uint8_t> buffer)
{
    return DbfAppendRecord(handle, buffer);
}

TDsResult DbfUpdateRecord(TDbfHandle *handle, std::span<const uint8_t> buffer)
{
    return handle ? handle->UpdateRecord(buffer) : DsErr::InvalidHandle;
}

TDsResult DbfDeleteRecord(TDbfHandle *handle)
{
    return handle ? handle->DeleteRecord(true) : DsErr::InvalidHandle;
}

TDsResult DbfEmptyTable(TDbfHandle *handle)
{
    if (!handle)
        return DsErr::InvalidHandle;
    // Exclusive use is tested before read-only, so a shared read-only table reports TableBusy.
    if (!handle->IsExclusive())
        return DsErr::TableBusy;
    if (handle->IsReadOnly())
        return DsErr::TableReadOnly;
    // Appended records may still wait in memory with a file offset already assigned. They must be
    // out before the cut, or a later flush could write them behind it.
    if (const TDsResult r = handle->FlushAppends())
        return r;
    TDbfHeader &header = handle->DbfHeader();
    if (!handle->File().Truncate(header.GetHeaderSize()))
        throw EDsDbfError(handle->File().LastErrorText());
    // The count drops in memory before the position is reset. The header record is written last,
    // only once the file has been cut and the memo data emptied without error.
    header.SetRecordCount(0);
    handle->GoTop();
    if (const TDsResult r = handle->BlobHandle().Empty())
        return r;
    return header.WriteHeaderRecord();
}

TDsResult DbfGetRecordCount(TDbfHandle *handle, int32_t &count)
{
    if (!handle)
        return DsErr::InvalidHandle;
    count = handle->GetRecordCount();
    return DsErr::Ok;
}

int DbfGetRecordSize(TDbfHandle *handle)
{
    return handle ? handle->GetRecordSize() : 0;
}

int DbfGetDataSize(TDbfHandle *handle)
{
    return handle ? handle->GetRecordSize() - 1 : 0;
}

TDsResult DbfLocate(TDbfHandle *handle, const QString &keyFields, const QVariant &keyValues, uint8_t options)
{
    return handle ? handle->Locate(keyFields, keyValues, options) : DsErr::InvalidHandle;
}

TDsResult DbfGetField(TDbfHandle *handle, int fieldNo, std::span<const uint8_t> buffer, TDsFieldValue *value,
                      bool &isNull)
{
    if (const TDsResult r = checkFieldAccess(handle, fieldNo, buffer))
        return r;
    // GetData returns the null flag, not a result code. When a check fails, isNull keeps the value
    // the caller gave it.
    isNull = handle->DbfHeader().DbfField(fieldNo - 1).GetData(buffer, value);
    return DsErr::Ok;
}

TDsResult DbfPutField(TDbfHandle *handle, int fieldNo, std::span<uint8_t> buffer, const TDsFieldValue *value)
{
    if (const TDsResult r = checkFieldAccess(handle, fieldNo, buffer))
        return r;
    return handle->DbfHeader().DbfField(fieldNo - 1).PutData(value, buffer);
}

TDsResult DbfGetBlobSize(TDbfHandle *handle, std::span<const uint8_t> buffer, int fieldNo, int32_t &size)
{
    if (!handle)
        return DsErr::InvalidHandle;
    if (!bufferFits(*handle, buffer))
        return DsErr::InvalidParameter;
    // The field number is passed on as it came, still counted from 1; only the handle and the
    // buffer are checked here.
    return handle->BlobHandle().GetBlobSize(buffer, fieldNo, size);
}

TDsResult DbfGetBlob(TDbfHandle *handle, std::span<const uint8_t> buffer, int fieldNo, int32_t offset,
                     std::span<uint8_t> dest, int32_t &read)
{
    if (!handle)
        return DsErr::InvalidHandle;
    if (!bufferFits(*handle, buffer))
        return DsErr::InvalidParameter;
    return handle->BlobHandle().ReadBlob(buffer, fieldNo, offset, dest, read);
}

TDsResult DbfOpenBlob(TDbfHandle *handle, std::span<const uint8_t>, int, bool)
{
    return handle ? DsErr::Ok : DsErr::InvalidHandle;
}

TDsResult DbfFreeBlob(TDbfHandle *handle, std::span<const uint8_t>, int)
{
    return handle ? DsErr::Ok : DsErr::InvalidHandle;
}

TDsResult DbfPutBlob(TDbfHandle *handle, std::span<uint8_t> buffer, int fieldNo, int32_t offset,
                     std::span<const uint8_t> data)
{
    if (const TDsResult r = checkFieldAccess(handle, fieldNo, buffer))
        return r;
    TDsCustomField &field = *handle->Header().Fields(fieldNo - 1);
    // A memo text is written whole in one call: a second piece at a later offset is refused, not
    // joined to the first.
    if (offset != 0 || !IsMemoLetter(field.GetTypeLetter()))
        return DsErr::FieldReadOnly;
    if (handle->IsReadOnly())
        return DsErr::TableReadOnly;
    // Blanking the field needs no block, so the memo file is not touched.
    if (data.empty())
        return field.PutData(nullptr, buffer);
    int32_t block = 0;
    // The text is stored before the field changes, so a failed write leaves the record with its
    // previous block number.
    if (const TDsResult r = handle->BlobHandle().AppendBlob(data, block))
        return r;
    // The block number as decimal text, right-aligned in the field.
    const std::span<uint8_t> record = buffer.empty() ? handle->CurrentData() : buffer;
    const std::span<uint8_t> bytes = record.subspan(field.Offset(), size_t(field.GetLength()));
    const QByteArray number = QByteArray::number(block);
    // A number wider than the field is refused, not cut, as lost digits would name another block:
    // 12345 does not fit 4 bytes. The field is still unchanged at this point.
    if (number.size() > qsizetype(bytes.size()))
        return DsErr::InvalidFieldSize;
    // Blanking first removes digits of a longer earlier number. Block 57 in a 10-byte field
    // becomes eight blanks followed by 57.
    std::fill(bytes.begin(), bytes.end(), uint8_t(' '));
    std::copy(number.begin(), number.end(), bytes.end() - number.size());
    return DsErr::Ok;
}

TDsResult DbfTruncateBlob(TDbfHandle *handle, std::span<uint8_t> buffer, int fieldNo, int32_t length)
{
    if (const TDsResult r = checkFieldAccess(handle, fieldNo, buffer))
        return r;
    TDsCustomField &field = *handle->Header().Fields(fieldNo - 1);
    // Only cutting to nothing is supported, and it is done by making the field null; the memo file
    // is not changed here.
    if (length != 0 || !IsMemoLetter(field.GetTypeLetter()))
        return DsErr::FieldReadOnly;
    return field.PutData(nullptr, buffer);
}

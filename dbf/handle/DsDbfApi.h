#pragma once
// The flat layer through which the DBF table component reaches a dBase table.
// Every routine returns an engine result code (0 success; DbfCheck raises the
// others) and a null handle gives 42, except where a routine says otherwise.
// Record buffers hold at least DbfGetRecordSize bytes; an empty buffer stands
// for the handle's current record where a routine allows it.

#include "dbf/handle/DsDbfHandle.h"

#include <QVariant>
#include <memory>

using TDbfHandlePtr = std::unique_ptr<TDbfHandle>;

// Opens the table at path into handle (which must be empty: 42 otherwise). On
// failure handle stays empty and the code is the open's (2, 3, 4, 40, 48).
TDsResult DbfOpenTable(const QString &path, bool readOnly, bool exclusive, const TDbfOptions *options,
                       TDbfHandlePtr &handle);
TDsResult DbfCloseTable(TDbfHandlePtr &handle);

// Before the first and after the last record.
TDsResult DbfFirst(TDbfHandle *handle);
TDsResult DbfLast(TDbfHandle *handle);
TDsResult DbfGetRecNo(TDbfHandle *handle, int32_t &recNo);
TDsResult DbfSetRecNo(TDbfHandle *handle, int32_t recNo);

// The filter expression and its options (kDsCaseInsensitive, kDsNoPartialCompare);
// reading then skips the records on which it does not give true. A text the
// expression language refuses raises plat::EDatabaseError "Invalid filter
// expression." instead of returning a code, and the previous filter stays.
TDsResult DbfSetFilter(TDbfHandle *handle, const QString &text, uint8_t options);
TDsResult DbfClearFilter(TDbfHandle *handle);

// 0, 3, 29 or 30; DbfGetRecord also 19 for a deleted record that is not shown.
TDsResult DbfNext(TDbfHandle *handle, std::span<uint8_t> buffer, TDbfRecInfo &info);
TDsResult DbfPrior(TDbfHandle *handle, std::span<uint8_t> buffer, TDbfRecInfo &info);
TDsResult DbfGetRecord(TDbfHandle *handle, std::span<uint8_t> buffer, TDbfRecInfo &info);

// A live record with every field null; autoincrement fields hold 1.
TDsResult DbfInitRecord(TDbfHandle *handle, std::span<uint8_t> buffer);
// Appends the record with the end mark behind it, then rewrites the header
// record; a failed write is reported and leaves the table as it was.
TDsResult DbfAppendRecord(TDbfHandle *handle, std::span<const uint8_t> buffer);
// A run of appends writes the header record once, when it ends: between
// DbfHoldHeader and DbfReleaseHeader DbfAppendRecord leaves the header alone.
TDsResult DbfHoldHeader(TDbfHandle *handle);
TDsResult DbfReleaseHeader(TDbfHandle *handle);
// A dBase table has no insertion: the same as DbfAppendRecord.
TDsResult DbfInsertRecord(TDbfHandle *handle, std::span<const uint8_t> buffer);
// The current record; 27 when the position is no record.
TDsResult DbfUpdateRecord(TDbfHandle *handle, std::span<const uint8_t> buffer);
TDsResult DbfDeleteRecord(TDbfHandle *handle);
// 24 unless the table is open exclusively, 20 when read-only. Raises EDsDbfError
// with the system's message when the file cannot be cut.
TDsResult DbfEmptyTable(TDbfHandle *handle);

// All records of the file, those flagged deleted included.
TDsResult DbfGetRecordCount(TDbfHandle *handle, int32_t &count);
// Record size with the status byte, and without it (0 for a null handle).
int DbfGetRecordSize(TDbfHandle *handle);
int DbfGetDataSize(TDbfHandle *handle);

// options: kDsCaseInsensitive, kDsPartialKey. 0 found, 15 not found, 45.
TDsResult DbfLocate(TDbfHandle *handle, const QString &keyFields, const QVariant &keyValues, uint8_t options);

// Field fieldNo (from 1; 16 when there is none) of buffer. value may be null:
// then only isNull is computed.
TDsResult DbfGetField(TDbfHandle *handle, int fieldNo, std::span<const uint8_t> buffer, TDsFieldValue *value,
                      bool &isNull);
// value null writes a null field. 45, 56 and 21 as TDbfField::PutData.
TDsResult DbfPutField(TDbfHandle *handle, int fieldNo, std::span<uint8_t> buffer, const TDsFieldValue *value);

TDsResult DbfGetBlobSize(TDbfHandle *handle, std::span<const uint8_t> buffer, int fieldNo, int32_t &size);
TDsResult DbfGetBlob(TDbfHandle *handle, std::span<const uint8_t> buffer, int fieldNo, int32_t offset,
                     std::span<uint8_t> dest, int32_t &read);
// Memo texts are read straight from the file: nothing to open or free.
TDsResult DbfOpenBlob(TDbfHandle *handle, std::span<const uint8_t> buffer, int fieldNo, bool readOnly);
TDsResult DbfFreeBlob(TDbfHandle *handle, std::span<const uint8_t> buffer, int fieldNo);
// A memo text goes to new blocks of the memo file, its block number to the
// field; empty data leaves the field blank. 21 for an offset or a field that is
// no memo, 20 on a read-only table.
TDsResult DbfPutBlob(TDbfHandle *handle, std::span<uint8_t> buffer, int fieldNo, int32_t offset,
                     std::span<const uint8_t> data);
TDsResult DbfTruncateBlob(TDbfHandle *handle, std::span<uint8_t> buffer, int fieldNo, int32_t length);

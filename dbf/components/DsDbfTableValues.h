#pragma once
// Field values between a raw dBase record and the data-set model: text leaves
// the engine's Windows-1250 bytes here, through the bijective codec, so any
// byte string survives the round trip.

#include "dbf/handle/DsDbfApi.h"

#include <QVariant>

// The value of field fieldNo (from 1) of record in the form a data-set field of
// type keeps (FieldValue.h); null for a null field. Memo values are read whole
// from the memo file. Raises the engine's error when a field or memo cannot
// be read.
QVariant DbfReadValue(TDbfHandle *handle, std::span<const uint8_t> record, int fieldNo, plat::FieldType type);

// Writes value (null: a null field) into field fieldNo of record; the
// engine's code. A memo or blob value is stored in new blocks of the memo file
// at once (21 where the engine writes no memos of that format).
TDsResult DbfWriteValue(TDbfHandle *handle, std::span<uint8_t> record, int fieldNo, plat::FieldType type,
                        const QVariant &value);

/*
 * Moves single field values between a raw record and a QVariant. Reading fetches either the memo
 * bytes or the engine's typed value and brings it to the form the field type calls for; writing
 * codes the value first and then hands it to the engine. Blob types take their own path in both
 * directions, because their content lies in the memo file and not in the record. An invalid
 * QVariant stands for null throughout.
 */
#include "dbf/components/DsDbfTableValues.h"

#include "platform/data/EDatabaseError.h"
#include "platform/data/FieldValue.h"
#include "platform/text/cp1250.h"

#include <vector>

using plat::FieldType;
using plat::ValueKind;

namespace
{

QVariant memoValue(TDbfHandle *handle, std::span<const uint8_t> record, int fieldNo, FieldType type)
{
    int32_t size = 0;
    DbfCheck(DbfGetBlobSize(handle, record, fieldNo, size));
    // An empty memo reads as null, so the buffer below always has at least one byte.
    if (size <= 0)
        return QVariant();
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    int32_t read = 0;
    const TDsResult r = DbfGetBlob(handle, record, fieldNo, 0, bytes, read);
    // Reaching the end of the blob counts as success here; every other code goes through DbfCheck.
    if (r != DsErr::EndOfBlob)
        DbfCheck(r);
    // Only the bytes reported as read are used, which may be fewer than the buffer holds.
    const std::string_view text(reinterpret_cast<const char *>(bytes.data()), size_t(read));
    if (plat::valueKindOf(type) == ValueKind::Text)
        return plat::fromCp1250(text);
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The engine's value as a variant that toFieldValue can bring to the field's form.
QVariant rawVariant(const TDsFieldValue &value, FieldType type)
{
    // Byte fields keep the string raw. For every other kind it is decoded to text, and
    // toFieldValue does the conversion to the field's type.
    if (const auto *bytes = std::get_if<std::string>(&value)) {
        if (plat::valueKindOf(type) == ValueKind::Bytes)
            return QByteArray(bytes->data(), qsizetype(bytes->size()));
        return plat::fromCp1250(*bytes);
    }
    if (const auto *integer = std::get_if<int32_t>(&value))
        return int(*integer);
    if (const auto *flag = std::get_if<bool>(&value))
        return *flag;
    if (const auto *number = std::get_if<double>(&value))
        return *number;
    if (const auto *date = std::get_if<QDate>(&value))
        return *date;
    // The one alternative left; std::get throws if the value holds something else.
    return std::get<QDateTime>(value);
}

// The text of a value, taken as it is when it holds one.
QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return *static_cast<const QString *>(value.constData());
    return value.toString();
}

// The field type, not the type of the variant, picks the alternative the engine receives. Qt's
// conversions yield a default when they fail, so the text "abc" becomes 0 for an Integer field.
TDsFieldValue engineValue(const QVariant &value, FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::FmtMemo:
        return plat::toCp1250String(textOf(value));
    case FieldType::Date:
        return value.toDate();
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::Integer:
    case FieldType::AutoInc:
        return int32_t(value.toInt());
    case FieldType::DateTime:
        return value.toDateTime();
    default:
        break;
    }
    // Letters the engine keeps as raw bytes (and binary memos).
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return std::string(bytes.constData(), size_t(bytes.size()));
    }
    // Types without a case above, such as Currency, are passed as their plain text form.
    return plat::toCp1250String(plat::fieldValueText(type, value, plat::TextPurpose::Plain));
}

} // namespace

QVariant DbfReadValue(TDbfHandle *handle, std::span<const uint8_t> record, int fieldNo, FieldType type)
{
    if (plat::isBlobType(type))
        return memoValue(handle, record, fieldNo, type);
    TDsFieldValue value;
    bool isNull = true;
    DbfCheck(DbfGetField(handle, fieldNo, record, &value, isNull));
    if (isNull)
        return QVariant();
    try {
        return plat::toFieldValue(type, rawVariant(value, type), QString());
    } catch (const plat::EDatabaseError &) {
        // Bytes that are no value of the field's type (a damaged or foreign field).
        return QVariant();
    }
}

TDsResult DbfWriteValue(TDbfHandle *handle, std::span<uint8_t> record, int fieldNo, FieldType type,
                        const QVariant &value)
{
    if (plat::isBlobType(type)) {
        // A memo goes to new blocks of the memo file; an empty one leaves the field blank.
        if (!value.isValid())
            return DbfTruncateBlob(handle, record, fieldNo, 0);
        std::string bytes;
        if (type == FieldType::Memo || type == FieldType::FmtMemo) {
            bytes = plat::toCp1250String(textOf(value));
            // Works in place on the local copy, so the caller's value is not touched. Only text
            // memos are translated; other blobs are stored byte for byte.
            handle->TranslateToFile(std::span(reinterpret_cast<uint8_t *>(bytes.data()), bytes.size()));
        } else {
            const QByteArray raw = value.toByteArray();
            bytes.assign(raw.constData(), size_t(raw.size()));
        }
        return DbfPutBlob(handle, record, fieldNo, 0,
                          std::span(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()));
    }
    // Null is settled here, so engineValue only gets valid variants.
    if (!value.isValid())
        return DbfPutField(handle, fieldNo, record, nullptr);
    const TDsFieldValue coded = engineValue(value, type);
    return DbfPutField(handle, fieldNo, record, &coded);
}

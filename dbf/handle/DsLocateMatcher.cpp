#include "dbf/handle/DsLocateMatcher.h"

#include "dbf/file/DsCollation.h"
#include "platform/data/EDatabaseError.h"
#include "platform/data/FieldValue.h"
#include "platform/text/NumberText.h"
#include "platform/text/cp1250.h"

#include <QStringList>
#include <optional>

using plat::FieldType;

namespace
{

// How a field's values compare with a key.
enum class KeyKind { Text, Number, Boolean, Date, DateTime, None };

KeyKind keyKindOf(FieldType type)
{
    switch (type) {
    case FieldType::String:
        return KeyKind::Text;
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        return KeyKind::Number;
    case FieldType::Boolean:
        return KeyKind::Boolean;
    case FieldType::Date:
        return KeyKind::Date;
    case FieldType::DateTime:
        return KeyKind::DateTime;
    default:
        return KeyKind::None;
    }
}

// The key in the form the field's values compare with, by the platform's
// variant conversion, except for number fields: there every key is taken as a
// double, so a fraction is never rounded onto an integer field, and a text key
// is read with '.' as the filter language reads number text.
TDsLocateKey makeKey(const TDsCustomField &field, const QVariant &value)
{
    TDsLocateKey key{&field, {}, true};
    const QString fieldName = plat::fromCp1250(field.GetName());
    try {
        switch (keyKindOf(field.GetDataType())) {
        case KeyKind::Text:
            key.Value = plat::toFieldValue(FieldType::String, value, fieldName).toString();
            break;
        case KeyKind::Number:
            if (value.typeId() == QMetaType::QString) {
                const auto number = plat::textToNumber(value.toString().trimmed());
                key.Comparable = number.has_value();
                key.Value = number.value_or(0);
            } else {
                key.Value = plat::toFieldValue(FieldType::Float, value, fieldName);
            }
            break;
        case KeyKind::Boolean:
        case KeyKind::Date:
        case KeyKind::DateTime:
            key.Value = plat::toFieldValue(field.GetDataType(), value, fieldName);
            break;
        case KeyKind::None:
            key.Comparable = false;
            break;
        }
    } catch (const plat::EDatabaseError &) {
        key.Comparable = false;
    }
    return key;
}

// The number a field decoded to; nothing for a field that decodes to no number.
std::optional<double> numberOf(const TDsFieldValue &value)
{
    if (const auto *integer = std::get_if<int32_t>(&value))
        return *integer;
    if (const auto *number = std::get_if<double>(&value))
        return *number;
    return std::nullopt;
}

// The decoded value when the field decoded to a T.
template <typename T> std::optional<T> valueOf(const TDsFieldValue &value)
{
    const auto *typed = std::get_if<T>(&value);
    return typed ? std::optional<T>(*typed) : std::nullopt;
}

} // namespace

TDsResult TDsLocateMatcher::ResolveKeys(const TDsCustomHeader &header, const QString &keyFields,
                                        const QVariant &keyValues, std::vector<TDsLocateKey> &keys)
{
    const bool isList =
        keyValues.typeId() == QMetaType::QVariantList || keyValues.typeId() == QMetaType::QStringList;
    const QVariantList values = isList ? keyValues.toList() : QVariantList{keyValues};
    for (const QString &name : keyFields.split(u';')) {
        const TDsCustomField *field = header.FindField(plat::toCp1250String(name.trimmed()));
        if (!field)
            continue;
        if (keys.size() >= size_t(values.size()))
            return DsErr::InvalidParameter;
        keys.push_back(makeKey(*field, values[qsizetype(keys.size())]));
    }
    return DsErr::Ok;
}

bool TDsLocateMatcher::Accepts(const TDsCustomHandle &, std::span<const uint8_t> record) const
{
    if (m_keys.empty())
        return false;
    for (const TDsLocateKey &key : m_keys) {
        if (!matches(key, record))
            return false;
    }
    return true;
}

bool TDsLocateMatcher::textMatches(const QString &wanted, QString text) const
{
    if (m_options & kDsPartialKey)
        text.truncate(wanted.size());
    const Qt::CaseSensitivity sensitivity =
        (m_options & kDsCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return DsCompareText(text, wanted, sensitivity) == 0;
}

bool TDsLocateMatcher::matches(const TDsLocateKey &key, std::span<const uint8_t> record) const
{
    if (!key.Comparable)
        return false;
    TDsFieldValue value;
    const bool isNull = key.Field->GetData(record, &value);
    const KeyKind kind = keyKindOf(key.Field->GetDataType());
    if (kind == KeyKind::Text) {
        const auto *bytes = std::get_if<std::string>(&value);
        return textMatches(key.Value.toString(), isNull || !bytes ? QString() : plat::fromCp1250(*bytes));
    }
    if (isNull || !key.Value.isValid())
        return isNull && !key.Value.isValid();
    switch (kind) {
    case KeyKind::Number:
        return numberOf(value) == key.Value.toDouble();
    case KeyKind::Boolean:
        return valueOf<bool>(value) == key.Value.toBool();
    case KeyKind::Date:
        return valueOf<QDate>(value) == key.Value.toDate();
    case KeyKind::DateTime: {
        // Both sides are naive; compare the parts so no time zone takes part.
        const auto stamp = valueOf<QDateTime>(value);
        const QDateTime wanted = key.Value.toDateTime();
        return stamp && stamp->date() == wanted.date() && stamp->time() == wanted.time();
    }
    default:
        return false;
    }
}

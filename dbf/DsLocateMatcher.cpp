#include "dbf/DsLocateMatcher.h"

#include "platform/text/cp1250.h"

#include <QStringList>

using plat::FieldType;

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
        keys.push_back({field, values[qsizetype(keys.size())]});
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

bool TDsLocateMatcher::matches(const TDsLocateKey &key, std::span<const uint8_t> record) const
{
    TDsFieldValue value;
    if (key.Value.isNull() || key.Field->GetData(record, &value))
        return false;
    switch (key.Field->GetDataType()) {
    case FieldType::String: {
        const QString text = plat::fromCp1250(std::get<std::string>(value));
        const QString wanted = key.Value.toString();
        const Qt::CaseSensitivity sensitivity =
            (m_options & kDsCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (m_options & kDsPartialKey)
            return text.startsWith(wanted, sensitivity);
        return text.compare(wanted, sensitivity) == 0;
    }
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Float: {
        bool ok = false;
        const double wanted = key.Value.toDouble(&ok);
        if (!ok)
            return false;
        if (const auto *integer = std::get_if<int32_t>(&value))
            return double(*integer) == wanted;
        return std::get<double>(value) == wanted;
    }
    case FieldType::Boolean:
        return std::get<bool>(value) == key.Value.toBool();
    case FieldType::Date:
        return std::get<QDate>(value) == key.Value.toDate();
    case FieldType::DateTime:
        return std::get<QDateTime>(value).date() == key.Value.toDate();
    default:
        return false;
    }
}

#include "platform/data/RecordMatcher.h"

#include "platform/data/FieldValue.h"
#include "platform/data/TextCollation.h"
#include "platform/error/EDatabaseError.h"

#include <QStringList>

namespace plat
{

RecordMatcher::RecordMatcher(const DataSet &dataSet, const QString &keyFields, const QVariant &keyValues,
                             LocateOptions options)
    : m_options(options)
{
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    QVariantList values;
    if (names.size() == 1) {
        values.append(keyValues);
    } else if (names.size() > 1) {
        values = keyValues.toList();
        if (keyValues.typeId() != QMetaType::QVariantList || values.size() != names.size())
            throw EDatabaseError(QStringLiteral("Locate needs %1 key values").arg(names.size()));
    }
    for (int i = 0; i < names.size(); ++i) {
        const Field &field = dataSet.fieldByName(names[i].trimmed());
        Key key;
        key.index = field.index();
        key.isText = valueKindOf(field.dataType()) == ValueKind::Text;
        if (key.isText) {
            key.text = toFieldValue(FieldType::String, values[i], field.displayLabel()).toString();
        } else {
            try {
                key.value = toFieldValue(field.dataType(), values[i], field.displayLabel());
            } catch (const EDatabaseError &) {
                key.convertible = false;
            }
        }
        m_keys.append(key);
    }
}

bool RecordMatcher::matches(const RecordBuffer &record) const
{
    for (const Key &key : m_keys) {
        if (!keyMatches(key, record.values.value(key.index)))
            return false;
    }
    return true;
}

bool RecordMatcher::keyMatches(const Key &key, const QVariant &value) const
{
    if (key.isText) {
        QString text = value.isValid() ? value.toString() : QString();
        if (m_options.testFlag(LocateOption::PartialKey))
            text.truncate(key.text.size());
        const auto sensitivity =
            m_options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return compareText(text, key.text, sensitivity) == 0;
    }
    if (!key.convertible)
        return false;
    if (!key.value.isValid())
        return !value.isValid();
    return value.isValid() && value == key.value;
}

} // namespace plat

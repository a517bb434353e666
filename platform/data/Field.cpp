#include "platform/data/Field.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/error/EDatabaseError.h"
#include "platform/text/DayNumber.h"

namespace plat
{
namespace
{

// The platform's default widths in characters.
int defaultDisplayWidth(const FieldDef &def)
{
    switch (def.type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
    case FieldType::Guid:
        return def.size > 0 ? def.size : 10;
    case FieldType::Smallint:
        return 6;
    case FieldType::Integer:
    case FieldType::AutoInc:
        return 11;
    case FieldType::Word:
        return 5;
    case FieldType::Largeint:
        return 15;
    case FieldType::Boolean:
        return 5;
    case FieldType::Date:
        return 10;
    case FieldType::Time:
        return 8;
    case FieldType::DateTime:
    case FieldType::TimeStamp:
        return 18;
    default:
        return 10;
    }
}

} // namespace

Field::Field(DataSet &dataSet, int index, const FieldDef &def, FieldKind kind)
    : m_dataSet(dataSet), m_index(index), m_def(def), m_displayWidth(defaultDisplayWidth(def)),
      m_alignment(isNumericType(def.type) ? Qt::AlignRight : Qt::AlignLeft), m_required(def.required),
      // A lookup field's value belongs to the other data set.
      m_readOnly(def.readOnly || kind == FieldKind::Lookup), m_kind(kind)
{
}

Field::~Field() = default;

DataSet *Field::lookupDataSet() const
{
    return m_lookupSource ? m_lookupSource->dataSet() : nullptr;
}

void Field::setLookupDataSet(DataSet *dataSet)
{
    if (!m_lookupSource)
        m_lookupSource = std::make_unique<DataSource>();
    m_lookupSource->setDataSet(dataSet);
}

QVariant Field::value() const
{
    return m_kind == FieldKind::Lookup ? lookupValue() : m_dataSet.fieldValue(m_index);
}

QVariant Field::lookupValue() const
{
    DataSet *lookup = lookupDataSet();
    if (!lookup || !lookup->isActive() || m_keyFields.isEmpty())
        return QVariant();
    QVariantList keys;
    for (const QString &name : m_keyFields.split(u';', Qt::SkipEmptyParts)) {
        const Field *key = m_dataSet.findField(name.trimmed());
        if (!key)
            return QVariant();
        keys.append(key->value());
    }
    return lookup->lookup(m_lookupKeyFields, keys.size() == 1 ? keys.first() : QVariant(keys),
                          m_lookupResultField);
}

void Field::setValue(const QVariant &value)
{
    m_dataSet.setFieldValue(*this, value);
}

QString Field::asString() const
{
    return fieldValueText(m_def.type, value(), TextPurpose::Plain);
}

void Field::setAsString(const QString &text)
{
    setValue(fieldValueFromText(m_def.type, text, displayLabel()));
}

int Field::asInteger() const
{
    const QVariant current = value();
    if (!current.isValid())
        return 0;
    switch (valueKindOf(m_def.type)) {
    case ValueKind::Boolean:
    case ValueKind::Date:
    case ValueKind::Time:
    case ValueKind::DateTime:
    case ValueKind::Bytes:
        throwAccessError("Integer");
    case ValueKind::Text:
        return fieldValueFromText(FieldType::Integer, current.toString(), displayLabel()).toInt();
    default:
        return toFieldValue(FieldType::Integer, current, displayLabel()).toInt();
    }
}

double Field::asFloat() const
{
    const QVariant current = value();
    if (!current.isValid())
        return 0.0;
    switch (valueKindOf(m_def.type)) {
    case ValueKind::Boolean:
    case ValueKind::Bytes:
        throwAccessError("Float");
    case ValueKind::Text:
        return fieldValueFromText(FieldType::Float, current.toString(), displayLabel()).toDouble();
    default:
        return toFieldValue(FieldType::Float, current, displayLabel()).toDouble();
    }
}

QDateTime Field::asDateTime() const
{
    const QVariant current = value();
    if (!current.isValid())
        return QDateTime();
    switch (valueKindOf(m_def.type)) {
    case ValueKind::Date:
    case ValueKind::Time:
    case ValueKind::DateTime:
    case ValueKind::Text:
    case ValueKind::Any:
        break;
    default:
        throwAccessError("DateTime");
    }
    // A time alone is that time on the zero date.
    if (current.typeId() == QMetaType::QTime)
        return naiveDateTime(zeroDate(), current.toTime());
    return toFieldValue(FieldType::DateTime, current, displayLabel()).toDateTime();
}

bool Field::asBoolean() const
{
    const QVariant current = value();
    if (!current.isValid())
        return false;
    switch (valueKindOf(m_def.type)) {
    case ValueKind::Boolean:
        return current.toBool();
    case ValueKind::Text: {
        // A text is true when it starts like "True" or "Yes".
        const QString text = current.toString();
        return !text.isEmpty() && QStringLiteral("TtYy").contains(text.front());
    }
    case ValueKind::Any:
        return toFieldValue(FieldType::Boolean, current, displayLabel()).toBool();
    default:
        throwAccessError("Boolean");
    }
}

QString Field::textOf(const QVariant &value) const
{
    return fieldValueText(m_def.type, value, TextPurpose::Edit);
}

QString Field::displayTextOf(const QVariant &value) const
{
    return fieldValueText(m_def.type, value, TextPurpose::Display);
}

void Field::throwAccessError(const char *typeName) const
{
    throw EDatabaseError(
        QStringLiteral("Cannot access field '%1' as type %2").arg(displayLabel(), QLatin1String(typeName)));
}

} // namespace plat

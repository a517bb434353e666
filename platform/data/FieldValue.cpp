#include "platform/data/FieldValue.h"

#include "platform/error/EDatabaseError.h"
#include "platform/text/DayNumber.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/LocalText.h"
#include "platform/text/NumberText.h"
#include "platform/text/cp1250.h"

#include <cmath>
#include <limits>
#include <optional>

namespace plat
{
namespace
{

QString trueText()
{
    return QStringLiteral("True");
}

QString falseText()
{
    return QStringLiteral("False");
}

// Blanks around the digits and a '+' sign are allowed, as typed.
std::optional<qint64> parseInteger(QStringView text)
{
    QStringView digits = text.trimmed();
    if (digits.startsWith(u'+'))
        digits = digits.mid(1);
    return textToInteger(digits);
}

QString integerText(qint64 value)
{
    return numberToText(std::int64_t(value));
}

QDateTime toNaive(const QDateTime &dateTime)
{
    return naiveDateTime(dateTime.date(), dateTime.time());
}

// Plain text of a value of any form, as the platform turns a variant into text.
QString variantText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? trueText() : falseText();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return integerText(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return floatToText(value.toDouble());
    case QMetaType::QDate:
        return dateToText(value.toDate());
    case QMetaType::QTime:
        return timeToText(value.toTime());
    case QMetaType::QDateTime:
        return dateTimeToText(value.toDateTime());
    case QMetaType::QByteArray:
        return fromCp1250(value.toByteArray());
    default:
        return value.toString();
    }
}

bool isIntegerVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isFloatVariant(const QVariant &value)
{
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

bool isDateKindVariant(const QVariant &value)
{
    const int id = value.typeId();
    return id == QMetaType::QDate || id == QMetaType::QTime || id == QMetaType::QDateTime;
}

double dateKindToDayNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return toDayNumber(value.toDate());
    case QMetaType::QTime:
        return toDayNumber(zeroDate(), value.toTime());
    default:
        return toDayNumber(value.toDateTime());
    }
}

struct IntegerRange {
    qint64 low;
    qint64 high;
};

IntegerRange integerRange(FieldType type)
{
    switch (type) {
    case FieldType::Smallint:
        return {-32768, 32767};
    case FieldType::Word:
        return {0, 65535};
    case FieldType::Largeint:
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    default:
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    }
}

// The messages speak Czech, as the rest of the interface does, and name the field
// by the label the user sees when it has one.
QString inField(const QString &fieldName)
{
    return fieldName.isEmpty() ? QString() : QStringLiteral(" v poli „%1“").arg(fieldName);
}

// `what` is what the text should have been: "platné číslo", "platné datum" ...
[[noreturn]] void throwNotA(const QString &text, const QString &fieldName, const QString &what)
{
    throw EDatabaseError(QStringLiteral("Hodnota „%1“%2 není %3.").arg(text, inField(fieldName), what));
}

[[noreturn]] void throwConversion(const QString &fieldName)
{
    throw EDatabaseError(QStringLiteral("Hodnotu tohoto typu nelze zapsat%1.").arg(inField(fieldName)));
}

[[noreturn]] void throwOutOfRange(IntegerRange range, const QString &number, const QString &fieldName)
{
    throw EDatabaseError(
        QStringLiteral("Hodnota %1%2 je mimo povolený rozsah %3 až %4.")
            .arg(number, inField(fieldName), integerText(range.low), integerText(range.high)));
}

[[noreturn]] void throwOutOfRange(FieldType type, const QString &number, const QString &fieldName)
{
    throwOutOfRange(integerRange(type), number, fieldName);
}

QVariant toInteger(FieldType type, const QVariant &value, const QString &fieldName)
{
    qint64 number = 0;
    if (isIntegerVariant(value)) {
        if (value.typeId() == QMetaType::ULongLong && value.toULongLong() > quint64(integerRange(type).high))
            throwOutOfRange(type, QString::number(value.toULongLong()), fieldName);
        number = value.toLongLong();
    } else if (isFloatVariant(value)) {
        const double rounded = std::nearbyint(value.toDouble());
        // 2^63 and beyond are no 64-bit integers.
        if (!std::isfinite(rounded) || rounded < -9.2233720368547758e18 || rounded >= 9.2233720368547758e18)
            throwOutOfRange(type, floatToText(value.toDouble()), fieldName);
        number = qint64(rounded);
    } else if (value.typeId() == QMetaType::Bool) {
        number = value.toBool() ? 1 : 0;
    } else if (value.typeId() == QMetaType::QString) {
        return fieldValueFromText(type, value.toString(), fieldName);
    } else {
        throwConversion(fieldName);
    }
    const IntegerRange range = integerRange(type);
    if (number < range.low || number > range.high)
        throwOutOfRange(type, integerText(number), fieldName);
    if (valueKindOf(type) == ValueKind::Int64)
        return QVariant(number);
    return QVariant(int(number));
}

QVariant toDouble(FieldType type, const QVariant &value, const QString &fieldName)
{
    if (isIntegerVariant(value) || isFloatVariant(value))
        return QVariant(value.toDouble());
    if (isDateKindVariant(value))
        return QVariant(dateKindToDayNumber(value));
    if (value.typeId() == QMetaType::Bool)
        return QVariant(value.toBool() ? 1.0 : 0.0);
    if (value.typeId() == QMetaType::QString)
        return fieldValueFromText(type, value.toString(), fieldName);
    throwConversion(fieldName);
}

QVariant toDateKind(FieldType type, const QVariant &value, const QString &fieldName)
{
    const ValueKind kind = valueKindOf(type);
    if (value.typeId() == QMetaType::QString)
        return fieldValueFromText(type, value.toString(), fieldName);
    QDateTime dateTime;
    switch (value.typeId()) {
    case QMetaType::QDate:
        if (kind == ValueKind::Time)
            throwConversion(fieldName);
        dateTime = naiveDateTime(value.toDate(), QTime(0, 0));
        break;
    case QMetaType::QTime:
        if (kind != ValueKind::Time)
            throwConversion(fieldName);
        return QVariant(value.toTime());
    case QMetaType::QDateTime:
        dateTime = naiveDateTime(value.toDateTime().date(), value.toDateTime().time());
        break;
    default:
        if (!isIntegerVariant(value) && !isFloatVariant(value))
            throwConversion(fieldName);
        if (!std::isfinite(value.toDouble()))
            throwConversion(fieldName);
        dateTime = toNaive(dateTimeOfDayNumber(value.toDouble()));
    }
    if (!dateTime.isValid())
        throwConversion(fieldName);
    if (kind == ValueKind::Date)
        return QVariant(dateTime.date());
    if (kind == ValueKind::Time)
        return QVariant(dateTime.time());
    return QVariant(dateTime);
}

QVariant toBoolean(FieldType type, const QVariant &value, const QString &fieldName)
{
    if (value.typeId() == QMetaType::Bool)
        return QVariant(value.toBool());
    if (isIntegerVariant(value) || isFloatVariant(value))
        return QVariant(value.toDouble() != 0.0);
    if (value.typeId() == QMetaType::QString)
        return fieldValueFromText(type, value.toString(), fieldName);
    throwConversion(fieldName);
}

// A boolean reads from any leading part of "True" or "False", ignoring case.
std::optional<bool> parseBoolean(const QString &text)
{
    if (falseText().startsWith(text, Qt::CaseInsensitive))
        return false;
    if (trueText().startsWith(text, Qt::CaseInsensitive))
        return true;
    return std::nullopt;
}

QString blobDisplayText(FieldType type, const QVariant &value)
{
    const bool isMemo = type == FieldType::Memo || type == FieldType::FmtMemo;
    const QString name = isMemo ? QStringLiteral("MEMO") : QStringLiteral("BLOB");
    // Upper case when there is something in it, as the platform shows a blob.
    return u'(' + (isNullValue(value) ? name.toLower() : name) + u')';
}

} // namespace

bool isNullValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

ValueKind valueKindOf(FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
    case FieldType::Guid:
    case FieldType::Memo:
    case FieldType::FmtMemo:
        return ValueKind::Text;
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc:
        return ValueKind::Int32;
    case FieldType::Largeint:
        return ValueKind::Int64;
    case FieldType::Boolean:
        return ValueKind::Boolean;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
    case FieldType::FMTBcd:
        return ValueKind::Double;
    case FieldType::Date:
        return ValueKind::Date;
    case FieldType::Time:
        return ValueKind::Time;
    case FieldType::DateTime:
    case FieldType::TimeStamp:
        return ValueKind::DateTime;
    case FieldType::Bytes:
    case FieldType::VarBytes:
    case FieldType::Blob:
    case FieldType::Graphic:
    case FieldType::ParadoxOle:
    case FieldType::DBaseOle:
    case FieldType::TypedBinary:
    case FieldType::OraBlob:
    case FieldType::OraClob:
        return ValueKind::Bytes;
    default:
        return ValueKind::Any;
    }
}

QString fieldValueText(FieldType type, const QVariant &value, TextPurpose purpose)
{
    if (purpose != TextPurpose::Plain && isBlobType(type))
        return blobDisplayText(type, value);
    if (isNullValue(value))
        return QString();
    if (type == FieldType::Currency && purpose != TextPurpose::Plain) {
        const FloatStyle style = purpose == TextPurpose::Display ? FloatStyle::Currency : FloatStyle::Fixed;
        return floatToText(value.toDouble(), style, kMaxFloatPrecision, 2);
    }
    return variantText(value);
}

QVariant toFieldValue(FieldType type, const QVariant &value, const QString &fieldName)
{
    if (isNullValue(value))
        return QVariant();
    switch (valueKindOf(type)) {
    case ValueKind::Text:
        return QVariant(variantText(value));
    case ValueKind::Int32:
    case ValueKind::Int64:
        return toInteger(type, value, fieldName);
    case ValueKind::Double:
        return toDouble(type, value, fieldName);
    case ValueKind::Date:
    case ValueKind::Time:
    case ValueKind::DateTime:
        return toDateKind(type, value, fieldName);
    case ValueKind::Boolean:
        return toBoolean(type, value, fieldName);
    case ValueKind::Bytes:
        if (value.typeId() == QMetaType::QByteArray)
            return value;
        if (value.typeId() == QMetaType::QString)
            return QVariant(toCp1250(value.toString()));
        throwConversion(fieldName);
    case ValueKind::Any:
        return value;
    }
    return value;
}

QVariant fieldValueFromText(FieldType type, const QString &text, const QString &fieldName)
{
    const ValueKind kind = valueKindOf(type);
    if (kind == ValueKind::Text)
        return QVariant(text);
    if (kind == ValueKind::Bytes)
        return QVariant(toCp1250(text));
    if (kind == ValueKind::Any)
        return text.isEmpty() ? QVariant() : QVariant(text);
    if (text.trimmed().isEmpty())
        return QVariant();
    switch (kind) {
    case ValueKind::Int32:
    case ValueKind::Int64: {
        const IntegerRange range = integerRange(type);
        const qint64 number = integerFromText(text, fieldName, range.low, range.high);
        return kind == ValueKind::Int64 ? QVariant(number) : QVariant(int(number));
    }
    case ValueKind::Double: {
        const auto number = localTextToFloat(text);
        if (!number)
            throwNotA(text, fieldName, QStringLiteral("platné číslo"));
        return QVariant(*number);
    }
    case ValueKind::Boolean: {
        const auto flag = parseBoolean(text);
        if (!flag)
            throwNotA(text, fieldName, QStringLiteral("platná logická hodnota"));
        return QVariant(*flag);
    }
    case ValueKind::Date: {
        const auto date = textToDate(text);
        if (!date)
            throwNotA(text, fieldName, QStringLiteral("platné datum"));
        return QVariant(*date);
    }
    case ValueKind::Time: {
        const auto time = textToTime(text);
        if (!time)
            throwNotA(text, fieldName, QStringLiteral("platný čas"));
        return QVariant(*time);
    }
    default: {
        const auto dateTime = textToDateTime(text);
        if (!dateTime)
            throwNotA(text, fieldName, QStringLiteral("platné datum a čas"));
        return QVariant(toNaive(*dateTime));
    }
    }
}

qint64 integerFromText(const QString &text, const QString &fieldName, qint64 low, qint64 high)
{
    const auto number = parseInteger(text);
    if (!number)
        throwNotA(text, fieldName, QStringLiteral("platné celé číslo"));
    if (*number < low || *number > high)
        throwOutOfRange(IntegerRange{low, high}, integerText(*number), fieldName);
    return *number;
}

QDateTime naiveDateTime(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::UTC);
}

} // namespace plat

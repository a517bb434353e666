#pragma once
// How a field of each data type keeps its value and how that value reads as
// text. A field keeps one canonical QVariant per type, so back ends, grids and
// comparisons never meet two forms of the same value. Text is always in the
// local format (LocalFormat.h), never in the machine's locale.

#include "platform/data/FieldType.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace plat
{

// The form of a field's value: QString, int, qint64, bool, double, QDate, QTime,
// QDateTime (naive, kept as UTC so no daylight-saving rule moves it),
// QByteArray, or whatever was given (Variant and the types without a value).
enum class ValueKind { Text, Int32, Int64, Boolean, Double, Date, Time, DateTime, Bytes, Any };

ValueKind valueKindOf(FieldType type);

// Whether the value stands for null: an invalid or a null QVariant.
bool isNullValue(const QVariant &value);

enum class TextPurpose {
    Plain,   // AsString: the value itself
    Edit,    // Text: what an edit control shows and reads back
    Display, // DisplayText: what grids and reports show
};

// The value as text; a null value gives an empty text.
QString fieldValueText(FieldType type, const QVariant &value, TextPurpose purpose);

// The value converted to the form a field of the type keeps. Text is read as
// fieldValueFromText reads it. Raises EDatabaseError naming the field when the
// value does not convert or is out of the type's range.
QVariant toFieldValue(FieldType type, const QVariant &value, const QString &fieldName);

// Text typed for a field of the type; an empty text is null for every type
// but the text types.
QVariant fieldValueFromText(FieldType type, const QString &text, const QString &fieldName);

// A whole number typed for a field that takes the numbers from `low` to `high`.
// Raises EDatabaseError naming the field when the text is no whole number (an empty
// one included) or lies outside.
qint64 integerFromText(const QString &text, const QString &fieldName, qint64 low, qint64 high);

// A date and time of day with no time zone, as fields keep them.
QDateTime naiveDateTime(QDate date, QTime time);

} // namespace plat

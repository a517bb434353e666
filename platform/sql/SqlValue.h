#pragma once
// Values between QVariant and the text form the server speaks: a result row
// holds every value as text (Windows-1250 bytes), and a statement takes values
// as literals.

#include "platform/data/FieldType.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <string_view>

namespace plat
{

// The value of a result column of the given type from its text:
// Smallint, Integer -> int; Largeint -> qlonglong (qulonglong above its range);
// Float -> double; Date -> QDate; DateTime -> QDateTime (naive, as FieldValue.h keeps
// it); Time -> QTime;
// String, Memo -> QString; Bytes, VarBytes, Blob and anything else -> QByteArray.
// A text the type cannot hold, such as the date 0000-00-00, reads as null: QVariant().
QVariant sqlTextToValue(FieldType type, std::string_view text);

// The literal of a value that needs no escaping: NULL for a null value or an
// invalid date or time, numbers with '.', dates and times quoted as the server
// writes them.
// Nothing for text and bytes (those need the connection's escaping) and for
// values no column can take.
std::optional<QString> plainSqlLiteral(const QVariant &value);

} // namespace plat

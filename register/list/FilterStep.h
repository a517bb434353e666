#pragma once
// One step of the list's filter: the value of the selected grid cell, compared
// with " = ", " >= " or " <= ", added to the clause and to its caption.

#include "register/list/ListStatement.h"
#include "register/list/VexFiltr.h"

#include <QString>

namespace plat
{
class Field;
}

namespace dunra
{

inline constexpr char kFilterEqual[] = " = ";
inline constexpr char kFilterFrom[] = " >= ";
inline constexpr char kFilterTo[] = " <= ";

// The filter with one more step on the field's current value. By the field's
// type: an integer goes in unquoted; a date as DateToSqlText, shown as the
// field shows it; a float as its text with '.' for ','; anything else as its
// text. Every value but the integer goes in as a quoted literal.
FilterState addFilterStep(const FilterState &filter, const plat::Field &field, const QString &title,
                          const QString &op, const TextLiteral &literal);

} // namespace dunra

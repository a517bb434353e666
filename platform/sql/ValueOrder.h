#pragma once
// The order in which a query sorts its rows in memory: ascending, nulls first,
// text by the data layer's one collation so that locating and searching agree
// with the sorted list.

#include "platform/data/FieldType.h"

#include <QVariant>

namespace plat
{

// Negative, zero or positive as a sorts before, with or after b; both in the
// form FieldValue.h gives for a field of the type.
int compareFieldValues(FieldType type, const QVariant &a, const QVariant &b);

} // namespace plat

#pragma once
// One record as a data set holds it in memory: the values of its fields and the
// bookmark of the stored record it came from.

#include "platform/data/Bookmark.h"

#include <QList>
#include <QVariant>

namespace plat
{

struct RecordBuffer {
    // One value per field, in field order; a null QVariant is a null value.
    QList<QVariant> values;
    // Empty for a record that is not stored yet.
    Bookmark bookmark;
};

} // namespace plat

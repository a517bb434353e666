#pragma once
// Test data typed as rows: each row appended and posted, its values given to the
// data set's fields in order.

#include "platform/data/DataSet.h"

#include <QList>
#include <QVariant>

inline void appendRows(plat::DataSet &data, const QList<QVariantList> &rows)
{
    for (const QVariantList &row : rows) {
        data.append();
        for (int i = 0; i < row.size(); ++i)
            data.field(i).setValue(row[i]);
        data.post();
    }
}

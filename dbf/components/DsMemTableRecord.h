#pragma once
// One record of a memory table: its identifier, given when it joins the table
// and never reused while the table stays open (it is also the record's
// bookmark), and its values in field order, null as an invalid QVariant.

#include <QList>
#include <QVariant>
#include <cstdint>

struct TMemoryRecord {
    int32_t Id = 0;
    QList<QVariant> Values;
};

#pragma once
// The order of a sorted memory table: its sort fields in turn, nulls before
// every value, text by the Czech collation that locating and filters use.
// Records equal on every sort field keep the order in which they were made
// (their identifiers decide), so two records are never equal and the
// descending order is the exact reverse of the ascending one.

#include "dbf/components/DsMemTableRecord.h"
#include "platform/data/FieldType.h"

#include <QList>

struct TDsSortField {
    int Index = 0;
    plat::FieldType Type = plat::FieldType::Unknown;
};

// Types a memory table can sort on.
bool IsSortableType(plat::FieldType type);

class TDsMemRecordOrder
{
public:
    TDsMemRecordOrder(QList<TDsSortField> fields, bool caseInsensitive, bool descending);

    // Negative when a comes before b, positive when after; never zero for two
    // records of one table.
    int CompareRecords(const TMemoryRecord &a, const TMemoryRecord &b) const;
    bool HasField(int index) const;

private:
    int compareValues(plat::FieldType type, const QVariant &a, const QVariant &b) const;

    QList<TDsSortField> m_fields;
    bool m_caseInsensitive;
    bool m_descending;
};

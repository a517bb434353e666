#pragma once
// The filter of a memory table. The table's fields are read through the
// data-set platform, which already speaks QString, so the table (or a small
// view of it) implements DsFilterFieldSource directly: field lookup ignoring
// case, and the values of the record under test.

#include "dbf/filter/DsFilterEvaluator.h"

class TDsDbFilter : public TDsFilterEvaluator
{
public:
    explicit TDsDbFilter(const DsFilterFieldSource &memoryTableFields) : TDsFilterEvaluator(memoryTableFields)
    {
    }
};

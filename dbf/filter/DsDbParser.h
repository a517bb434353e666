#pragma once
// The filter expression of a table handle, over the handle's fields
// (TDsHandleRecordFields). The handle's SetFilter installs one inside a
// TDsExpressionFilter, which RecordAccepted and navigation consult.

#include "dbf/filter/DsDbParserFields.h"
#include "dbf/filter/DsFilterEvaluator.h"

namespace dsfilter
{
// Built before the evaluator that reads through it.
struct DsDbParserFieldsHolder {
    explicit DsDbParserFieldsHolder(const DsDbParserFields &record) : source(record) {}
    DsDbParserFieldSource source;
};
} // namespace dsfilter

class TDsDbParser : private dsfilter::DsDbParserFieldsHolder, public TDsFilterEvaluator
{
public:
    // record must outlive the parser.
    explicit TDsDbParser(const DsDbParserFields &record)
        : dsfilter::DsDbParserFieldsHolder(record), TDsFilterEvaluator(source)
    {
    }
};

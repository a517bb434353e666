#pragma once
// The filter of a table handle: an expression over the handle's current
// record. The handle keeps one for SetFilter and RecordAccepted:
//
//     SetFilter(text, options)  ->  parser.SetFilter(text, options)  (raises
//                                   "Invalid filter expression.")
//     ClearFilter               ->  parser.ClearFilter()
//     RecordAccepted            ->  parser.RecordAccepted()

#include "dbf/DsDbParserFields.h"
#include "dbf/DsFilterEvaluator.h"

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

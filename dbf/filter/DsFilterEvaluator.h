#pragma once
// One filter expression over one record source: set once, then evaluated on
// whatever record the source currently shows. TDsDbParser binds it to a table
// handle, TDsDbFilter to a memory table.

#include "dbf/filter/DsFilterEvalSource.h"
#include "dbf/filter/DsFilterEvalTree.h"
#include "dbf/filter/DsFilterEvalValue.h"

#include <QString>
#include <cstdint>

class TDsFilterEvaluator
{
public:
    // fields must outlive the evaluator.
    explicit TDsFilterEvaluator(const DsFilterFieldSource &fields);
    TDsFilterEvaluator(const TDsFilterEvaluator &) = delete;
    TDsFilterEvaluator &operator=(const TDsFilterEvaluator &) = delete;

    // Sets the expression and its DsFilterOption bits; an empty text means no
    // filter. A text whose grammar gives the error value on every record is
    // refused with plat::EDatabaseError "Invalid filter expression.", and the
    // previous filter stays in force. No record is read here: a valid filter
    // that meets a null or an unconvertible value only skips that record.
    void SetFilter(const QString &text, std::uint8_t options);
    void ClearFilter();
    // Resolves the field names of the text again, for a source whose fields
    // have changed since the filter was set.
    void Tokenize();

    const QString &Text() const { return m_text; }
    std::uint8_t Options() const { return m_options; }
    bool IsEmpty() const { return m_text.isEmpty(); }

    // The value on the current record; the error value without a filter.
    TDsFilterValue Evaluate() const;
    // True without a filter; otherwise only when the value is the Boolean true.
    bool RecordAccepted() const;

private:
    const DsFilterFieldSource &m_fields;
    QString m_text;
    std::uint8_t m_options = 0;
    DsFilterTree m_tree;
};

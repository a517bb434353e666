#pragma once
// The filter a handle installs for a filter text: a TDsDbParser over the
// handle's fields, judging the record under test. Only the Boolean true passes;
// a record on which the expression meets a null, an unconvertible value or a
// division by zero gives the error value and is skipped.

#include "dbf/filter/DsDbParser.h"
#include "dbf/handle/DsHandleRecordFields.h"
#include "dbf/handle/DsRecordFilter.h"

class TDsExpressionFilter : public TDsRecordFilter
{
public:
    // Raises plat::EDatabaseError "Invalid filter expression." when the text is
    // refused. header must outlive the filter.
    TDsExpressionFilter(const TDsCustomHeader &header, const QString &text, uint8_t options);

    bool Accepts(const TDsCustomHandle &handle, std::span<const uint8_t> record) const override;

private:
    // Bound to the record under test for one evaluation only; nothing else changes.
    mutable TDsHandleRecordFields m_fields;
    TDsDbParser m_parser;
};

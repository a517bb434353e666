#pragma once
// Combining two values with a binary operator of the filter language. The
// result follows from the kinds of the operands; every unsupported pair, every
// error operand and every use of NOT gives the error value. Division by zero
// gives the error value too.

#include "dbf/filter/DsFilterEvalValue.h"

#include <cstdint>

namespace dsfilter
{

// options: the DsFilterOption bits of the expression.
TDsFilterValue combine(const TDsFilterValue &left, DsFilterKind op, const TDsFilterValue &right,
                       std::uint8_t options);

} // namespace dsfilter

#pragma once
// The grammar of the filter language. Only '*' and '/' bind tighter than the
// rest; all other binary operators form one level, taken from left to right.
// The token list is read once into a tree; evaluating a record walks the tree.
// Which tokens are read never depends on the record's values, so the places
// where the grammar gives the error value are known without any record.

#include "dbf/filter/DsFilterEvalSource.h"
#include "dbf/filter/DsFilterEvalTokenizer.h"
#include "dbf/filter/DsFilterEvalValue.h"

#include <cstdint>
#include <memory>
#include <vector>

class DsFilterNode
{
public:
    virtual ~DsFilterNode() = default;
    virtual TDsFilterValue evaluate(const DsFilterFieldSource &fields, std::uint8_t options) const = 0;
};

struct DsFilterTree {
    std::unique_ptr<DsFilterNode> root;
    // False when the grammar alone makes the value the error value: an operand
    // that is not one, a missing ')' or '(', a function without its
    // arguments, a token left over after the whole expression, brackets or
    // calls nested deeper than a few hundred levels.
    bool wellFormed = false;
};

namespace dsfilter
{

// tokens ends with the end token (as tokenize gives it).
DsFilterTree parse(const std::vector<TDsFilterToken> &tokens);

} // namespace dsfilter

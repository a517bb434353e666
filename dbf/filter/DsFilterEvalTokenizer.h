#pragma once
// Splits a filter text into tokens. Field and function names are resolved
// here, once per text, so evaluating a record needs no name lookups. The list
// always ends with a token of kind Error (the end); a token of that kind
// inside the list is one the tokenizer could not place (an unknown word, a
// number that does not convert).

#include "dbf/filter/DsFilterEvalFunctions.h"
#include "dbf/filter/DsFilterEvalSource.h"
#include "dbf/filter/DsFilterEvalValue.h"

#include <QStringView>
#include <vector>

struct TDsFilterToken {
    DsFilterKind kind = DsFilterKind::Error;
    // The constant of a string, Boolean, integer, float or null token.
    TDsFilterValue value;
    // The source's field number of a field reference.
    int field = -1;
    const DsFilterFunction *function = nullptr;
};

namespace dsfilter
{

std::vector<TDsFilterToken> tokenize(QStringView text, const DsFilterFieldSource &fields);

// The operator word equal to name ignoring case (AND, OR, XOR, NOT), or Error.
DsFilterKind findWord(QStringView name);

} // namespace dsfilter

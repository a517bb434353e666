#pragma once
// The functions of the filter language. Each checks the kinds of its
// arguments and gives the error value when they are not the ones it takes.

#include "dbf/filter/DsFilterEvalSource.h"
#include "dbf/filter/DsFilterEvalValue.h"

#include <QStringView>
#include <span>

struct DsFilterFunction {
    const char16_t *name;
    int arity;
    // args holds exactly arity values. FIELD reads the record through fields.
    TDsFilterValue (*compute)(std::span<const TDsFilterValue> args, const DsFilterFieldSource &fields);
};

namespace dsfilter
{

// The entry whose name equals name ignoring case, or nullptr.
const DsFilterFunction *findFunction(QStringView name);

} // namespace dsfilter

#pragma once
// The 27 built-in functions of the expression language. Their number (1-27, in
// the order of GetBuiltinFunctionNames) is their identity in the evaluator.

#include "report/engine/expr/TCalcType.h"

#include <QString>
#include <QStringList>

namespace vyrazy
{

// 0 when `upperWord` is no function name.
int BuiltinFunctionNumber(const QString &upperWord);
int BuiltinFunctionArity(int number);
// Applies function `number` to its arguments args[0 .. arity-1]; the result is
// written to `result` only without an error.
int ApplyBuiltinFunction(int number, const TCalcType *args, TCalcType &result);

} // namespace vyrazy

// Appends the function names with their parentheses and argument commas as the
// expression builder inserts them: "ABS()", "MAX(,)", "IIF(,,)" ...
void GetBuiltinFunctionNames(QStringList &list);

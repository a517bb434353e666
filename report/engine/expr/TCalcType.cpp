/*
 * Builds the two basic value records: the empty one, and a number together with its text.
 */
#include "report/engine/expr/TCalcType.h"

#include "platform/text/FloatFormat.h"

void ClearCalcValue(TCalcType &value)
{
    value = TCalcType();
}

TCalcType NumberValue(double number, bool isNull)
{
    return TCalcType{ckNumber, number, plat::floatToText(number), isNull};
}

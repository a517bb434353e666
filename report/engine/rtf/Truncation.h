#pragma once
// Page arithmetic works in whole device units: fractions are cut toward zero.

#include <cmath>

inline int TruncatedToInt(double value)
{
    return int(std::trunc(value));
}

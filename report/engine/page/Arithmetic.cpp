/*
 * Rounds through nearbyint, where halves go to even in the default rounding mode: 2.5 gives 2, 3.5
 * gives 4.
 */
#include "report/engine/page/Arithmetic.h"

#include <cmath>

int MulRound(float a, float b)
{
    return int(std::nearbyint(double(a) * double(b)));
}

int DivRound(float a, float b)
{
    if (b <= 0)
        return int(std::nearbyint(a));
    return int(std::nearbyint(double(a) / double(b)));
}

int CompareInt(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int SnapToGrid(int value, double step)
{
    if (step <= 0)
        return value;
    // Value 6 with step 2.5 is 2.4 steps, rounded to 2, so 5.
    return int(std::nearbyint(std::nearbyint(value / step) * step));
}

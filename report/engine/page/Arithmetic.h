#pragma once
// Rounding and comparing as the report engine and the designer do it. Rounding is
// to the nearest integer with halves to even.

int MulRound(float a, float b);
// round(a / b); `a` rounded when b is not above 0.
int DivRound(float a, float b);
// -1, 0 or 1.
int CompareInt(int a, int b);
// The value moved to the nearest multiple of `step`; unchanged when step is not above 0.
int SnapToGrid(int value, double step);

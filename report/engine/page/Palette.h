#pragma once
// The 16 colours in which templates store every colour, by index.

#include <QRgb>
#include <array>

extern const std::array<QRgb, 16> PaletteColors;

// The palette index of `color`; 0 when it is not in the palette.
int ColorToIndex(QRgb color);
// The palette colour; black for an index outside 0-15.
QRgb PaletteColor(int index);

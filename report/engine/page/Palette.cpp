/*
 * Converts between colours and their places in a fixed table; since templates store the place,
 * reordering entries would recolour existing templates.
 */
#include "report/engine/page/Palette.h"

#include <algorithm>

const std::array<QRgb, 16> PaletteColors = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

int ColorToIndex(QRgb color)
{
    // The match is exact, with no nearest colour: (254, 0, 0) gives 0. Alpha is ignored, because
    // qRgb makes both sides opaque.
    const auto found =
        std::find(PaletteColors.begin(), PaletteColors.end(), qRgb(qRed(color), qGreen(color), qBlue(color)));
    return found == PaletteColors.end() ? 0 : int(found - PaletteColors.begin());
}

QRgb PaletteColor(int index)
{
    return index >= 0 && index < int(PaletteColors.size()) ? PaletteColors[std::size_t(index)]
                                                           : PaletteColors[0];
}

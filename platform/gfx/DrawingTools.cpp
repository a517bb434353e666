/*
 * Converts points to logical units: 10 points at 96 give 13.
 */
#include "platform/gfx/DrawingTools.h"

#include <algorithm>
#include <cmath>

namespace plat
{

int Font::height() const
{
    return int(std::nearbyint(double(std::max(size, 1)) * pixelsPerInch / 72.0));
}

} // namespace plat

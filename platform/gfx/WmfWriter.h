#pragma once
// A recording as a placeable Windows metafile (WMF), text in Windows-1250. Its
// coordinates are 16-bit: a recording too large for them is written with fewer
// units per inch, the coordinates divided by the smallest divisor of
// `unitsPerInch` that fits, so that the placeable header's units per inch stay exact.

#include "platform/gfx/Recording.h"

#include <QByteArray>

namespace plat
{

QByteArray writePlaceableWmf(const Recording &recording, int unitsPerInch);

// The divisor that writePlaceableWmf applies to a recording of this size.
int wmfCoordinateDivisor(int width, int height, int unitsPerInch);

} // namespace plat

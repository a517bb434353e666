#pragma once
// A recording as an enhanced metafile (EMF): logical units are the pixels of a
// reference device of `unitsPerInch`, and the frame is the recording's size.

#include "platform/gfx/Recording.h"

#include <QByteArray>

namespace plat
{

QByteArray writeEmf(const Recording &recording, int unitsPerInch);

} // namespace plat

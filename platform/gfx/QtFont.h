#pragma once
// The Qt font that stands for a font name and style. Hinting is off, so that a
// glyph's shape and advance scale exactly with its size on every device.

#include <QFont>
#include <QRawFont>
#include <QString>

namespace plat
{

QFont qtFont(const QString &name, int styleBits, bool fixedPitch);
// The font's outlines at `pixelSize` (fractional sizes kept).
QRawFont rawFont(const QString &name, int styleBits, bool fixedPitch, double pixelSize);

} // namespace plat

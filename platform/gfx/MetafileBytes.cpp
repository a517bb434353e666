/*
 * Flattens a picture onto white as 24-bit pixels and writes it out as a bitmap header followed by
 * the rows, last row first.
 */
#include "platform/gfx/MetafileBytes.h"

#include <QPainter>

namespace plat
{

QByteArray deviceIndependentBitmap(const QImage &picture)
{
    // Blue, green, red: the byte order of a 24-bit bitmap's pixels.
    QImage bgr(picture.size(), QImage::Format_BGR888);
    bgr.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&bgr);
        painter.drawImage(0, 0, picture);
    }
    const int width = bgr.width();
    const int height = bgr.height();
    const qsizetype rowBytes = qsizetype(width) * 3;
    // Rounds up to a multiple of four: a width of 3 has 9 bytes of pixels and a stride of 12, so 3
    // zero bytes end the row.
    const qsizetype stride = (rowBytes + 3) / 4 * 4;

    LittleEndianBytes out;
    out.data().reserve(kBitmapInfoHeaderSize + stride * height);
    out.u32(kBitmapInfoHeaderSize);
    out.i32(width);
    out.i32(height); // positive: bottom-up
    out.u16(1);      // planes
    out.u16(24);     // bits per pixel
    out.u32(0);      // no compression
    out.u32(std::uint32_t(stride) * std::uint32_t(height));
    out.i32(0);
    out.i32(0);
    out.u32(0);
    out.u32(0);
    for (int y = height - 1; y >= 0; --y) {
        out.data().append(reinterpret_cast<const char *>(bgr.constScanLine(y)), rowBytes);
        out.data().append(stride - rowBytes, '\0');
    }
    return out.data();
}

} // namespace plat

#include "platform/gfx/MetafileBytes.h"

#include <QPainter>

namespace plat
{

QByteArray deviceIndependentBitmap(const QImage &picture)
{
    QImage rgb(picture.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    {
        QPainter painter(&rgb);
        painter.drawImage(0, 0, picture);
    }
    const int width = rgb.width();
    const int height = rgb.height();
    const int stride = (width * 3 + 3) / 4 * 4;

    LittleEndianBytes out;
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
    QByteArray row(stride, '\0');
    for (int y = height - 1; y >= 0; --y) {
        const uchar *line = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = char(line[3 * x + 2]);
            row[3 * x + 1] = char(line[3 * x + 1]);
            row[3 * x + 2] = char(line[3 * x]);
        }
        out.append(row);
    }
    return out.data();
}

} // namespace plat

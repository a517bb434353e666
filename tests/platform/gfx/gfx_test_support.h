#pragma once
// Pixel probes for checking what a replay drew.

#include <QImage>
#include <QRect>

namespace gfxtest
{

inline bool isInk(QRgb pixel)
{
    return qGray(pixel) < 160;
}

// The bounding box of the dark pixels of `image` within `area`; empty when none.
inline QRect inkBounds(const QImage &image, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    area &= image.rect();
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline QImage whitePage(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

} // namespace gfxtest

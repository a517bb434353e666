#pragma once
// A part of a page store's selected page rendered on white at a resolution, as a
// reader sees that part of the paper.

#include "report/engine/store/TSestVystup.h"

#include <QImage>
#include <QPainter>
#include <QRect>

// The part of the rendered page at `dpi` covering `area` (1/100 inch from the printable
// area's corner) and `margin` pixels around it.
inline QImage renderedRegion(const TSestVystup &store, int dpi, const QRect &area, int margin)
{
    const double scale = dpi / 100.0;
    const QRect pixels(int(area.x() * scale) - margin, int(area.y() * scale) - margin,
                       int(area.width() * scale) + 2 * margin, int(area.height() * scale) + 2 * margin);
    QImage image(pixels.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-pixels.topLeft());
    store.DrawPage(painter,
                   TRect{0, 0, int(store.SheetWidth() * scale) - 1, int(store.SheetHeight() * scale) - 1});
    return image;
}

#include "StoreTestSupport.h"

#include <QPainter>

QImage renderedPage(const TSestVystup &store, int dotsPerInch)
{
    const double scale = dotsPerInch / 100.0;
    QImage image(int(store.SheetWidth() * scale), int(store.SheetHeight() * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    store.DrawPage(painter, TRect{0, 0, image.width() - 1, image.height() - 1});
    return image;
}

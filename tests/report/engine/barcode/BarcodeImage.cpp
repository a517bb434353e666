/*
 * Draws a barcode through the production paint code and reads it back in two ways: as run lengths
 * along one pixel row, or as the symbols zbar decodes. The functions share no state and meet only
 * in the QImage passed between them.
 */
#include "BarcodeImage.h"

#include "report/engine/barcode/BarcodeLayout.h"
#include "report/engine/barcode/sestbarc.h"

#include <QPainter>
#include <algorithm>
#include <zbar.h>

using namespace zbar;

QImage drawBarcodeImage(const BarcodeDrawing &d, int height)
{
    const int margin = 10 * d.module;
    if (height == 0)
        height = 30 * d.module;
    const barcode::Pattern pattern = barcode::buildPattern(d.symbology, d.text, d.checkDigit);
    // The layout gets an empty rectangle and rotation 0 because only the length along the bars is
    // wanted here; the turn is handled below.
    const int width = int(barcode::layOut(pattern, d.symbology, QRect(), d.module, 0, false).width);
    const bool upright = d.rotation % 180 != 0;
    // With module 2, width 100 and height 60, the image is 141 by 101 pixels, or 101 by 141 at 90
    // or 270 degrees.
    QImage image(2 * margin + 1 + (upright ? height : width), 2 * margin + 1 + (upright ? width : height),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    // The code turns about the rectangle's top-left corner; place that corner so the
    // turned code lands inside the margin.
    QPoint corner(margin, margin);
    // Negative and large angles fold into 0 to 359, so -90 becomes 270.
    switch ((d.rotation % 360 + 360) % 360) {
    case 90:
        corner.ry() += width - 1;
        break;
    case 180:
        corner += QPoint(width - 1, height);
        break;
    case 270:
        corner.rx() += height;
        break;
    }
    QPainter painter(&image);
    PaintBarcode(painter, QRect(corner, QSize(width, height)), d.symbology, d.module, d.rotation,
                 d.checkDigit, d.showText, d.text);
    return image;
}

std::vector<int> blackWhiteRuns(const QImage &image, int row)
{
    std::vector<bool> black;
    for (int x = 0; x < image.width(); ++x)
        black.push_back(qGray(image.pixel(x, row)) < 128);
    const auto first = std::find(black.begin(), black.end(), true);
    // base() of the reverse iterator points one past the last black pixel.
    const auto last = std::find(black.rbegin(), black.rend(), true).base();
    std::vector<int> runs;
    // In an all-white row first is the end and last the beginning, so `<` skips the loop and the
    // result is empty; `!=` would run past the end.
    for (auto it = first; it < last; ++it) {
        // White white black black white black gives 2, 1, 1: even indexes are black runs, odd ones
        // white.
        if (it == first || *it != *(it - 1))
            runs.push_back(0);
        ++runs.back();
    }
    return runs;
}

std::vector<ScannedSymbol> scanWithZbar(const QImage &image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<unsigned char> pixels;
    pixels.reserve(size_t(grey.width()) * grey.height());
    // QImage may pad its scan lines, while zbar expects width times height bytes without gaps, so
    // rows are copied one by one.
    for (int y = 0; y < grey.height(); ++y)
        pixels.insert(pixels.end(), grey.constScanLine(y), grey.constScanLine(y) + grey.width());

    zbar_image_scanner_t *scanner = zbar_image_scanner_create();
    // ZBAR_NONE addresses all symbologies, so this must come before the loop that enables the
    // wanted ones.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    for (const zbar_symbol_type_t type : {ZBAR_I25, ZBAR_CODE39, ZBAR_CODE128, ZBAR_CODE93, ZBAR_CODABAR,
                                          ZBAR_EAN8, ZBAR_EAN13, ZBAR_UPCA, ZBAR_UPCE, ZBAR_EAN2, ZBAR_EAN5})
        zbar_image_scanner_set_config(scanner, type, ZBAR_CFG_ENABLE, 1);
    zbar_image_scanner_set_config(scanner, ZBAR_I25, ZBAR_CFG_MIN_LEN, 2);
    // Every second row and column is plenty for codes drawn without noise.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_X_DENSITY, 2);
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_Y_DENSITY, 2);
    zbar_image_t *zimage = zbar_image_create();
    zbar_image_set_format(zimage, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(zimage, unsigned(grey.width()), unsigned(grey.height()));
    // Without a cleanup handler zbar does not free the buffer; pixels must outlive the scan.
    zbar_image_set_data(zimage, pixels.data(), pixels.size(), nullptr);
    zbar_scan_image(scanner, zimage);

    std::vector<ScannedSymbol> symbols;
    // The symbols belong to zimage, so their strings are copied before it is destroyed.
    for (const zbar_symbol_t *s = zbar_image_first_symbol(zimage); s; s = zbar_symbol_next(s))
        symbols.push_back({zbar_get_symbol_name(zbar_symbol_get_type(s)), zbar_symbol_get_data(s)});
    zbar_image_destroy(zimage);
    zbar_image_scanner_destroy(scanner);
    return symbols;
}

#pragma once
// Where a barcode's bars, spaces and text go on the device, worked out apart from
// any canvas, so that every canvas draws the same polygons.

#include "report/engine/barcode/BarcodePattern.h"

#include <QPolygon>
#include <QRect>
#include <array>
#include <vector>

namespace barcode
{

// The widths of the classes 1-4 in device units. The module width is kept within
// 1-49; the wide-to-narrow ratio is 2.25 for 2/5 matrix and 2 for every other code.
std::array<int, 4> widthClasses(int symbology, int moduleWidth);

struct Shape {
    QPolygon corners; // four points, device units
    bool bar;         // black; a space is white
};

struct Layout {
    std::vector<Shape> shapes;
    qint64 width = 0; // the sum of the element widths, before turning
    // The text, when shown: not turned, its top-left corner at the rectangle's.
    bool showText = false;
    QString text;
    QPoint textTopLeft;
    int textPointSize = 0; // of "Arial"
};

// Each element is a polygon whose corners (x, 0), (x, h), (x + w - 1, h), (x + w - 1, 0)
// are turned by `rotation` degrees counter-clockwise about `rect`'s top-left corner and
// rounded halves to even. A short bar is two fifths of the height and stands on the
// bottom line. Only the rectangle's left, top and height count.
Layout layOut(const Pattern &pattern, int symbology, const QRect &rect, int moduleWidth, int rotation,
              bool showText);

} // namespace barcode

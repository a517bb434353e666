#pragma once
// One-dimensional barcodes of the report elements, on any painter, and the lists of
// symbology names and module widths that the designer offers.

#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

// Appends the 20 symbology names in the order of their numbers.
void GetBarcodeTypes(QStringList &items);
// Appends the 13 module-width texts "0,50" ... "2,00".
void GetBarcodeWidths(QStringList &items);

// Draws the code for `text` from `rect`'s top-left corner, `rect.height()` tall and as
// wide as its elements (the right edge is not used), turned `rotation` degrees
// counter-clockwise. `moduleWidth` is the narrowest element in device units. A
// `symbology` outside 0-19 or a text the symbology cannot encode draws no bars; the
// text is written when `showText` asks for it all the same. The painter's state is
// the same afterwards as before.
void PaintBarcode(QPainter &canvas, const QRect &rect, int symbology, int moduleWidth, int rotation,
                  bool checkDigit, bool showText, const QString &text);

/*
 * Paints barcodes through a QPainter and fills two choice lists. The text first becomes a row of
 * elements, then coloured polygons with a caption position, and only after that is the painter
 * touched. Polygons are drawn before the caption, whose ground has to cover whatever lies beneath
 * it.
 */
#include "report/engine/barcode/sestbarc.h"

#include "report/engine/barcode/BarcodeLayout.h"

#include <QFontMetrics>
#include <QPainter>

void GetBarcodeTypes(QStringList &items)
{
    // Appended without clearing, so an entry's index equals its symbology number only if the list
    // arrives empty.
    items << "2/5 interleaved"
          << "2/5 industrial"
          << "2/5 matrix"
          << "Code 39"
          << "Code 39 Full"
          << "Code 128A"
          << "Code 128B"
          << "Code 128C"
          << "Code 93"
          << "Code 93 Full"
          << "MSI"
          << "PostNet"
          << "Codebar"
          << "EAN 8"
          << "EAN 13"
          << "UPC-A"
          << "UPC-E0"
          << "UPC-E1"
          << "UPC Supp2"
          << "UPC Supp5";
}

void GetBarcodeWidths(QStringList &items)
{
    // Steps of 0.125 rounded to two decimals and written with a decimal comma: 0.625 becomes
    // "0,63".
    items << "0,50"
          << "0,63"
          << "0,75"
          << "0,88"
          << "1,00"
          << "1,13"
          << "1,25"
          << "1,38"
          << "1,50"
          << "1,63"
          << "1,75"
          << "1,88"
          << "2,00";
}

void PaintBarcode(QPainter &canvas, const QRect &rect, int symbology, int moduleWidth, int rotation,
                  bool checkDigit, bool showText, const QString &text)
{
    const barcode::Pattern pattern = barcode::buildPattern(symbology, text, checkDigit);
    const barcode::Layout layout = barcode::layOut(pattern, symbology, rect, moduleWidth, rotation, showText);

    canvas.save();
    // Bars must cover exactly their pixels: no blending at the edges.
    canvas.setRenderHint(QPainter::Antialiasing, false);
    for (const barcode::Shape &shape : layout.shapes) {
        const QColor colour = shape.bar ? Qt::black : Qt::white;
        // The outline takes the fill's colour; the caller's pen would otherwise edge the shapes.
        canvas.setPen(QPen(colour, 1));
        canvas.setBrush(colour);
        canvas.drawPolygon(shape.corners);
    }
    if (layout.showText) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(layout.textPointSize);
        canvas.setFont(font);
        // Written on a white ground over the bars, as the text of a form is.
        const QFontMetrics metrics(font, canvas.device());
        // Measured for the painter's own device, because the same point size spans more pixels at
        // a higher resolution.
        const QRect box(layout.textTopLeft, QSize(metrics.horizontalAdvance(layout.text), metrics.height()));
        canvas.fillRect(box, Qt::white);
        canvas.setPen(Qt::black);
        canvas.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, layout.text);
    }
    canvas.restore();
}

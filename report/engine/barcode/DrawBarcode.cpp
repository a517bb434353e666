#include "report/engine/barcode/DrawBarcode.h"

#include "platform/gfx/RecordingCanvas.h"
#include "report/engine/barcode/BarcodeLayout.h"

#include <cmath>
#include <exception>

namespace
{

void drawLayout(plat::RecordingCanvas &canvas, const barcode::Layout &layout, double fontScale)
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    for (const barcode::Shape &shape : layout.shapes) {
        const QRgb colour = shape.bar ? black : white;
        canvas.pen() = plat::Pen{plat::PenStyle::Solid, 1, colour};
        canvas.brush() = plat::Brush{plat::BrushStyle::Solid, colour};
        canvas.polygon(std::span<const QPoint>(shape.corners.constData(), std::size_t(shape.corners.size())));
    }
    if (!layout.showText)
        return;
    plat::Font &font = canvas.font();
    font.name = QStringLiteral("Arial");
    // Scaled as an element's text is, so that the caption is as tall as a text of its size.
    font.size = int(std::trunc(layout.textPointSize * fontScale));
    font.style = 0;
    font.escapement = 0;
    font.color = black;
    // Written on a white ground over the bars, as the text of a form is.
    canvas.setBackgroundMode(plat::BackgroundMode::Opaque);
    canvas.setBackgroundColor(white);
    canvas.setTextAlign(plat::TextAlign::TopLeft);
    canvas.textOut(layout.textTopLeft.x(), layout.textTopLeft.y(), layout.text);
}

} // namespace

void DrawBarcode(plat::RecordingCanvas &canvas, const TRect &rect, int symbology, double scaleX,
                 double scaleY, bool checkDigit, bool showText, int moduleWidth, int rotation,
                 int /*alignment*/, const QString &text)
{
    const int module = int(moduleWidth * scaleX / 6);
    const plat::TextAlign align = canvas.textAlign();
    canvas.save();
    try {
        const barcode::Pattern pattern = barcode::buildPattern(symbology, text, checkDigit);
        drawLayout(canvas, barcode::layOut(pattern, symbology, rect.toQRect(), module, rotation, showText),
                   scaleY);
    } catch (const std::exception &) {
        // A code that cannot be drawn leaves its place empty; the page goes on.
    }
    canvas.restore();
    canvas.setTextAlign(align);
}

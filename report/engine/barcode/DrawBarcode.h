#pragma once
// The barcode of a report element drawn on a recording canvas: the guarded call
// through which pages and the designer draw every barcode element.

#include "report/engine/page/TRect.h"

#include <QString>

namespace plat
{
class RecordingCanvas;
}

// Draws the code of `text` into `rect` with a module of moduleWidth x scaleX / 6 device
// units (truncated): the module width is kept in page units, six per 1/100 inch. The
// bars and the written text come from the same layout that PaintBarcode draws; the
// text's size in points is scaled by scaleY, as an element's text is by its font
// scale. Alignment does not change the drawing. Nothing is drawn when the drawing fails.
void DrawBarcode(plat::RecordingCanvas &canvas, const TRect &rect, int symbology, double scaleX,
                 double scaleY, bool checkDigit, bool showText, int moduleWidth, int rotation, int alignment,
                 const QString &text);

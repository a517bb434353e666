#pragma once
// Draws one output element on a canvas by its template element's kind: text,
// field pictures, lines, shapes, pictures and barcodes.

#include "report/engine/store/TSestVystup.h"

namespace plat
{
class RecordingCanvas;
}

// The element's rectangle is (Left + offsetX, Top + offsetY) scaled to the device;
// fonts are multiplied by fontScale. The default line height and character width
// serve texts whose font does not fix them. The element's report may adjust a
// picture before it is drawn.
// The picture an element shows: its own, else its template element's loaded picture when
// it names a picture file; none when it has neither.
const QImage *ElementPicture(const TVystPrvek &element);

void DrawElement(const TVystPrvek &element, plat::RecordingCanvas &canvas, int offsetX, int offsetY,
                 double scaleX, double scaleY, double fontScale, double defaultLineHeight,
                 double defaultCharWidth);

#pragma once
// What the designer writes for a new element: the template line of an element
// inserted with a tool, the reference to its field or function, and the raster
// alignment of an element's rectangle.

#include "report/designer/model/ElementGeometry.h"

#include <QString>
#include <Qt>

class TSestavaTyp;
struct TDesignerSettings;

// The template's alignment code of a field's alignment: 0 left, 1 right, 2 centre.
int TemplateAlignment(Qt::Alignment alignment);

// How an element line names its field or function: by `name` when that name reads
// back as the same item (no comma, quote or line break, no leading digit, at most
// the element's name length, every character in the template's code page, and
// `indexOfName` - what looking the name up gives - is `index`); by the number
// otherwise.
QString SourceReference(const QString &name, int index, int indexOfName);

// The section letter of a band in an element line: Z, H, T, K, P for the fixed
// bands, S for any group head and U for any group end.
QChar SectionLetter(int band);

// The template line of an element of `kind` showing item `sourceIndex`, inserted at
// (x, y) into `band` of a sheet `sheetWidth` wide, with the new-element defaults of
// `settings`.
QString NewElementLine(TSestavaTyp &report, const TDesignerSettings &settings, int band, int kind,
                       int sourceIndex, int x, int y, int sheetWidth);

// The rectangle with its edges on the raster; an axis that would end narrower than
// the minimum size keeps its values.
TElementRect SnapRectToRaster(const TElementRect &r, double stepX, double stepY);

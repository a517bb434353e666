/*
 * Turns one stored output element into canvas calls. DrawElement scales the element's rectangle to
 * whole device units and then branches on the template element's kind to the routine for texts,
 * lines, shapes, pictures or barcodes. Those routines change the canvas pen and brush without
 * restoring them, so whatever is drawn next has to set its own. Frame sides go through one shared
 * routine that strokes with the pen its caller has prepared.
 */
#include "report/engine/store/DrawElement.h"

#include "platform/gfx/RecordingCanvas.h"
#include "report/engine/barcode/DrawBarcode.h"
#include "report/engine/page/Pictures.h"
#include "report/engine/page/TemplateFonts.h"
#include "report/engine/rtf/RotatedText.h"
#include "report/engine/rtf/RtfDrawing.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/TSiReportElement.h"

#include <algorithm>
#include <cmath>

namespace
{

int roundToInt(double value)
{
    return int(std::nearbyint(value));
}

struct Scale {
    int offsetX, offsetY;
    double x, y;
};

void drawSides(plat::RecordingCanvas &canvas, const TSiReportElement &e, const TRect &r)
{
    if (e.FrameLeft()) {
        canvas.moveTo(r.Left, r.Bottom);
        canvas.lineTo(r.Left, r.Top);
    }
    if (e.FrameTop()) {
        canvas.moveTo(r.Left, r.Top);
        canvas.lineTo(r.Right, r.Top);
    }
    if (e.FrameRight()) {
        canvas.moveTo(r.Right, r.Top);
        canvas.lineTo(r.Right, r.Bottom);
    }
    if (e.FrameBottom()) {
        canvas.moveTo(r.Right, r.Bottom);
        canvas.lineTo(r.Left, r.Bottom);
    }
}

// A field value bound to a memo column counts as multiline even without the flag. The report
// pointer is tested first because an element may have none to ask for the column type.
bool countsAsMultiline(const TSiReportElement &e)
{
    if (e.Multiline())
        return true;
    return e.Kind == TSiReportElement::kFieldValue && e.Report &&
           e.Report->GetDataType(e.SourceIndex) == plat::FieldType::Memo;
}

void drawText(const TVystPrvek &o, plat::RecordingCanvas &canvas, const TRect &r, const Scale &s,
              double fontScale, double defaultLineHeight, double defaultCharWidth)
{
    const TSiReportElement &e = *o.Element;
    plat::Font font = e.Font;
    // Only the copy is changed, because the metric lookups below still need the template's
    // original font name.
    ReplaceRomanFont(font);
    // Line height and character width belong to the template's font, a Roman one included.
    const double lineHeight = RomanLineHeight(e.Font.name, float(defaultLineHeight));
    const double charWidth = RomanCharWidth(e.Font.name, float(defaultCharWidth));
    const int alignment = e.TextAlignment();
    // The angle is tested first, so a rotated text is drawn as a whole even when laid-out lines
    // exist for it.
    if (e.Angle != 0) {
        DrawRotatedText(canvas, r, o.GetText(), e.Angle, fontScale, 1, 1, font);
    } else if (const TRadky *lines = o.Lines()) {
        DrawTextLines(canvas, r, o.GetText(), o.LastLine, o.FirstLine, *lines, lineHeight, charWidth,
                      fontScale, s.y, s.x, alignment, font, e.Rtf());
    } else {
        // Unlike r, this box is moved by the offset but not scaled; the scale factors travel
        // beside it in the call.
        const TRect box{o.Left + s.offsetX, o.Top + s.offsetY, o.Left + s.offsetX + o.Width,
                        o.Top + s.offsetY + o.Height};
        const bool multi = countsAsMultiline(e);
        // A positive pitch replaces the font's character width for single-line text only;
        // multiline text keeps the width of its font.
        const double width = !multi && e.Pitch > 0 ? e.Pitch : charWidth;
        DrawTextBox(canvas, box, o.GetText(), multi, lineHeight, width, fontScale, s.y, s.x, alignment, font,
                    e.Rtf());
    }
    // A text's frame ignores the element's pen settings and is drawn solid black with width 0.
    canvas.pen() = plat::Pen{plat::PenStyle::Solid, 0, qRgb(0, 0, 0)};
    drawSides(canvas, e, r);
}

plat::PenStyle penStyleOf(int style)
{
    // The style arrives as a plain integer, so a value outside the enumeration becomes solid
    // instead of being cast to a style that does not exist.
    return style >= 0 && style <= int(plat::PenStyle::InsideFrame) ? plat::PenStyle(style)
                                                                   : plat::PenStyle::Solid;
}

plat::BrushStyle brushStyleOf(int style)
{
    return style >= 0 && style <= int(plat::BrushStyle::DiagCross) ? plat::BrushStyle(style)
                                                                   : plat::BrushStyle::Solid;
}

int scaledPenWidth(const TSiReportElement &e, double scaleX)
{
    // Only the part beyond the first unit is scaled, so a pen of 1 stays 1 at every scale, while a
    // pen of 3 at scale 6 becomes 2 * 6 + 1 = 13.
    return roundToInt((e.PenWidth - 1) * scaleX) + 1;
}

// Pulled in by half the pen, in unscaled pen units, so the line stays inside.
TRect insetForPen(TRect r, int penWidth)
{
    // An odd width puts its extra unit at the right and bottom: a pen of 3 moves left and top by
    // 1, right and bottom by 2.
    r.Left += penWidth / 2;
    r.Top += penWidth / 2;
    r.Right -= (penWidth + 1) / 2;
    r.Bottom -= (penWidth + 1) / 2;
    return r;
}

void drawLine(plat::RecordingCanvas &canvas, const TSiReportElement &e, TRect r, double scaleX)
{
    // With a clear brush the ellipse below is only outlined and does not cover what lies under it.
    canvas.brush().style = plat::BrushStyle::Clear;
    canvas.pen() = plat::Pen{penStyleOf(e.PenStyle), scaledPenWidth(e, scaleX), e.PenColor};
    r = insetForPen(r, e.PenWidth);
    drawSides(canvas, e, r);
    // For a line element options 4, 5 and 6 add the rising diagonal, the falling diagonal and an
    // ellipse. Pictures and barcodes use options 4 and 5 as parameters of their own, so the
    // meaning of a flag depends on the kind.
    if (e.Option4()) {
        canvas.moveTo(r.Left, r.Bottom);
        canvas.lineTo(r.Right, r.Top);
    }
    if (e.Option5()) {
        canvas.moveTo(r.Left, r.Top);
        canvas.lineTo(r.Right, r.Bottom);
    }
    if (e.Option6())
        canvas.ellipse(r.toQRect());
}

void drawShape(plat::RecordingCanvas &canvas, const TSiReportElement &e, TRect r, double scaleX,
               double scaleY)
{
    // A shape keeps its brush style in the zoom field.
    canvas.brush() = plat::Brush{brushStyleOf(e.Zoom), e.BrushColor};
    // A pen width of 0 means no outline; the inset below is then 0 as well and the fill reaches
    // the full rectangle.
    if (e.PenWidth != 0)
        canvas.pen() = plat::Pen{plat::PenStyle::Solid, scaledPenWidth(e, scaleX), e.PenColor};
    else
        canvas.pen().style = plat::PenStyle::Clear;
    r = insetForPen(r, e.PenWidth);
    if (e.Kind == TSiReportElement::kRectangle) {
        canvas.rectangle(r.toQRect());
    } else if (e.Kind == TSiReportElement::kEllipse) {
        canvas.ellipse(r.toQRect());
    } else {
        // Corners of at most 0.4 inch.
        const int corner = std::min(r.Height() / 2, roundToInt(40 * scaleY));
        // At vertical scale 1 a shape 100 units high gets corners of 40, one 60 high gets 30. The
        // same value serves both directions.
        canvas.roundRect(r.toQRect(), corner, corner);
    }
}

void drawPictureElement(const TVystPrvek &o, plat::RecordingCanvas &canvas, const TRect &r, const Scale &s)
{
    const TSiReportElement &e = *o.Element;
    const QImage *shown = ElementPicture(o);
    if (!shown)
        return;
    // The report may alter the picture below, so it works on a copy and the stored picture stays
    // as it is for the next drawing.
    QImage picture = *shown;
    const bool isField = e.Kind == TSiReportElement::kFieldValue;
    TRect fitted = r;
    FitPictureRect(fitted, e.Option4(), e.Option5(), float(s.x), float(s.y), isField ? e.Alignment : paLeft,
                   picture);
    // Runs after the fitting, so the fitted rectangle comes from the unprepared picture; the
    // report is told the size of the element's full rectangle, not of the fitted one.
    if (e.Report)
        e.Report->DoPreparePicture(picture, r.Width(), r.Height());
    DrawPicture(canvas, fitted, picture);
    // Only field values have a frame here, and it follows the fitted picture rather than the
    // element's rectangle.
    if (isField) {
        canvas.pen().width = 1;
        canvas.pen().style = plat::PenStyle::Solid;
        drawSides(canvas, e, fitted);
    }
}

} // namespace

const QImage *ElementPicture(const TVystPrvek &element)
{
    if (element.Picture())
        return element.Picture();
    // The file name only decides whether the template's picture is used; no file is opened here.
    // The returned pointer is borrowed from the template element, which keeps ownership.
    if (!element.PictureFile().isEmpty() && element.Element->Picture)
        return element.Element->Picture.get();
    return nullptr;
}

void DrawElement(const TVystPrvek &element, plat::RecordingCanvas &canvas, int offsetX, int offsetY,
                 double scaleX, double scaleY, double fontScale, double defaultLineHeight,
                 double defaultCharWidth)
{
    const TSiReportElement &e = *element.Element;
    const Scale s{offsetX, offsetY, scaleX, scaleY};
    TRect r;
    r.Left = roundToInt((element.Left + offsetX) * scaleX);
    r.Top = roundToInt((element.Top + offsetY) * scaleY);
    // The rounded width is added to the rounded left edge, so elements of equal width stay equal
    // on the device. At scale 1.5, elements 1 wide at positions 1 and 2 become 2..4 and 3..5;
    // rounding the right edges on their own would make the first only 1 wide.
    r.Right = r.Left + roundToInt(element.Width * scaleX);
    r.Bottom = r.Top + roundToInt(element.Height * scaleY);

    switch (e.Kind) {
    case TSiReportElement::kText:
    case TSiReportElement::kFieldLabel:
    case TSiReportElement::kParameter:
    case TSiReportElement::kSystemValue:
    case TSiReportElement::kFunctionValue:
        drawText(element, canvas, r, s, fontScale, defaultLineHeight, defaultCharWidth);
        break;
    case TSiReportElement::kFieldValue:
        if (element.IsPicture)
            drawPictureElement(element, canvas, r, s);
        else
            drawText(element, canvas, r, s, fontScale, defaultLineHeight, defaultCharWidth);
        break;
    case TSiReportElement::kLine:
        drawLine(canvas, e, r, scaleX);
        break;
    case TSiReportElement::kRectangle:
    case TSiReportElement::kRoundRectangle:
    case TSiReportElement::kEllipse:
        drawShape(canvas, e, r, scaleX, scaleY);
        break;
    case TSiReportElement::kPicture:
    case TSiReportElement::kPaintBox:
        drawPictureElement(element, canvas, r, s);
        break;
    case TSiReportElement::kBarcode:
        // The pen style and pen width fields serve as barcode parameters here and are not set on
        // the canvas pen.
        DrawBarcode(canvas, r, e.PenStyle, scaleX, scaleY, e.Option4(), e.Option5(), e.PenWidth, e.Angle,
                    e.Alignment, element.GetText());
        break;
    default:
        break;
    }
}

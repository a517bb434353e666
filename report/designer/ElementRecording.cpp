#include "report/designer/ElementRecording.h"

#include "platform/gfx/QtFont.h"
#include "report/designer/model/ElementGeometry.h"
#include "report/engine/page/TMirelCanvas.h"
#include "report/engine/store/DrawElement.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/store/TVystPrvek.h"
#include "report/engine/template/TSiReportElement.h"

#include <numeric>

namespace
{

using Events = plat::RecordingCanvas::EventProcessing;

// Texts are laid out as the page store lays out its pages.
constexpr int kTextScale = TSestVystup::kRenderScale;

bool drawnAtZoom(int kind)
{
    return kind >= TSiReportElement::kLine && kind <= TSiReportElement::kEllipse;
}

// Field values, labels, parameters and functions take their text from the report.
bool needsReport(int kind)
{
    return kind == TSiReportElement::kFieldValue || kind == TSiReportElement::kFieldLabel ||
           kind == TSiReportElement::kParameter || kind == TSiReportElement::kFunctionValue;
}

// A detail report shows as a black diagonal cross over its whole rectangle.
void recordDetail(plat::Recording &recording)
{
    TMirelCanvas canvas(recording, 0, 100, Events::Never);
    canvas.pen().style = plat::PenStyle::Clear;
    canvas.brush() = plat::Brush{plat::BrushStyle::DiagCross, qRgb(0, 0, 0)};
    canvas.rectangle(QRect(0, 0, recording.width(), recording.height()));
}

// A paint box is drawn by its report, stretched over the element.
void recordPaintBox(TSiReportElement &e, plat::Recording &recording)
{
    if (!e.Report)
        return;
    e.SetOption4(true);
    e.DrawPaintBox();
    if (!e.PaintBoxPicture)
        return;
    TMirelCanvas canvas(recording, 0, 100, Events::Never);
    canvas.stretchDraw(QRect(0, 0, recording.width(), recording.height()), e.PaintBoxPicture);
}

void recordAsPrinted(TSiReportElement &e, plat::Recording &recording, double scale)
{
    TVystPrvek shown(&e, 0, 0, e.Width, e.Height);
    if (e.Picture) {
        // A field value that holds a picture shows it as a picture element does.
        shown.IsPicture = e.Kind == TSiReportElement::kFieldValue;
        shown.SetPicture(*e.Picture);
    }
    if (!shown.IsPicture && (e.Report || !needsReport(e.Kind))) {
        QString text;
        e.GetDisplayText(text);
        shown.SetText(text);
    }
    TMirelCanvas canvas(recording, 0, 100, Events::Never);
    DrawElement(shown, canvas, 0, 0, scale, scale, scale, 0, 0);
}

} // namespace

std::shared_ptr<const plat::Recording> RecordElement(TSiReportElement &e, float zoom)
{
    if (e.Width < kMinDrawnSize || e.Height < kMinDrawnSize || e.Width > kMaxDrawnSize ||
        e.Height > kMaxDrawnSize || !(zoom > 0))
        return nullptr;
    auto recording = std::make_shared<plat::Recording>();
    if (e.Kind == TSiReportElement::kDetail) {
        recording->setSize(e.Width, e.Height);
        recordDetail(*recording);
    } else if (e.Kind == TSiReportElement::kPaintBox) {
        recording->setSize(e.Width, e.Height);
        recordPaintBox(e, *recording);
    } else if (drawnAtZoom(e.Kind)) {
        recording->setSize(ToPixels(e.Width, zoom), ToPixels(e.Height, zoom));
        recordAsPrinted(e, *recording, zoom);
    } else {
        recording->setSize(e.Width * kTextScale, e.Height * kTextScale);
        recordAsPrinted(e, *recording, kTextScale);
    }
    if (recording->width() <= 0 || recording->height() <= 0)
        return nullptr;
    return recording;
}

bool DrawsInside(const plat::Recording &recording)
{
    // Glyphs may reach a little past their advances and the font's ascent and descent
    // (side bearings, slanted letters): a twentieth of the font's height on the left,
    // above and below, a tenth on the right, a third on the right of a slanted run.
    const plat::RecordedFont *font = nullptr;
    for (const plat::RecordedOp &op : recording.operations()) {
        switch (op.kind) {
        case plat::OpKind::SetPen:
        case plat::OpKind::SetBrush:
        case plat::OpKind::SetBackground:
        case plat::OpKind::SetClip:
        case plat::OpKind::ClearClip:
            break;
        case plat::OpKind::SetFont:
            font = &recording.fonts()[op.ref];
            break;
        case plat::OpKind::Text: {
            if (!font || font->escapement % 3600 != 0 || font->height <= 0)
                return false;
            const QRawFont raw = plat::rawFont(font->name, font->style, font->fixedPitch, font->height);
            const double margin = font->height / 20.0;
            const double slant = font->height / (font->style & plat::fsItalic ? 3.0 : 10.0);
            const std::int32_t *advances = recording.advances().data() + op.ref;
            const double along = std::accumulate(advances, advances + op.c, 0.0);
            if (op.a - margin < 0 || op.a + along + slant > recording.width() ||
                op.b - raw.ascent() - margin < 0 || op.b + raw.descent() + margin > recording.height())
                return false;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

#pragma once
// Hand-built page stores: template elements owned by a report of the base class,
// output elements placed at the elements' own rectangles, and what a rendered page
// recorded.

#include "platform/gfx/Recording.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/TSiReportElement.h"
#include "tests/report/engine/template/TestReport.h"

#include <QImage>
#include <memory>
#include <vector>

struct StoreReport : TestReport {
    // The box of every picture the report was asked to prepare.
    void DoPreparePicture(QImage &, int width, int height) override { prepared.emplace_back(width, height); }
    std::vector<std::pair<int, int>> prepared;
};

class StoreBuilder
{
public:
    // A template element of `kind` at (x, y) of size w x h, in 1/100 inch.
    TSiReportElement &element(int kind, int x, int y, int w, int h)
    {
        auto made = std::make_unique<TSiReportElement>(&report);
        made->Kind = kind;
        made->X = x;
        made->Y = y;
        made->Width = w;
        made->Height = h;
        elements.push_back(std::move(made));
        return *elements.back();
    }
    // An output element of `e` at its own rectangle on page `page`.
    TVystPrvek &place(const TSiReportElement &e, const QString &text = {}, int page = 0)
    {
        auto out = std::make_unique<TVystPrvek>(&e, e.X, e.Y, e.Width, e.Height);
        out->SetText(text);
        TVystPrvek &placed = *out;
        store.AddElement(std::move(out), page);
        return placed;
    }
    TSiReportElement &text(int x, int y, const QString &text, int page = 0, int w = 300, int h = 30)
    {
        TSiReportElement &e = element(TSiReportElement::kText, x, y, w, h);
        e.Font.name = QStringLiteral("DejaVu Sans");
        e.Font.size = 12;
        place(e, text, page);
        return e;
    }

    StoreReport report;
    std::vector<std::unique_ptr<TSiReportElement>> elements;
    TSestVystup store;
};

// One page of every element kind, framed by a rectangle along the whole sheet, with
// the texts "Nadpis", "Hodnota", "Popisek", "Parametr", "Datum", "Funkce", and
// "Otočeno" turned, a picture, a field picture, a paint box and an EAN-13 code;
// without `texts`, only the graphic kinds.
void addEveryKindPage(StoreBuilder &b, int page, bool texts = true);

// The operations of a recording of one kind, in order.
inline std::vector<plat::RecordedOp> opsOf(const plat::Recording &recording, plat::OpKind kind)
{
    std::vector<plat::RecordedOp> found;
    for (const plat::RecordedOp &op : recording.operations())
        if (op.kind == kind)
            found.push_back(op);
    return found;
}

// The text of a recorded text operation.
inline QString textOf(const plat::Recording &recording, const plat::RecordedOp &op)
{
    return QString(reinterpret_cast<const QChar *>(recording.characters().data() + op.ref), op.c);
}

// Every text run of the recording, in drawing order.
inline QStringList textsOf(const plat::Recording &recording)
{
    QStringList texts;
    for (const plat::RecordedOp &op : opsOf(recording, plat::OpKind::Text))
        texts << textOf(recording, op);
    return texts;
}

// The page rendered last, drawn on white at `dotsPerInch`.
QImage renderedPage(const TSestVystup &store, int dotsPerInch);

// The designer window (offscreen) over templates of the design benchmarks:
// - opening a 500-element template and painting its sheet the first time, beside the
//   report applying the text (SetPredloha) and the page store drawing the same
//   elements; target: at most 2 times those two together. Measured twice: with the
//   window made (and, for comparison, over an empty template), and on a window
//   already made, which is the template's share;
// - one drag step of an element at 100 % with the repaint of the area it left and
//   entered, beside the page store redrawing that area; target: at most the store,
//   and well inside a 16 ms frame;
// - one drag step of 100 selected elements at 100 % (the dragged one and the 99 it
//   takes along) with the repaint of the area they left and entered, beside the page
//   store redrawing that area; target: at most 2 times the store, inside a 16 ms frame;
// - attaching a 2,000-element template with 3 groups, recording one step and undoing
//   it, beside SetPredloha plus making 2,000 plain child widgets; target: at most 2
//   times those two together.
//
//   build the bench build (-DPOLNAR_BENCH=ON), then
//   build/bench/bench/bench_designer_window

#include "bench/BenchDesignTemplate.h"
#include "report/designer/DesignNotify.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/TOddil.h"
#include "report/designer/TPapir.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/model/TDesignModel.h"
#include "report/engine/store/TSestVystup.h"

#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

constexpr int kSmallDesign = 500;
constexpr int kLargeDesign = 2000;
constexpr int kLargeGroups = 3;

void addMin(benchmark::internal::Benchmark *b)
{
    b->Repetitions(5)->ComputeStatistics(
        "min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); });
    b->Unit(benchmark::kMillisecond);
}

// The report holding the template and a window attached to it.
struct AttachedWindow {
    AttachedWindow(int elements, int groups) : text(makeBenchDesignTemplate(elements, groups))
    {
        report.SetPredloha(text);
        window.AttachReport(report, true, false);
    }
    const TPredloha text;
    BenchReport report;
    TFormSestE window;
};

// The control's rectangle on the sheet.
QRect onSheet(const TSesPrvek &control)
{
    return control.PixelRect().translated(control.Band()->pos());
}

// The sheet paints every pixel of itself: its white background and the bands on it.
void paintSheet(TPapir &sheet, QImage &image)
{
    if (image.size() != sheet.size())
        image = QImage(sheet.size(), QImage::Format_RGB32);
    sheet.render(&image);
}

// The design's elements on one page where the sheet shows them at 100 %.
void fillStore(TFormSestE &window, TSestVystup &store)
{
    TPapir &sheet = *window.Papir();
    store.SetPageSize(sheet.width(), sheet.height());
    for (int b = 0; b < sheet.BandCount(); ++b) {
        const int top = sheet.GetBand(b)->y();
        for (const auto &e : window.Design()->Band(b)->Elements) {
            auto out = std::make_unique<TVystPrvek>(e.get(), e->X, top + e->Y, e->Width, e->Height);
            out->SetText(e->Text);
            store.AddElement(std::move(out), 0);
        }
    }
}

void BM_SetPredloha(benchmark::State &state)
{
    const TPredloha text = makeBenchDesignTemplate(int(state.range(0)), int(state.range(1)));
    BenchReport report;
    for (auto _ : state)
        report.SetPredloha(text);
}
BENCHMARK(BM_SetPredloha)->Args({kSmallDesign, 0})->Args({kLargeDesign, kLargeGroups})->Apply(addMin);

// Attaching the report to a new window and painting the sheet the first time; with
// `windowTimed` false the window is made and laid out (as it is once shown) outside
// the figure, which then is the template's share. Freeing the window is closing it,
// outside the figure.
void openAndPaint(benchmark::State &state, int elements, bool windowTimed)
{
    const TPredloha text = makeBenchDesignTemplate(elements, 0);
    BenchReport report;
    report.SetPredloha(text);
    QImage image;
    for (auto _ : state) {
        if (!windowTimed)
            state.PauseTiming();
        auto window = std::make_unique<TFormSestE>();
        if (!windowTimed) {
            window->layout()->activate();
            QCoreApplication::sendPostedEvents();
            state.ResumeTiming();
        }
        window->AttachReport(report, true, false);
        paintSheet(*window->Papir(), image);
        // What the event loop would deliver before the sheet shows.
        QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}

// With no elements: what the window itself takes.
void BM_WindowOpensAndPaints(benchmark::State &state)
{
    openAndPaint(state, int(state.range(0)), true);
}
BENCHMARK(BM_WindowOpensAndPaints)->Arg(kSmallDesign)->Arg(0)->Apply(addMin);

void BM_MadeWindowTakesTheTemplate(benchmark::State &state)
{
    openAndPaint(state, kSmallDesign, false);
}
BENCHMARK(BM_MadeWindowTakesTheTemplate)->Apply(addMin);

void BM_PageStoreDrawsTheDesign(benchmark::State &state)
{
    AttachedWindow opened(kSmallDesign, 0);
    TSestVystup store;
    fillStore(opened.window, store);
    QImage image(opened.window.Papir()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        store.RenderPage(0);
        image.fill(Qt::white);
        QPainter painter(&image);
        store.DrawPage(painter, TRect{0, 0, image.width() - 1, image.height() - 1});
    }
}
BENCHMARK(BM_PageStoreDrawsTheDesign)->Apply(addMin);

// The body's first element moves 8 units right and back; the sheet repaints the
// rectangle it covered before and after.
void BM_DragStepRepaint(benchmark::State &state)
{
    AttachedWindow opened(kSmallDesign, 0);
    TPapir &sheet = *opened.window.Papir();
    QImage image;
    paintSheet(sheet, image);
    TSesPrvek &control = *opened.window.FixedBand(TOddil::kBody)->GetElement(0);
    QPainter painter(&image);
    bool right = false;
    for (auto _ : state) {
        right = !right;
        const QRect before = onSheet(control);
        control.MoveBy(right ? 8.0f : -8.0f, 0.0f);
        const QRect area = before.united(onSheet(control));
        sheet.render(&painter, area.topLeft(), QRegion(area));
    }
}
BENCHMARK(BM_DragStepRepaint)->Apply(addMin)->Unit(benchmark::kMicrosecond);

void BM_PageStoreRedrawsTheDragArea(benchmark::State &state)
{
    AttachedWindow opened(kSmallDesign, 0);
    TSestVystup store;
    fillStore(opened.window, store);
    store.RenderPage(0);
    TSesPrvek &control = *opened.window.FixedBand(TOddil::kBody)->GetElement(0);
    const QRect area = onSheet(control).adjusted(0, 0, 8, 0);
    QImage image(opened.window.Papir()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setClipRect(area);
    for (auto _ : state) {
        painter.fillRect(area, Qt::white);
        store.DrawPage(painter, TRect{0, 0, image.width() - 1, image.height() - 1});
    }
}
BENCHMARK(BM_PageStoreRedrawsTheDragArea)->Apply(addMin)->Unit(benchmark::kMicrosecond);

// The body's 100 elements selected, the first one dragged.
struct DraggedSelection {
    DraggedSelection() : opened(kSmallDesign, 0), body(*opened.window.FixedBand(TOddil::kBody))
    {
        opened.window.FocusElement(body.GetElement(0));
        for (int i = 1; i < body.ElementCount(); ++i)
            opened.window.AddToSelection(body.GetElement(i));
    }
    // What the selection covers on the sheet, the distance of one step to the right included.
    QRect area() const
    {
        QRect covered;
        for (int i = 0; i < body.ElementCount(); ++i)
            covered = covered.united(onSheet(*body.GetElement(i)));
        return covered.adjusted(0, 0, 8, 0);
    }
    AttachedWindow opened;
    TOddil &body;
};

void BM_SelectionDragStepRepaint(benchmark::State &state)
{
    DraggedSelection dragged;
    TPapir &sheet = *dragged.opened.window.Papir();
    QImage image;
    paintSheet(sheet, image);
    TSesPrvek *sender = dragged.body.GetElement(0);
    QPainter painter(&image);
    bool right = false;
    for (auto _ : state) {
        right = !right;
        const int step = right ? 8 : -8;
        sender->MoveBy(float(step), 0.0f);
        dragged.opened.window.NotifyDesign(DesignNote::MoveSelection, step, 0, sender);
        const QRect area = dragged.area();
        sheet.render(&painter, area.topLeft(), QRegion(area));
    }
    state.counters["elements"] = dragged.body.ElementCount();
}
BENCHMARK(BM_SelectionDragStepRepaint)->Apply(addMin);

void BM_PageStoreRedrawsTheSelectionArea(benchmark::State &state)
{
    DraggedSelection dragged;
    TSestVystup store;
    fillStore(dragged.opened.window, store);
    store.RenderPage(0);
    const QRect area = dragged.area();
    QImage image(dragged.opened.window.Papir()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setClipRect(area);
    for (auto _ : state) {
        painter.fillRect(area, Qt::white);
        store.DrawPage(painter, TRect{0, 0, image.width() - 1, image.height() - 1});
    }
}
BENCHMARK(BM_PageStoreRedrawsTheSelectionArea)->Apply(addMin);

void BM_AttachRecordUndo(benchmark::State &state)
{
    const TPredloha text = makeBenchDesignTemplate(kLargeDesign, kLargeGroups);
    BenchReport report;
    report.SetPredloha(text);
    for (auto _ : state) {
        TFormSestE window;
        window.AttachReport(report, true, false);
        window.FixedBand(TOddil::kBody)->GetElement(0)->MoveBy(8.0f, 0.0f);
        window.RecordChange(kStepMove);
        window.Undo();
        QCoreApplication::sendPostedEvents();
    }
    state.counters["elements"] = kLargeDesign;
}
BENCHMARK(BM_AttachRecordUndo)->Apply(addMin);

// The floor of a window with one widget per element: 2,000 plain children made,
// placed and freed.
void BM_PlainChildWidgets(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget sheet;
        for (int i = 0; i < kLargeDesign; ++i)
            (new QWidget(&sheet))->setGeometry(i % 20 * 36, i / 20 % 20 * 20, 34, 18);
        // As the window's event loop does: else each one freed looks for its polish
        // request among all the others'.
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(BM_PlainChildWidgets)->Apply(addMin);

} // namespace

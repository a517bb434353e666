// Painting a design of 1,000 elements (600 texts, 300 lines and frames, 100 field
// values) at 100 % offscreen on the band that holds their controls, beside the page
// store recording and drawing the same elements as one page. Target: the band's
// first paint (every element drawn afresh) at most 2 times the page store. Also a
// repaint after a zoom change, a repaint from the elements' kept drawings, and the
// layout of a sheet of 2,000 and 4,000 groups (the larger at most 2.5 times the
// smaller).
//
//   build the bench build (-DPOLNAR_BENCH=ON), then
//   QT_QPA_PLATFORM=offscreen build/bench/bench/bench_designer_paint

#include "report/designer/DesignNotify.h"
#include "report/designer/TOddil.h"
#include "report/designer/TPapir.h"
#include "report/designer/TPolSkupE.h"
#include "report/designer/TSesPrvek.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/store/TVystPrvek.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/TSiReportElement.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{

constexpr int kColumns = 20;
constexpr int kRows = 50;
constexpr int kCellWidth = 36;
constexpr int kCellHeight = 20;

class SilentOwner : public TDesignNotify
{
public:
    int NotifyElement(int, TSesPrvek *) override { return 0; }
    int NotifyDesign(int, int, int, TSesPrvek *) override { return 0; }
};

// A report without data: the field values show their own value texts.
struct BenchReport : TSestavaTyp {
    bool IsDetail() const override { return false; }
    bool Prepare() override { return true; }
    bool HasDetails() const override { return false; }
    void LoadFieldLists() override {}
};

BenchReport &benchReport()
{
    static BenchReport report;
    return report;
}

// Element i of the design: texts first, then lines and frames, then field values.
std::unique_ptr<TSiReportElement> makeElement(int i)
{
    auto e = std::make_unique<TSiReportElement>(&benchReport());
    e->X = (i % kColumns) * kCellWidth;
    e->Y = (i / kColumns) * kCellHeight;
    e->Width = kCellWidth - 2;
    e->Height = kCellHeight - 2;
    e->Font.name = QStringLiteral("DejaVu Sans");
    e->Font.size = 8;
    if (i < 600) {
        e->Kind = TSiReportElement::kText;
        e->Text = QStringLiteral("Text %1").arg(i);
    } else if (i < 900) {
        e->Kind = i % 2 ? TSiReportElement::kLine : TSiReportElement::kRectangle;
        e->Options = 15;
        e->Zoom = 1;
    } else {
        e->Kind = TSiReportElement::kFieldValue;
        e->Value.Text = QStringLiteral("%1,50").arg(i);
        e->Alignment = 1;
    }
    return e;
}

// The design on one band, as the designer shows it.
struct Design {
    Design() : band(owner)
    {
        band.BandWidth = kColumns * kCellWidth;
        band.BandHeight = kRows * kCellHeight;
        zoom(1.0f);
        for (int i = 0; i < kColumns * kRows; ++i) {
            elements.push_back(makeElement(i));
            auto *control = new TSesPrvek(owner);
            control->SetElement(elements.back().get());
            band.AddElement(control);
            controls.push_back(control);
        }
    }
    void paint()
    {
        if (image.size() != band.size())
            image = QImage(band.size(), QImage::Format_RGB32);
        band.render(&image);
    }
    void zoom(float factor)
    {
        band.SetZoom(factor);
        band.resize(int(kColumns * kCellWidth * factor), band.height());
    }

    SilentOwner owner;
    std::vector<std::unique_ptr<TSiReportElement>> elements; // outlive the controls
    TOddil band;
    std::vector<TSesPrvek *> controls;
    QImage image;
};

void addMin(benchmark::internal::Benchmark *b)
{
    b->Repetitions(5)->ComputeStatistics(
        "min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); });
    b->Unit(benchmark::kMillisecond);
}

void BM_ControlsFirstPaint(benchmark::State &state)
{
    Design design;
    for (auto _ : state) {
        for (TSesPrvek *control : design.controls)
            control->ElementChanged();
        design.paint();
    }
}
BENCHMARK(BM_ControlsFirstPaint)->Apply(addMin);

void BM_PageStoreDrawsThePage(benchmark::State &state)
{
    std::vector<std::unique_ptr<TSiReportElement>> elements;
    TSestVystup store;
    store.SetPageSize(kColumns * kCellWidth, kRows * kCellHeight);
    for (int i = 0; i < kColumns * kRows; ++i) {
        elements.push_back(makeElement(i));
        const TSiReportElement &e = *elements.back();
        auto out = std::make_unique<TVystPrvek>(&e, e.X, e.Y, e.Width, e.Height);
        out->SetText(e.Kind == TSiReportElement::kText ? e.Text : e.Value.Text);
        store.AddElement(std::move(out), 0);
    }
    QImage image(store.SheetWidth(), store.SheetHeight(), QImage::Format_RGB32);
    for (auto _ : state) {
        store.RenderPage(0);
        image.fill(Qt::white);
        QPainter painter(&image);
        store.DrawPage(painter, TRect{0, 0, image.width() - 1, image.height() - 1});
    }
}
BENCHMARK(BM_PageStoreDrawsThePage)->Apply(addMin);

void BM_ControlsRepaintAfterZoom(benchmark::State &state)
{
    Design design;
    design.paint();
    bool large = false;
    for (auto _ : state) {
        large = !large;
        design.zoom(large ? 1.5f : 1.0f);
        design.paint();
    }
}
BENCHMARK(BM_ControlsRepaintAfterZoom)->Apply(addMin);

void BM_ControlsReplayKeptDrawings(benchmark::State &state)
{
    Design design;
    design.paint();
    for (auto _ : state)
        design.paint();
}
BENCHMARK(BM_ControlsReplayKeptDrawings)->Apply(addMin);

// A taller or lower page head moves every band below it.
void BM_LayoutGroups(benchmark::State &state)
{
    SilentOwner owner;
    TPapir paper(owner);
    for (int i = 0; i < 5; ++i)
        paper.CreateBand(i);
    paper.SetPageWidth(726);
    TListSkupinE groups;
    for (int g = 0; g < state.range(0); ++g) {
        auto group = std::make_unique<TPolSkupE>();
        group->GroupNo = g;
        group->HeaderVisible = group->FooterVisible = true;
        paper.AddGroupBands(*groups.Add(std::move(group)));
    }
    TOddil *head = paper.GetBand(TOddil::kPageHead);
    bool taller = false;
    for (auto _ : state) {
        taller = !taller;
        head->resize(head->width(), head->height() + (taller ? 8 : -8));
        paper.LayoutBands();
    }
}
BENCHMARK(BM_LayoutGroups)->Arg(2000)->Arg(4000)->Apply(addMin)->Unit(benchmark::kMicrosecond);

// The floor of any design drawn with one widget per element: 1,000 child widgets
// that each paint one rectangle.
class PlainWidget : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(Qt::gray);
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
};

void BM_PlainWidgetsFloor(benchmark::State &state)
{
    QWidget sheet;
    sheet.resize(kColumns * kCellWidth, kRows * kCellHeight);
    for (int i = 0; i < kColumns * kRows; ++i)
        (new PlainWidget(&sheet))
            ->setGeometry((i % kColumns) * kCellWidth, (i / kColumns) * kCellHeight, kCellWidth - 2,
                          kCellHeight - 2);
    QImage image(sheet.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        sheet.render(&image);
    }
}
BENCHMARK(BM_PlainWidgetsFloor)->Apply(addMin);

} // namespace

// A page store holding 10,000 records of 5 text fields (about 150 pages, 50,000
// output elements): the memory the filled store takes (target: at most 20 MB), and
// rendering every page and printing it into a PDF file beside painting the same
// texts straight onto the printer without a recording (target: at most 1.3 times
// that floor).
//
//   build the bench build (-DPOLNAR_BENCH=ON), then
//   QT_QPA_PLATFORM=offscreen build/bench/bench/bench_page_store

#include "GenerationRows.h"
#include "ProcessPeak.h"
#include "platform/gfx/QtFont.h"
#include "platform/gfx/RecordingPlayer.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/TSestavaTyp.h"
#include "report/engine/template/TSiReportElement.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

using benchrows::fieldText;
using benchrows::kFields;
using benchrows::kRecords;
constexpr int kRowHeight = 15; // 1/100 inch
constexpr int kFieldWidth = 140;
const QString kFontName = QStringLiteral("Liberation Sans");

struct BenchReport : TSestavaTyp {
    bool Prepare() override { return true; }
    bool IsDetail() const override { return false; }
    bool HasDetails() const override { return false; }
    void LoadFieldLists() override {}
};

// The body's five field elements, as a template gives them.
struct Body {
    BenchReport report;
    std::vector<std::unique_ptr<TSiReportElement>> fields;

    Body()
    {
        for (int f = 0; f < kFields; ++f) {
            auto e = std::make_unique<TSiReportElement>(&report);
            e->Kind = TSiReportElement::kFieldValue;
            e->X = f * kFieldWidth;
            e->Width = kFieldWidth - 10;
            e->Height = kRowHeight;
            e->Font.name = kFontName;
            e->Font.size = 9;
            fields.push_back(std::move(e));
        }
    }
};

Body &body()
{
    static Body b;
    return b;
}

int rowsPerPage()
{
    return GetPrintHeight() / kRowHeight;
}

void fill(TSestVystup &store)
{
    const int rows = rowsPerPage();
    for (int record = 0; record < kRecords; ++record) {
        const int page = record / rows;
        const int top = (record % rows) * kRowHeight;
        for (int f = 0; f < kFields; ++f) {
            const TSiReportElement &e = *body().fields[std::size_t(f)];
            auto out = std::make_unique<TVystPrvek>(&e, e.X, top, e.Width, e.Height);
            out->SetText(fieldText(record, f));
            store.AddElement(std::move(out), page);
        }
    }
}

void BM_FillStore(benchmark::State &state)
{
    long storeKiB = 0;
    int pages = 0;
    for (auto _ : state) {
        const long before = bench::residentKiB();
        bench::resetPeakResident();
        auto store = std::make_unique<TSestVystup>();
        fill(*store);
        storeKiB = bench::peakResidentKiB() - before;
        pages = store->PageCount();
        benchmark::DoNotOptimize(store.get());
    }
    state.counters["store_MiB"] = double(storeKiB) / 1024.0;
    state.counters["pages"] = pages;
}
// One iteration: memory that a first fill took and freed would be reused by the next.
BENCHMARK(BM_FillStore)->Unit(benchmark::kMillisecond)->Iterations(1);

std::unique_ptr<QPrinter> pdfPrinter(const QString &file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setFullPage(true);
    return printer;
}

// Every page rendered from its elements and its recording played onto the printer,
// as graphic printing does it.
void BM_PrintStoreToPdf(benchmark::State &state)
{
    TSestVystup store;
    fill(store);
    QTemporaryDir dir;
    for (auto _ : state) {
        auto printer = pdfPrinter(dir.filePath(QStringLiteral("store.pdf")));
        const double scale = printer->resolution() / 100.0;
        const QRectF page(0, 0, store.SheetWidth() * scale + 1, store.SheetHeight() * scale + 1);
        QPainter painter(printer.get());
        for (int i = 0; i < store.PageCount(); ++i) {
            if (i > 0)
                printer->newPage();
            store.SelectPage(i);
            plat::playRecording(painter, page, store.PageMetafile());
        }
        painter.end();
    }
}
BENCHMARK(BM_PrintStoreToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same texts in the same places, painted by QPainter's own calls.
void BM_PaintStraightToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const int rows = rowsPerPage();
    for (auto _ : state) {
        auto printer = pdfPrinter(dir.filePath(QStringLiteral("straight.pdf")));
        const double scale = printer->resolution() / 100.0;
        QPainter painter(printer.get());
        QFont font = plat::qtFont(kFontName, 0, false);
        font.setPointSize(9);
        painter.setFont(font);
        for (int record = 0; record < kRecords; ++record) {
            if (record > 0 && record % rows == 0)
                printer->newPage();
            const int top = (record % rows) * kRowHeight;
            for (int f = 0; f < kFields; ++f) {
                const TSiReportElement &e = *body().fields[std::size_t(f)];
                painter.drawText(QRectF(e.X * scale, top * scale, e.Width * scale, e.Height * scale),
                                 Qt::AlignLeft | Qt::AlignTop, fieldText(record, f));
            }
        }
        painter.end();
    }
}
BENCHMARK(BM_PaintStraightToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

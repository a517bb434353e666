// Generating the pages of 10,000 in-memory records of five text fields (a page head
// of five titles, a body of the five values, a foot with page number and page
// count, A4) and writing them as text to a file, beside the peer program doing the
// same rows with QTextDocument (bench_text_pages_peer, built here; its own time,
// best of 3). Targets: at most 1.0 times the peer, and a peak resident memory of
// the whole process of at most 83 MB.
//
//   build the bench build (-DPOLNAR_BENCH=ON), then
//   QT_QPA_PLATFORM=offscreen build/bench/bench/bench_generate

#include "GenerationRows.h"
#include "ProcessPeak.h"
#include "report/engine/generate/GeneratePages.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/TSestavaTyp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

constexpr int kRowHeight = 15;
constexpr int kFieldWidth = 140;

struct RowsReport : TSestavaTyp {
    int position = 0;
    bool Prepare() override { return true; }
    bool IsDetail() const override { return false; }
    bool HasDetails() const override { return false; }
    void LoadFieldLists() override {}
    TStepResult StepData(int dir) override
    {
        if (dir == sdFirst) {
            position = 0;
            return kAtBeginning;
        }
        if (position + 1 >= benchrows::kRecords)
            return kAtEnd;
        ++position;
        return 0;
    }
    void GetDisplayText(int index, QString &text) override { text = benchrows::fieldText(position, index); }
    double GetFloat(int) override { return 0; }
    bool IsNull(int) override { return false; }
    plat::FieldType GetDataType(int) override { return plat::FieldType::String; }

    TSiReportElement &add(int code, int kind, int x, int source, const QString &text)
    {
        TOddilSestavy &s = *Sections.Get(code);
        s.Visible = true;
        s.Height = kRowHeight;
        auto e = std::make_unique<TSiReportElement>(this);
        e->Kind = kind;
        e->X = x;
        e->Width = kFieldWidth - 10;
        e->Height = kRowHeight;
        e->SourceIndex = source;
        e->Text = text;
        e->Font.name = QStringLiteral("Arial");
        e->Font.size = 9;
        s.Elements.push_back(std::move(e));
        return *s.Elements.back();
    }
};

std::unique_ptr<RowsReport> makeReport()
{
    auto report = std::make_unique<RowsReport>();
    for (int f = 0; f < benchrows::kFields; ++f) {
        report->add(TOddilSestavy::kPageHead, TSiReportElement::kText, f * kFieldWidth, 0,
                    QStringLiteral("Sloupec %1").arg(f + 1));
        report->add(TOddilSestavy::kBody, TSiReportElement::kFieldValue, f * kFieldWidth, f, {});
    }
    report->add(TOddilSestavy::kPageFoot, TSiReportElement::kSystemValue, 0, 3, QStringLiteral("Strana %d"));
    report->add(TOddilSestavy::kPageFoot, TSiReportElement::kSystemValue, kFieldWidth, 4,
                QStringLiteral("z %d"));
    return report;
}

double peerSeconds(const QString &output)
{
    const QString peer = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_text_pages_peer");
    QTemporaryDir dir;
    const QString timing = dir.filePath(QStringLiteral("peer.out"));
    const bench::ChildRun run = bench::runAndMeasure(peer, {output}, timing);
    QFile file(timing);
    if (run.exitStatus != 0 || !file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().split(' ').value(1).trimmed().toDouble();
}

void BM_GenerateAndWriteText(benchmark::State &state)
{
    PageSetup() = TPageSetup{};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sestava.txt"));
    bench::resetPeakResident();
    double best = 0;
    int pages = 0;
    for (auto _ : state) {
        auto report = makeReport();
        QElapsedTimer timer;
        timer.start();
        GeneratePages(*report, true);
        if (!Output(*report).SaveTextFile(file))
            state.SkipWithError("writing the text failed");
        const double seconds = timer.nsecsElapsed() / 1e9;
        best = best == 0 ? seconds : std::min(best, seconds);
        pages = Output(*report).PageCount();
    }
    const double peer = peerSeconds(dir.filePath(QStringLiteral("peer.txt")));
    state.counters["best_s"] = best;
    state.counters["pages"] = pages;
    state.counters["peak_MiB"] = double(bench::peakResidentKiB()) / 1024.0;
    state.counters["peer_s"] = peer;
    state.counters["times_peer"] = peer > 0 ? best / peer : 0;
}
BENCHMARK(BM_GenerateAndWriteText)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

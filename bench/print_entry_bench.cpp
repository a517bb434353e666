// PrintToFile and Preview up to its first page, through the report component's own
// entry points with the progress box shown: 10,000 records of five text fields of a
// memory table (a page head of five titles, a body of the five values, a foot with page
// number and page count, A4), beside the peer program doing the same rows with
// QTextDocument (bench_text_pages_peer; its own time, best of 3) in the same run.
// Targets: at most 1.0 times the peer, and a peak resident memory of the whole
// process of at most 83 MB. The text file must equal the one the page store writes
// of a run without the box.
//
//   build the bench build (-DPOLNAR_BENCH=ON), then
//   QT_QPA_PLATFORM=offscreen build/bench/bench/bench_print_entry
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/bench/bench_print_entry

#include "GenerationRows.h"
#include "ProcessPeak.h"
#include "dbf/components/DsMemTable.h"
#include "report/engine/generate/GeneratePages.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/TPanelCanvasSest.h"
#include "report/engine/ui/run/ReportEntryPoints.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

constexpr int kRowHeight = 15;
constexpr int kFieldWidth = 140;

QByteArray elementLine(char section, int kind, const QString &source, int x, const QString &text)
{
    return QStringLiteral("%1,%2,%3,%4,0,%5,%6,Arial,9,0,0,0,0,238,\"%7\",0,0,0\n")
        .arg(QChar::fromLatin1(section))
        .arg(kind)
        .arg(source)
        .arg(x)
        .arg(kFieldWidth - 10)
        .arg(kRowHeight)
        .arg(text)
        .toLatin1();
}

// The template of the generation benchmark's report, as a file of its own.
QByteArray rowsTemplate()
{
    QByteArray text = "I,0,\"Radky\"\nI,1,6,40,1\nI,2,0,826,1169,50,50,70,70,1,0\n"
                      "I,3,1,1,15,0\nI,3,2,1,15,0\nI,3,4,1,15,0\n";
    for (int f = 0; f < benchrows::kFields; ++f) {
        text += elementLine('H', 1, QStringLiteral("0"), f * kFieldWidth,
                            QStringLiteral("Sloupec %1").arg(f + 1));
        text += elementLine('T', 2, QStringLiteral("POLE%1").arg(f + 1), f * kFieldWidth, {});
    }
    text += elementLine('P', 5, QStringLiteral("3"), 0, QStringLiteral("Strana %d"));
    text += elementLine('P', 5, QStringLiteral("4"), kFieldWidth, QStringLiteral("z %d"));
    return text;
}

// The report component on a memory table of the rows, its template in a folder.
struct RowsReport {
    QTemporaryDir folder;
    TDsMemTable table;
    plat::DataSource source{&table};
    TSestava report;

    RowsReport()
    {
        QFile file(folder.filePath(QStringLiteral("radky.pts")));
        if (!file.open(QIODevice::WriteOnly) || file.write(rowsTemplate()) < 0)
            return;
        file.close();
        plat::FieldDefs defs;
        for (int f = 0; f < benchrows::kFields; ++f)
            defs.add(QStringLiteral("POLE%1").arg(f + 1), plat::FieldType::String, 40);
        table.setFieldDefs(defs);
        table.open();
        for (int record = 0; record < benchrows::kRecords; ++record) {
            table.append();
            for (int f = 0; f < benchrows::kFields; ++f)
                table.field(f).setValue(benchrows::fieldText(record, f));
            table.post();
        }
        table.first();
        report.SetDataSource(&source);
        report.ReportDirIgnore = false;
        report.SetReportDir(folder.path());
        report.SetReportName(QStringLiteral("radky.pts"));
    }
};

double peerSeconds()
{
    const QString peer = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_text_pages_peer");
    QTemporaryDir dir;
    const QString timing = dir.filePath(QStringLiteral("peer.out"));
    const bench::ChildRun run =
        bench::runAndMeasure(peer, {dir.filePath(QStringLiteral("peer.txt"))}, timing);
    QFile file(timing);
    if (run.exitStatus != 0 || !file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().split(' ').value(1).trimmed().toDouble();
}

QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void report(benchmark::State &state, double best, int pages, double peer)
{
    state.counters["best_s"] = best;
    state.counters["pages"] = pages;
    state.counters["peak_MiB"] = double(bench::peakResidentKiB()) / 1024.0;
    state.counters["peer_s"] = peer;
    state.counters["times_peer"] = peer > 0 ? best / peer : 0;
}

void BM_PrintToFile(benchmark::State &state)
{
    PageSetup() = TPageSetup{};
    RowsReport rows;
    const QString file = rows.folder.filePath(QStringLiteral("sestava.txt"));
    bench::resetPeakResident();
    double best = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (PrintToFile(rows.report, file) != seDone)
            state.SkipWithError("PrintToFile failed");
        const double seconds = timer.nsecsElapsed() / 1e9;
        best = best == 0 ? seconds : std::min(best, seconds);
    }
    const double peer = peerSeconds();
    // The same pages generated without the box, written by the store.
    const QString plain = rows.folder.filePath(QStringLiteral("bez-okna.txt"));
    rows.report.LoadFieldLists();
    if (rows.report.LoadTemplate(false) != seDone || GeneratePages(rows.report, true) != seDone ||
        !Output(rows.report).SaveTextFile(plain) || fileBytes(plain) != fileBytes(file))
        state.SkipWithError("the file differs from the store's text of a run without the box");
    report(state, best, Output(rows.report).PageCount(), peer);
}
BENCHMARK(BM_PrintToFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// Closes the preview once its page panel has painted for the first time, and notes when.
class FirstPageWatch : public QObject
{
public:
    explicit FirstPageWatch(QElapsedTimer &timer) : m_timer(timer) {}
    double seconds = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && seconds == 0 && qobject_cast<TPanelCanvasSest *>(object)) {
            seconds = m_timer.nsecsElapsed() / 1e9;
            QTimer::singleShot(0, [] {
                if (auto *preview = qobject_cast<TFormSestP *>(QApplication::activeModalWidget()))
                    preview->done(TFormSestP::kResultClose);
            });
        }
        return false;
    }

private:
    QElapsedTimer &m_timer;
};

void BM_PreviewFirstPage(benchmark::State &state)
{
    PageSetup() = TPageSetup{};
    RowsReport rows;
    bench::resetPeakResident();
    double best = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        FirstPageWatch watch(timer);
        qApp->installEventFilter(&watch);
        timer.start();
        const TSestError result = Preview(rows.report);
        qApp->removeEventFilter(&watch);
        if (result != 1 || watch.seconds == 0)
            state.SkipWithError("the preview did not show its first page");
        best = best == 0 ? watch.seconds : std::min(best, watch.seconds);
    }
    report(state, best, Output(rows.report).PageCount(), peerSeconds());
}
BENCHMARK(BM_PreviewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

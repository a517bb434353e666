// A template of 2,000 elements over the fixed bands and 3 groups, opened as a design
// and stepped through the undo history, beside the report applying the same text
// (SetPredloha). Target: opening, one recorded step and one undo each at most
// 2 times SetPredloha (the window's controls come on top of that). The counter
// history_bytes gives the text the history holds at capacity 10.
//
//   build the bench build (-DPOLNAR_BENCH=ON), then
//   build/bench/bench/bench_design_history

#include "report/designer/model/DesignHistory.h"
#include "report/designer/model/TDesignModel.h"
#include "report/designer/model/TListVariant.h"
#include "report/engine/template/TSestavaTyp.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kElements = 2000;
constexpr int kGroups = 3;

struct BenchReport : TSestavaTyp {
    bool IsDetail() const override { return false; }
    bool Prepare() override { return true; }
    bool HasDetails() const override { return false; }
    void LoadFieldLists() override {}
};

TPredloha makeTemplate()
{
    TPredloha text;
    QStringList &lines = text.Lines();
    lines << QStringLiteral("I,0,\"Sestava\"") << QStringLiteral("I,1,6,40,1")
          << QStringLiteral("I,2,0,826,1169,50,50,70,70,1,0");
    for (int band = 0; band < 5; ++band)
        lines << QStringLiteral("I,3,%1,1,400,0").arg(band);
    for (int g = 0; g < kGroups; ++g)
        lines << QStringLiteral("I,4,%1,Plodina,1,200,1,200,0").arg(g);
    lines << QStringLiteral("I,5,0") << QStringLiteral("I,6,0,8,8,0,1,1,1")
          << QStringLiteral("I,7,0,0,0,0,0,0,0,");
    QStringList codes{QStringLiteral("Z"), QStringLiteral("H"), QStringLiteral("T"), QStringLiteral("K"),
                      QStringLiteral("P")};
    for (int g = 0; g < kGroups; ++g)
        codes << QStringLiteral("S%1").arg(g) << QStringLiteral("U%1").arg(g);
    for (int i = 0; i < kElements; ++i) {
        const QString &code = codes[i % codes.size()];
        if (i % 4 == 3)
            lines << QStringLiteral("%1,7,0,%2,%3,300,3,,1,0,0,8,15,0")
                         .arg(code)
                         .arg(i % 20 * 36)
                         .arg(i / 20 % 20 * 20);
        else
            lines << QStringLiteral("%1,1,0,%2,%3,34,18,Arial,10,0,0,0,0,238,\"Prvek %4\",0,0,0")
                         .arg(code)
                         .arg(i % 20 * 36)
                         .arg(i / 20 % 20 * 20)
                         .arg(i);
    }
    return text;
}

void addMin(benchmark::internal::Benchmark *b)
{
    b->Repetitions(5)->ComputeStatistics(
        "min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); });
    b->Unit(benchmark::kMillisecond);
}

void BM_SetPredloha(benchmark::State &state)
{
    const TPredloha text = makeTemplate();
    BenchReport report;
    for (auto _ : state)
        report.SetPredloha(text);
}
BENCHMARK(BM_SetPredloha)->Apply(addMin);

// The report given the template and its design opened with the history started.
struct OpenedDesign {
    OpenedDesign()
    {
        report.SetPredloha(text);
        StartHistory(design, history, text, 10);
    }
    const TPredloha text = makeTemplate();
    BenchReport report;
    TDesignModel design{report};
    TListVariant history;
};

void BM_OpenDesign(benchmark::State &state)
{
    OpenedDesign opened;
    for (auto _ : state)
        StartHistory(opened.design, opened.history, opened.text, 10);
}
BENCHMARK(BM_OpenDesign)->Apply(addMin);

void BM_RecordStep(benchmark::State &state)
{
    OpenedDesign opened;
    for (auto _ : state) {
        opened.design.Bands[2].Elements.front()->X += 1;
        RecordChange(opened.design, opened.history, 7);
    }
    state.counters["history_bytes"] = double(opened.history.TextBytes());
    state.counters["history_steps"] = opened.history.Count();
}
BENCHMARK(BM_RecordStep)->Apply(addMin);

void BM_UndoStep(benchmark::State &state)
{
    OpenedDesign opened;
    RecordChange(opened.design, opened.history, 7);
    for (auto _ : state) {
        UndoChange(opened.design, opened.history);
        state.PauseTiming();
        opened.history.StepForward();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoStep)->Apply(addMin);

} // namespace

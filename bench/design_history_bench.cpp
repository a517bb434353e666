// A template of 2,000 elements over the fixed bands and 3 groups, opened as a design
// and stepped through the undo history, beside the report applying the same text
// (SetPredloha). Target: opening, one recorded step and one undo each at most
// 2 times SetPredloha (the window's controls come on top of that). The counter
// history_bytes gives the text the history holds at capacity 10.
//
//   build the bench build (-DPOLNAR_BENCH=ON), then
//   build/bench/bench/bench_design_history

#include "bench/BenchDesignTemplate.h"
#include "report/designer/model/DesignHistory.h"
#include "report/designer/model/TDesignModel.h"
#include "report/designer/model/TListVariant.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace
{

constexpr int kElements = 2000;
constexpr int kGroups = 3;

void addMin(benchmark::internal::Benchmark *b)
{
    b->Repetitions(5)->ComputeStatistics(
        "min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); });
    b->Unit(benchmark::kMillisecond);
}

void BM_SetPredloha(benchmark::State &state)
{
    const TPredloha text = makeBenchDesignTemplate(kElements, kGroups);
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
    const TPredloha text = makeBenchDesignTemplate(kElements, kGroups);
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

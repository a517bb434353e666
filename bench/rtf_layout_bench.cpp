// The layout pass over a 20,000-character memo in Arial 10 in a 7-inch box,
// plain and as RTF, beside QTextLayout breaking the same text in the same font
// and width. Target: not slower than QTextLayout. Characters per second are
// reported as the items rate.
// BM_LayoutNarrow breaks a text without blanks in a box 1/100 inch wide, where
// every character makes a line, and BM_DrawNarrow lays it out and draws it as a
// page does: 64,000 characters within 4.5 times the time of 16,000 (the items
// rate stays about the same when both are linear).
// BM_ManyFontNames measures 100,000 distinct font names, as an RTF font table may
// bring them: the metrics cache keeps at most 32 typefaces (the counter
// "typefaces", the most it held) and the process's peak memory ("peak MiB") stays
// near where it started ("start MiB").
//
//   build the bench build (-DPOLNAR_BENCH=ON), then
//   QT_QPA_PLATFORM=offscreen build/bench/bench/bench_rtf_layout

#include "bench/ProcessPeak.h"
#include "platform/gfx/FontMetrics.h"
#include "platform/gfx/QtFont.h"
#include "report/engine/page/TMirelCanvas.h"
#include "report/engine/rtf/RtfDrawing.h"
#include "report/engine/rtf/RtfLayout.h"
#include "report/engine/rtf/RtfReader.h"

#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <random>

namespace
{

constexpr int kCharacters = 20000;
constexpr int kBoxWidth = 700; // 1/100 inch

// Czech words in sentences and paragraphs, from a fixed seed.
QString memoText()
{
    static const QString words[] = {
        QStringLiteral("přihláška"), QStringLiteral("k"),        QStringLiteral("přehlídce"),
        QStringLiteral("porostu"),   QStringLiteral("osiva"),    QStringLiteral("pšenice"),
        QStringLiteral("ozimé"),     QStringLiteral("odrůda"),   QStringLiteral("plocha"),
        QStringLiteral("ha"),        QStringLiteral("množitel"), QStringLiteral("kategorie"),
        QStringLiteral("C1"),        QStringLiteral("uznávací"), QStringLiteral("řízení"),
    };
    std::mt19937 random(19);
    QString text;
    while (text.size() < kCharacters) {
        text += words[random() % std::size(words)];
        text += random() % 40 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
    }
    text.truncate(kCharacters);
    return text;
}

// The same text as an RTF memo: bold and coloured words, paragraphs as \par.
QString memoRtf(const QString &plain)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}"
                                 "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 ");
    int word = 0;
    for (const QString &paragraph : plain.split(QStringLiteral("\r\n"))) {
        for (const QString &w : paragraph.split(u' ')) {
            if (++word % 7 == 0)
                rtf += QStringLiteral("{\\b\\cf1 ") + w + QStringLiteral("} ");
            else
                rtf += w + u' ';
        }
        rtf += QStringLiteral("\\par\n");
    }
    return rtf + u'}';
}

plat::Font arial10()
{
    plat::Font font;
    font.name = QStringLiteral("Arial");
    font.size = 10;
    font.pixelsPerInch = 100;
    return font;
}

void layoutPass(benchmark::State &state, const QString &text, bool rtf)
{
    plat::Recording recording(1000, 1000);
    TMirelCanvas canvas(recording, 0, 100);
    TRadky lines;
    for (auto _ : state) {
        LayoutText(canvas, TRect{0, 0, kBoxWidth, 100000}, text, lines, arial10(),
                   {.Wrap = true, .LineHeight = 0, .CharWidth = 0, .Alignment = taLeft, .IsRtf = rtf});
        benchmark::DoNotOptimize(lines.Count());
    }
    state.counters["lines"] = lines.Count();
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kCharacters);
}

void BM_LayoutPlain(benchmark::State &state)
{
    layoutPass(state, memoText(), false);
}
BENCHMARK(BM_LayoutPlain)->Unit(benchmark::kMillisecond);

void BM_LayoutRtf(benchmark::State &state)
{
    layoutPass(state, memoRtf(memoText()), true);
}
BENCHMARK(BM_LayoutRtf)->Unit(benchmark::kMillisecond);

// A text of `state.range(0)` characters without a blank, plain (range(1) 0) or RTF (1).
QString narrowText(const benchmark::State &state)
{
    const QString letters(state.range(0), u'x');
    return state.range(1) != 0 ? QStringLiteral("{\\rtf1\\ansi\\f0\\fs20 ") + letters + u'}' : letters;
}

void BM_LayoutNarrow(benchmark::State &state)
{
    const QString text = narrowText(state);
    plat::Recording recording(1000, 1000);
    TMirelCanvas canvas(recording, 0, 100);
    TRadky lines;
    for (auto _ : state) {
        LayoutText(canvas, TRect{0, 0, 1, 100000}, text, lines, arial10(),
                   {.Wrap = true, .Alignment = taLeft, .IsRtf = state.range(1) != 0});
        benchmark::DoNotOptimize(lines.Count());
    }
    state.counters["lines"] = lines.Count();
    state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LayoutNarrow)->ArgsProduct({{16000, 64000}, {0, 1}})->Unit(benchmark::kMillisecond);

// Laid out and drawn, as a page draws a text element.
void BM_DrawNarrow(benchmark::State &state)
{
    const QString text = narrowText(state);
    for (auto _ : state) {
        plat::Recording recording(1000, 1000);
        TMirelCanvas canvas(recording, 0, 100, plat::RecordingCanvas::EventProcessing::Never);
        DrawTextBox(canvas, TRect{0, 0, 1, 100000}, text, true, 0, 0, 1, 1, 1, taLeft, arial10(),
                    state.range(1) != 0);
        benchmark::DoNotOptimize(recording.operations().size());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DrawNarrow)->ArgsProduct({{16000, 64000}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_ManyFontNames(benchmark::State &state)
{
    bench::resetPeakResident();
    const double startMiB = double(bench::residentKiB()) / 1024;
    std::size_t mostTypefaces = 0;
    int name = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100'000; ++i, ++name) {
            const plat::FontMetrics metrics(QStringLiteral("Písmo %1").arg(name), 0, false, 7200);
            benchmark::DoNotOptimize(metrics.charWidth(u'x'));
            mostTypefaces = std::max(mostTypefaces, plat::FontMetrics::cachedTypefaces());
        }
    }
    state.counters["typefaces"] = double(mostTypefaces);
    state.counters["start MiB"] = startMiB;
    state.counters["peak MiB"] = double(bench::peakResidentKiB()) / 1024;
}
BENCHMARK(BM_ManyFontNames)->Iterations(1)->Unit(benchmark::kSecond);

void BM_QTextLayout(benchmark::State &state)
{
    // QTextLayout breaks paragraphs only at a line separator; the blank keeps the length.
    QString text = memoText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" \u2028"));
    QFont font = plat::qtFont(QStringLiteral("Arial"), 0, false);
    font.setPixelSize(1000); // the layout's measuring size: 720 points at 100 dpi
    int lineCount = 0;
    for (auto _ : state) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        lineCount = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(kBoxWidth * 72);
            ++lineCount;
        }
        layout.endLayout();
        benchmark::DoNotOptimize(lineCount);
    }
    state.counters["lines"] = lineCount;
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kCharacters);
}
BENCHMARK(BM_QTextLayout)->Unit(benchmark::kMillisecond);

} // namespace

// The layout pass over a 20,000-character memo in Arial 10 in a 7-inch box,
// plain and as RTF, beside QTextLayout breaking the same text in the same font
// and width. Target: not slower than QTextLayout. Characters per second are
// reported as the items rate.
//
//   build the bench build (-DPOLNAR_BENCH=ON), then
//   QT_QPA_PLATFORM=offscreen build/bench/bench/bench_rtf_layout

#include "platform/gfx/QtFont.h"
#include "report/engine/page/TMirelCanvas.h"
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

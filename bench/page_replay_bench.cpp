// Recording and replaying a dense A4 page (3,000 text runs with per-character
// advances, 300 lines and rectangles) into a 100-dpi image, beside painting the
// same operations straight with QPainter (the floor) and beside recording and
// replaying them with QPicture. Targets: at most 1.3 times the floor and no
// slower than QPicture. The recording's size per operation is reported as a counter.
//
//   build the bench build (-DPOLNAR_BENCH=ON), then
//   QT_QPA_PLATFORM=offscreen build/bench/bench/bench_page_replay

#include "platform/gfx/FontMetrics.h"
#include "platform/gfx/QtFont.h"
#include "platform/gfx/RecordingCanvas.h"
#include "platform/gfx/RecordingPlayer.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRawFont>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace
{

// A4 in page units (600 per inch) and at 100 dpi.
constexpr int kPageWidth = 826 * 6;
constexpr int kPageHeight = 1169 * 6;
constexpr double kToDevice = 100.0 / 600.0;
// Four columns give 750 rows, 8 units apart. The last starts at 400 + 749 * 8 = 6392, still inside
// the page height of 7014.
constexpr int kTextRuns = 3000;
constexpr int kLines = 150;
constexpr int kRectangles = 150;
const QString kFontName = QStringLiteral("Liberation Sans");
constexpr int kFontSize = 60; // 10 points at six units per 1/100 inch

// One piece of text with its start in page units. advances holds one width per UTF-16 unit of
// text, in the same order, and both must keep the same length.
struct TextRun {
    QPoint at;
    QString text;
    std::vector<int> advances;
};

struct Page {
    std::vector<TextRun> runs;
    std::vector<QLine> lines;
    std::vector<QRect> rectangles;
};

// Deterministic words over the Czech alphabet, laid out in rows as a report page has them.
Page densePage()
{
    static const QString letters = QStringLiteral("aábcčdďeéěfghiíjklmnňoópqrřsštťuúůvwxyýzž0123456789 ");
    // The standard fixes this generator's sequence for a given seed, and the plain remainders
    // below avoid distributions, whose results may differ between libraries. The page's texts are
    // therefore the same on each run.
    std::mt19937 random(17);
    Page page;
    plat::Font font;
    font.name = kFontName;
    font.size = kFontSize;
    font.pixelsPerInch = 100;
    // Measures with the same name, size and pixelsPerInch that record() sets on its canvas, so the
    // advances belong to the font the text is recorded in.
    const plat::FontMetrics metrics(font);
    for (int i = 0; i < kTextRuns; ++i) {
        TextRun run;
        // Gives 8 to 31 characters, so no run is empty.
        const int length = 8 + int(random() % 24);
        for (int k = 0; k < length; ++k)
            run.text += letters[qsizetype(random() % letters.size())];
        for (QChar ch : run.text)
            run.advances.push_back(metrics.charWidth(ch.unicode()));
        run.at = QPoint(300 + (i % 4) * 1150, 300 + (i / 4) * 8 + 100);
        page.runs.push_back(std::move(run));
    }
    // Rules from margin to margin, 44 units apart; the last lies at 400 + 149 * 44 = 6956, just
    // above the page's lower edge.
    for (int i = 0; i < kLines; ++i)
        page.lines.emplace_back(300, 400 + i * 44, kPageWidth - 300, 400 + i * 44);
    for (int i = 0; i < kRectangles; ++i)
        page.rectangles.emplace_back(280 + (i % 4) * 1150, 380 + (i / 4) * 170, 1100, 160);
    return page;
}

const Page &thePage()
{
    // Built on the first call and kept until the program ends, so the different ways of painting
    // work on the same data.
    static const Page page = densePage();
    return page;
}

QImage blankImage()
{
    // Six page units make one pixel: 4956 by 7014 units become 826 by 1169 pixels.
    QImage image(int(kPageWidth * kToDevice), int(kPageHeight * kToDevice), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QFont deviceFont()
{
    QFont font = plat::qtFont(kFontName, 0, false);
    // Sized in whole pixels of the image, because the straight painting scales its coordinates
    // itself and sets no transform on the painter.
    font.setPixelSize(qRound(plat::Font{kFontName, kFontSize, 100}.height() * kToDevice));
    return font;
}

// The same operations drawn by QPainter's own calls, in device or page units.
void paintStraight(QPainter &painter, double scale)
{
    const Page &page = thePage();
    // Width 0 is a cosmetic pen: one device pixel wide at any scale. record() sets the same width.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    for (const QLine &line : page.lines)
        painter.drawLine(QLineF(line.p1() * scale, line.p2() * scale));
    for (const QRect &rect : page.rectangles)
        painter.drawRect(QRectF(rect.topLeft() * scale, rect.size() * scale));
    // The font is already in device pixels, whatever scale says. Both callers pass kToDevice, so
    // letters and positions fit together.
    painter.setFont(deviceFont());
    for (const TextRun &run : page.runs)
        painter.drawText(QPointF(run.at) * scale, run.text);
}

// Records the page in the order of paintStraight: lines, rectangles, then texts. Coordinates stay
// in page units; the scaling is left to playRecording.
void record(plat::Recording &recording)
{
    const Page &page = thePage();
    plat::RecordingCanvas canvas(recording);
    canvas.setBackgroundMode(plat::BackgroundMode::Transparent);
    // Rectangles get an outline only, like the NoBrush of paintStraight.
    canvas.brush().style = plat::BrushStyle::Clear;
    canvas.pen().width = 0;
    for (const QLine &line : page.lines) {
        canvas.moveTo(line.x1(), line.y1());
        canvas.lineTo(line.x2(), line.y2());
    }
    for (const QRect &rect : page.rectangles)
        canvas.rectangle(rect);
    canvas.font().name = kFontName;
    canvas.font().size = kFontSize;
    canvas.font().pixelsPerInch = 100;
    // Passes the advances along, so each character has its own place; paintStraight leaves the
    // spacing to Qt.
    for (const TextRun &run : page.runs)
        canvas.textOut(run.at.x(), run.at.y(), run.text, run.advances);
}

void BM_PainterFloor(benchmark::State &state)
{
    for (auto _ : state) {
        QImage image = blankImage();
        QPainter painter(&image);
        paintStraight(painter, kToDevice);
        // Ending the painter inside the loop counts the completion of the drawing in the time.
        // DoNotOptimize then keeps the compiler from dropping the work as unused.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PainterFloor)->Unit(benchmark::kMillisecond);

// The fastest QPainter path for text with advances: glyph runs made before timing.
void BM_PainterPreparedGlyphRuns(benchmark::State &state)
{
    const Page &page = thePage();
    const QRawFont raw = QRawFont::fromFont(deviceFont());
    std::vector<std::pair<QPointF, QGlyphRun>> runs;
    for (const TextRun &run : page.runs) {
        QGlyphRun glyphs;
        glyphs.setRawFont(raw);
        // The letters all lie in the basic plane, so each gives one glyph index and the indexes
        // match the positions built below.
        glyphs.setGlyphIndexes(raw.glyphIndexesForString(run.text));
        QList<QPointF> positions;
        double x = 0;
        for (int advance : run.advances) {
            // The position is stored before its own advance is added, and the sum runs in unscaled
            // units: advances of 30, 36 and 24 give offsets of 0, 5 and 11 pixels.
            positions << QPointF(x * kToDevice, 0);
            x += advance;
        }
        glyphs.setPositions(positions);
        runs.emplace_back(QPointF(run.at) * kToDevice, glyphs);
    }
    for (auto _ : state) {
        QImage image = blankImage();
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 0));
        for (const QLine &line : page.lines)
            painter.drawLine(QLineF(line.p1() * kToDevice, line.p2() * kToDevice));
        for (const QRect &rect : page.rectangles)
            painter.drawRect(QRectF(rect.topLeft() * kToDevice, rect.size() * kToDevice));
        for (const auto &[at, glyphs] : runs)
            painter.drawGlyphRun(at, glyphs);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PainterPreparedGlyphRuns)->Unit(benchmark::kMillisecond);

void BM_RecordAndReplay(benchmark::State &state)
{
    std::size_t bytes = 0;
    std::size_t operations = 0;
    for (auto _ : state) {
        // A fresh recording each time, so the growth of its storage is timed as well.
        plat::Recording recording(kPageWidth, kPageHeight);
        record(recording);
        QImage image = blankImage();
        QPainter painter(&image);
        // The target is the whole image, so the full page is fitted to it.
        plat::playRecording(painter, QRectF(image.rect()), recording);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        // Each pass records the same page, so the figures of the last pass stand for all of them.
        bytes = recording.byteSize();
        operations = recording.operationCount();
    }
    state.counters["bytes_per_op"] = double(bytes) / double(operations);
    state.counters["operations"] = double(operations);
}
BENCHMARK(BM_RecordAndReplay)->Unit(benchmark::kMillisecond);

void BM_ReplayOnly(benchmark::State &state)
{
    // Recorded once before timing; the difference to BM_RecordAndReplay is roughly what recording
    // costs.
    plat::Recording recording(kPageWidth, kPageHeight);
    record(recording);
    for (auto _ : state) {
        QImage image = blankImage();
        QPainter painter(&image);
        plat::playRecording(painter, QRectF(image.rect()), recording);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ReplayOnly)->Unit(benchmark::kMillisecond);

void BM_QPictureRecordAndReplay(benchmark::State &state)
{
    for (auto _ : state) {
        QPicture picture;
        {
            // The recorder lives in a block of its own because the picture is complete only once
            // its painter has ended, and that must happen before play().
            QPainter recorder(&picture);
            paintStraight(recorder, kToDevice);
        }
        QImage image = blankImage();
        QPainter painter(&image);
        picture.play(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QPictureRecordAndReplay)->Unit(benchmark::kMillisecond);

} // namespace

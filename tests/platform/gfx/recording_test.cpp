/*
 * Draws through a RecordingCanvas and checks the outcome in two ways: the canvas tests read the
 * operations and tables of the recording, and the player tests replay it onto a white image and
 * look for dark pixels. A replay maps the width and height of the recording onto a target
 * rectangle, so an expected pixel is the recorded coordinate times that ratio. The canvas writes
 * straight into the recording it was given, which can be read or replayed while the canvas still
 * exists.
 */
#include "platform/gfx/RecordingCanvas.h"
#include "platform/gfx/RecordingPlayer.h"
#include "tests/platform/gfx/gfx_test_support.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace
{

using namespace plat;
using gfxtest::inkBounds;
using gfxtest::isInk;
using gfxtest::whitePage;

// A target of no width and height, the default, stands for the whole page, so the scale is `size`
// over the size of the recording.
QImage replay(const Recording &recording, QSize size, QRectF target = {})
{
    QImage image = whitePage(size.width(), size.height(), 100);
    QPainter painter(&image);
    playRecording(painter, target.isNull() ? QRectF(image.rect()) : target, recording);
    return image;
}

TEST(RecordingCanvas, RecordsEachToolOnceWhileItStaysTheSame)
{
    Recording recording(100, 100);
    RecordingCanvas canvas(recording);
    canvas.pen().color = qRgb(255, 0, 0);
    canvas.moveTo(0, 0);
    canvas.lineTo(10, 10);
    canvas.lineTo(20, 0);
    canvas.rectangle(QRect(0, 0, 5, 5));
    canvas.pen().color = qRgb(0, 0, 255);
    canvas.lineTo(30, 30);
    canvas.pen().color = qRgb(255, 0, 0);
    canvas.lineTo(40, 40);

    // The pen goes red, blue, red. Each switch is an operation, which makes three, but the second
    // red finds the first one's entry, so the table holds two. The rectangle between the lines
    // needs no new pen, and moveTo counts as no line.
    int penChanges = 0;
    int lines = 0;
    for (const RecordedOp &op : recording.operations()) {
        penChanges += op.kind == OpKind::SetPen;
        lines += op.kind == OpKind::Line;
    }
    EXPECT_EQ(penChanges, 3);
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(recording.pens().size(), 2u) << "equal pens share one table entry";
    EXPECT_EQ(canvas.penPosition(), QPoint(40, 40));
}

TEST(RecordingCanvas, SaveAndRestoreBringBackFontPenAndBrush)
{
    Recording recording(100, 100);
    RecordingCanvas canvas(recording);
    canvas.font().name = QStringLiteral("DejaVu Sans");
    canvas.pen().width = 3;
    canvas.brush().style = BrushStyle::Cross;
    canvas.save();
    // Each of the three tools is changed after save(), so one that save() or restore() left out
    // would keep its new value and fail below.
    canvas.font().name = QStringLiteral("DejaVu Serif");
    canvas.pen().width = 7;
    canvas.brush().style = BrushStyle::Clear;
    canvas.restore();
    EXPECT_EQ(canvas.font().name, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(canvas.pen().width, 3);
    EXPECT_EQ(canvas.brush().style, BrushStyle::Cross);
    canvas.restore(); // nothing kept: no change, no crash
    EXPECT_EQ(canvas.pen().width, 3);
}

// Where the recorded baseline starts for each alignment, in a font whose ascent the
// metrics service knows.
TEST(RecordingCanvas, AlignmentMovesTheOriginToTheLeftEndOfTheBaseline)
{
    const int advances[] = {10, 20, 30};
    struct Case {
        TextAlign align;
        int escapement;
        QPoint expected; // relative to (100, 100); ascent a
    };
    // This recording is never read; it is there because a canvas needs one. The canvas gives the
    // ascent of the same font the cases use.
    Recording probe(1, 1);
    RecordingCanvas metricsCanvas(probe);
    metricsCanvas.font().size = 72;
    const int ascent = metricsCanvas.fontMetrics().ascent();
    // Keeps the ascent well away from 0 and 30, the other offsets in the table, so that one
    // alignment cannot pass for another.
    ASSERT_GT(ascent, 50);
    // The advances add up to 60, so centring moves the origin back by 30 along the baseline. With
    // y growing downwards, a text turned by 900 runs towards smaller y, and back is (0, 30); at
    // 1800 it runs left, and back is (30, 0). TopLeft goes from the top of the letters to the
    // baseline, which is (0, ascent) unturned and (ascent, 0) at 900.
    const Case cases[] = {
        {TextAlign::LeftBaseline, 0, {0, 0}},
        {TextAlign::CentreBaseline, 0, {-30, 0}},
        {TextAlign::TopLeft, 0, {0, ascent}},
        {TextAlign::CentreBaseline, 900, {0, 30}},  // turned up: the baseline runs upwards
        {TextAlign::TopLeft, 900, {ascent, 0}},     // "down" from the top is to the right
        {TextAlign::CentreBaseline, 1800, {30, 0}}, // upside down
    };
    for (const Case &c : cases) {
        Recording recording(1000, 1000);
        RecordingCanvas canvas(recording);
        canvas.font().size = 72;
        canvas.font().escapement = c.escapement;
        canvas.setTextAlign(c.align);
        canvas.textOut(100, 100, u"abc", advances);
        // The text comes after any operations that set its font and colours, so it is the last
        // one; `a` and `b` hold its origin.
        const RecordedOp &text = recording.operations().back();
        ASSERT_EQ(text.kind, OpKind::Text);
        EXPECT_EQ(QPoint(text.a, text.b), QPoint(100, 100) + c.expected)
            << int(c.align) << " at " << c.escapement;
        // Alignment moves only the origin; the advances stay as given.
        EXPECT_EQ(recording.advances(), std::vector<std::int32_t>({10, 20, 30}));
    }
}

TEST(RecordingCanvas, TextWithoutAdvancesTakesTheFontsWidthsWithoutDrift)
{
    Recording recording(10000, 10000);
    RecordingCanvas canvas(recording);
    canvas.font().size = 10;
    canvas.font().pixelsPerInch = 100;
    // Many equal letters add up a rounding error that always goes the same way: were each 3.4 wide
    // and rounded alone, 40 of them would make 120 and not 136.
    const QString text = QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"); // 40 narrow letters
    canvas.textOut(0, 0, text);
    const FontMetrics metrics(canvas.font());
    std::int64_t sum = 0;
    for (std::int32_t advance : recording.advances())
        sum += advance;
    EXPECT_EQ(sum, metrics.textWidth(text)) << "rounded per character, the run would drift";
}

TEST(RecordingPlayer, OneUnitPenStaysVisibleAtThirtyTwoPercent)
{
    // A page at 600 units per inch replayed at 32 dpi: one unit is 0.05 pixel.
    Recording recording(4800, 4800);
    RecordingCanvas canvas(recording);
    canvas.pen().width = 1;
    canvas.moveTo(0, 2400);
    canvas.lineTo(4800, 2400);
    canvas.moveTo(2400, 0);
    canvas.lineTo(2400, 4800);
    // The scale is 256 / 4800, about 0.053. Drawn that thin with smoothing, a line would be a
    // faint gray that isInk does not count, so the player has to widen it.
    const QImage image = replay(recording, QSize(256, 256));
    int inkInRow = 0;
    int inkInColumn = 0;
    for (int i = 0; i < 256; ++i) {
        // Unit 2400 falls at pixel 128.0, the border between pixels 127 and 128, so the line may
        // darken either one.
        inkInRow += isInk(image.pixel(i, 128)) || isInk(image.pixel(i, 127));
        inkInColumn += isInk(image.pixel(128, i)) || isInk(image.pixel(127, i));
    }
    // Six pixels of slack for the ends of the line; a broken or dotted line would miss more.
    EXPECT_GE(inkInRow, 250);
    EXPECT_GE(inkInColumn, 250);
}

TEST(RecordingPlayer, ThickPenScalesWithTheTarget)
{
    Recording recording(600, 600);
    RecordingCanvas canvas(recording);
    canvas.pen().width = 60; // a tenth of the recording
    canvas.moveTo(0, 300);
    canvas.lineTo(600, 300);
    // The replay is a third of the size, so 60 units become 20 pixels. The strip is taken from the
    // middle, away from the ends of the line, and only its height is measured.
    const QRect ink = inkBounds(replay(recording, QSize(200, 200)), QRect(90, 0, 20, 200));
    EXPECT_NEAR(ink.height(), 20, 1);
}

TEST(RecordingPlayer, NestedRecordingFillsItsRectangle)
{
    auto nested = std::make_shared<Recording>(50, 20);
    {
        RecordingCanvas inner(*nested);
        inner.brush().color = qRgb(0, 0, 0);
        // An outline could darken pixels beyond the filled area, and the box below is compared
        // exactly.
        inner.pen().style = PenStyle::Clear;
        inner.rectangle(QRect(0, 0, 50, 20));
    }
    Recording page(1000, 1000);
    RecordingCanvas canvas(page);
    // The two directions scale differently, 600 / 50 = 12 and 500 / 20 = 25, so a player that kept
    // the proportions would fail.
    canvas.stretchDraw(QRect(100, 200, 600, 500), nested);

    const QImage image = replay(page, QSize(200, 200)); // 1/5
    // Each number of the target divided by 5: 100, 200, 600, 500 give 20, 40, 120, 100.
    EXPECT_EQ(inkBounds(image), QRect(20, 40, 120, 100));
}

TEST(RecordingPlayer, ImageIsStretchedIntoItsRectangle)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    Recording page(100, 100);
    RecordingCanvas canvas(page);
    canvas.stretchDraw(QRect(10, 20, 30, 40), picture);
    canvas.stretchDraw(QRect(50, 50, 10, 10), QImage()); // a null picture records nothing
    // The page is replayed at its own size, so the box equals the first rectangle; ink from the
    // null picture at (50, 50) would widen it.
    EXPECT_EQ(inkBounds(replay(page, QSize(100, 100))), QRect(10, 20, 30, 40));
    EXPECT_EQ(page.images().size(), 1u);
}

TEST(RecordingPlayer, ClipRectangleLimitsDrawingUntilCleared)
{
    Recording page(100, 100);
    RecordingCanvas canvas(page);
    canvas.brush().color = qRgb(0, 0, 0);
    canvas.setClipRect(QRect(10, 10, 20, 20));
    canvas.rectangle(QRect(0, 0, 50, 50));
    canvas.clearClip();
    canvas.rectangle(QRect(60, 60, 10, 10));
    const QImage image = replay(page, QSize(100, 100));
    // The two probed areas do not overlap, so the second rectangle cannot widen the box of the
    // first, which the clip cuts from 50 to 20 pixels a side.
    EXPECT_EQ(inkBounds(image, QRect(0, 0, 55, 55)), QRect(10, 10, 20, 20));
    // The second rectangle lies wholly outside the old clip, so ink here proves that clearClip()
    // took effect.
    EXPECT_FALSE(inkBounds(image, QRect(55, 55, 45, 45)).isEmpty());
}

TEST(RecordingPlayer, ReplayKeepsThePaintersOwnClip)
{
    Recording page(100, 100);
    RecordingCanvas canvas(page);
    canvas.brush().color = qRgb(0, 0, 0);
    // This clip covers the whole page. If it replaced the painter's clip and did not intersect
    // with it, the ink would reach 100 x 100 and not stop at 40.
    canvas.setClipRect(QRect(0, 0, 100, 100));
    canvas.rectangle(QRect(0, 0, 100, 100));
    QImage image = whitePage(100, 100, 100);
    QPainter painter(&image);
    painter.setClipRect(QRect(0, 0, 40, 40));
    playRecording(painter, QRectF(0, 0, 100, 100), page);
    // Drawing has to be finished before the pixels are read.
    painter.end();
    EXPECT_EQ(inkBounds(image), QRect(0, 0, 40, 40));
}

TEST(RecordingPlayer, ShapesFillWithTheBrushAndHatchesLeaveGaps)
{
    struct Case {
        BrushStyle style;
        bool solid;
    };
    for (const Case c : {Case{BrushStyle::Solid, true}, Case{BrushStyle::Cross, false},
                         Case{BrushStyle::FDiagonal, false}}) {
        Recording page(100, 100);
        RecordingCanvas canvas(page);
        // In opaque mode the gaps of a hatch are painted in the background colour; here the white
        // page has to show through them.
        canvas.setBackgroundMode(BackgroundMode::Transparent);
        canvas.brush() = Brush{c.style, qRgb(0, 0, 0)};
        canvas.ellipse(QRect(0, 0, 100, 100));
        const QImage image = replay(page, QSize(100, 100));
        int ink = 0;
        // A sample of 20 x 20 = 400 pixels at the centre, far from the outline, which would add
        // ink of its own.
        for (int yy = 40; yy < 60; ++yy)
            for (int xx = 40; xx < 60; ++xx)
                ink += isInk(image.pixel(xx, yy));
        if (c.solid)
            EXPECT_EQ(ink, 400);
        else
            EXPECT_TRUE(ink > 20 && ink < 300) << int(c.style) << ": " << ink;
        // Inside the bounding square but outside the ellipse: (3, 3) is about 66 from the centre,
        // and the radius is 50.
        EXPECT_FALSE(isInk(image.pixel(3, 3))) << "outside the ellipse";
    }
}

TEST(RecordingPlayer, PolygonAndRoundRectangleAreFilled)
{
    Recording page(100, 100);
    RecordingCanvas canvas(page);
    canvas.brush().color = qRgb(0, 0, 0);
    const QPoint triangle[] = {{0, 0}, {40, 0}, {0, 40}};
    canvas.polygon(triangle);
    canvas.roundRect(QRect(50, 50, 50, 50), 40, 40);
    const QImage image = replay(page, QSize(100, 100));
    // The slanted side is x + y = 40, so (5, 5) is inside and (35, 35) outside, though both lie in
    // the bounding square.
    EXPECT_TRUE(isInk(image.pixel(5, 5)));
    EXPECT_FALSE(isInk(image.pixel(35, 35)));
    EXPECT_TRUE(isInk(image.pixel(75, 75)));
    EXPECT_FALSE(isInk(image.pixel(51, 51))) << "the corner is rounded";
}

TEST(RecordingPlayer, TwoReplaysGiveIdenticalPixels)
{
    Recording page(800, 600);
    RecordingCanvas canvas(page);
    canvas.font().size = 12;
    canvas.font().style = fsBold | fsUnderline;
    canvas.textOut(20, 100, u"Přihláška porostu č. 123");
    // Turned text and a hatch depend on the transform and the pattern origin, so anything the
    // first replay left behind would shift pixels in the second.
    canvas.font().escapement = 450;
    canvas.textOut(400, 500, u"otočený text");
    canvas.brush().style = BrushStyle::DiagCross;
    canvas.ellipse(QRect(300, 300, 200, 100));
    const QImage first = replay(page, QSize(400, 300));
    const QImage second = replay(page, QSize(400, 300));
    // Without this, two blank pages would pass as identical.
    EXPECT_FALSE(inkBounds(first).isEmpty());
    EXPECT_EQ(first, second);
}

// One replayer plays recordings in turn: each starts from the black hairline and white
// brush whatever the one before set, and the painter gets its own state back at the end.
TEST(RecordingPlayer, ReplayerStartsEachRecordingAfreshAndPutsThePainterBack)
{
    Recording coloured(50, 50);
    RecordingCanvas canvas(coloured);
    canvas.pen() = Pen{PenStyle::Dash, 1, qRgb(255, 0, 0)};
    canvas.brush() = Brush{BrushStyle::Cross, qRgb(255, 0, 0)};
    canvas.setBackgroundMode(BackgroundMode::Opaque);
    canvas.setBackgroundColor(qRgb(0, 0, 255));
    canvas.rectangle(QRect(0, 0, 50, 50));
    // Draws with whatever a replay starts from: it sets no tools of its own.
    Recording plain(50, 50);
    // Appended directly, since a canvas could add operations that set its tools.
    plain.append({OpKind::Rectangle, 0, 5, 5, 45, 45, 0});
    plain.append({OpKind::Line, 0, 0, 48, 50, 48, 0});

    // The reference has `plain` in the same right half as the shared image, so the pixels can be
    // compared without moving them.
    QImage alone = whitePage(100, 50, 100);
    {
        QPainter painter(&alone);
        playRecording(painter, QRectF(50, 0, 50, 50), plain);
    }
    QImage together = whitePage(100, 50, 100);
    QPainter painter(&together);
    // Pen, background and smoothing differ from the defaults of a new painter, so a mere reset
    // would not pass for putting them back.
    const QPen pen(Qt::green, 3);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setBackground(Qt::yellow);
    painter.setRenderHint(QPainter::Antialiasing);
    {
        // The block ends the replayer's life before the checks, which expect the painter's own
        // state to be back by then.
        RecordingReplayer replayer(painter);
        replayer.play(QRectF(0, 0, 50, 50), coloured);
        replayer.play(QRectF(50, 0, 50, 50), plain);
    }
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), QBrush(Qt::NoBrush));
    EXPECT_EQ(painter.backgroundMode(), Qt::TransparentMode);
    EXPECT_EQ(painter.background(), QBrush(Qt::yellow));
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();
    EXPECT_EQ(together.copy(52, 0, 48, 50), alone.copy(52, 0, 48, 50)); // past the first one's edge
    // The comparison above would prove nothing if the first recording had drawn nothing. Its
    // centre is red hatch on an opaque blue ground, so it cannot be white.
    EXPECT_NE(together.pixel(25, 25), qRgb(255, 255, 255)) << "the first recording drew";
}

TEST(RecordingPlayer, TextLandsOnTheRecordedAdvances)
{
    // Three marks far apart: where each glyph starts follows the advances, not the font.
    Recording page(1000, 200);
    RecordingCanvas canvas(page);
    canvas.font().size = 20;
    canvas.font().pixelsPerInch = 100;
    const int advances[] = {400, 400, 10};
    canvas.textOut(50, 150, u"III", advances);
    const QImage image = replay(page, QSize(1000, 200));
    // The marks start at 50, 50 + 400 and 450 + 400; the last advance, 10, moves no further
    // letter.
    for (int start : {50, 450, 850})
        EXPECT_FALSE(inkBounds(image, QRect(start, 0, 30, 200)).isEmpty()) << start;
    // The gap between the first two marks must stay white: letters spaced by the font's own widths
    // would follow one another closely and darken it or miss the later starts.
    EXPECT_TRUE(inkBounds(image, QRect(150, 0, 250, 200)).isEmpty());
}

TEST(RecordingPlayer, OpaqueTextFillsItsCellTransparentDoesNot)
{
    for (BackgroundMode mode : {BackgroundMode::Opaque, BackgroundMode::Transparent}) {
        Recording page(400, 100);
        RecordingCanvas canvas(page);
        canvas.brush().color = qRgb(0, 0, 0);
        canvas.rectangle(QRect(0, 0, 400, 100));
        canvas.setBackgroundMode(mode);
        canvas.setBackgroundColor(qRgb(255, 255, 255));
        canvas.font().size = 30;
        canvas.font().pixelsPerInch = 100;
        canvas.font().color = qRgb(255, 255, 255);
        canvas.textOut(10, 70, u"     "); // blanks: only the background shows
        const QImage image = replay(page, QSize(400, 100));
        // The pixel lies 20 to the right of the text's start and 10 above its baseline, inside the
        // cell. Opaque mode paints it white over the black rectangle; transparent mode leaves it
        // black, which counts as ink.
        EXPECT_EQ(isInk(image.pixel(30, 60)), mode == BackgroundMode::Transparent);
    }
}

TEST(RecordingPlayer, TextAfterAnOpaqueLineFollowsThePaintersTranslation)
{
    // A preview paints its page through a translated painter; a line drawn in opaque
    // mode must not pull the texts after it back to the painter's origin.
    for (BackgroundMode mode : {BackgroundMode::Transparent, BackgroundMode::Opaque}) {
        Recording page(400, 100);
        RecordingCanvas canvas(page);
        canvas.setBackgroundMode(mode);
        canvas.moveTo(0, 90);
        canvas.lineTo(400, 90);
        // Back to transparent before the text, so the two passes differ only in the mode the line
        // was drawn in.
        canvas.setBackgroundMode(BackgroundMode::Transparent);
        canvas.font().size = 20;
        canvas.font().pixelsPerInch = 100;
        canvas.textOut(10, 40, u"III");
        QImage image = whitePage(600, 200, 100);
        {
            QPainter painter(&image);
            painter.translate(150, 60);
            playRecording(painter, QRectF(0, 0, 400, 100), page);
        }
        // The probe ends above the line, which lands at y = 90 + 60 = 150, so the box holds the
        // text alone.
        const QRect text = inkBounds(image, QRect(0, 0, 600, 140));
        ASSERT_FALSE(text.isEmpty()) << int(mode);
        // The text starts at 10 + 150 = 160; with the translation lost it would start near 10. Its
        // top may not rise above 60, where the page begins.
        EXPECT_GE(text.left(), 160) << int(mode);
        EXPECT_GE(text.top(), 60) << int(mode);
    }
}

} // namespace

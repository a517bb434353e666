// The lists for the designer and the drawing itself: widths, turning, short bars, the
// text, and a painter left as it was found.
#include "BarcodeImage.h"
#include "report/engine/barcode/BarcodeLayout.h"
#include "report/engine/barcode/sestbarc.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace barcode;

namespace
{

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The QImage constructor leaves its pixels uninitialised, so without this fill blackBounds()
    // could count leftover memory as bars.
    image.fill(Qt::white);
    return image;
}

// The canvas is much larger than most rectangles passed in, because a turned or long code runs
// past the rectangle's edges and must still be seen. The flag after rotation is fixed at true
// here; a test that needs it false calls PaintBarcode() directly.
QImage paintOnWhite(const QRect &rect, int symbology, int module, int rotation, bool showText,
                    const QString &text, QSize size = QSize(400, 300))
{
    QImage image = whiteImage(size.width(), size.height());
    QPainter painter(&image);
    PaintBarcode(painter, rect, symbology, module, rotation, true, showText, text);
    return image;
}

// The smallest rectangle holding every black pixel; empty when there is none.
QRect blackBounds(const QImage &image)
{
    // A default QRect is null, and uniting a null rectangle with another yields the other one. The
    // first dark pixel therefore sets the bounds, and an image without any returns a rectangle for
    // which isEmpty() is true.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Each list starts with an entry of its own, which must stay in front: the functions append and do
// not clear. The widths are texts with a decimal comma, whatever the locale of the test run.
TEST(BarcodeLists, SymbologyNamesAndModuleWidthsAreAppended)
{
    QStringList types{"kept"};
    GetBarcodeTypes(types);
    EXPECT_EQ(types, QStringList({"kept",      "2/5 interleaved", "2/5 industrial", "2/5 matrix",
                                  "Code 39",   "Code 39 Full",    "Code 128A",      "Code 128B",
                                  "Code 128C", "Code 93",         "Code 93 Full",   "MSI",
                                  "PostNet",   "Codebar",         "EAN 8",          "EAN 13",
                                  "UPC-A",     "UPC-E0",          "UPC-E1",         "UPC Supp2",
                                  "UPC Supp5"}));
    QStringList widths{"kept"};
    GetBarcodeWidths(widths);
    EXPECT_EQ(widths, QStringList({"kept", "0,50", "0,63", "0,75", "0,88", "1,00", "1,13", "1,25", "1,38",
                                   "1,50", "1,63", "1,75", "1,88", "2,00"}));
}

// The first class is the module limited to 1 to 49. The second is the module times the ratio,
// rounded half to even; the third is the second times 3 div 2, and the fourth is twice the second.
// For a 2/5 matrix code at module 3 that gives 3, round(6.75) = 7, 21 div 2 = 10 and 14.
TEST(BarcodeLayout, WidthClassesComeFromTheModuleAndTheSymbologysOwnRatio)
{
    struct Case {
        int symbology;
        int module;
        std::array<int, 4> classes;
    };
    const std::vector<Case> cases = {
        {Matrix2of5, 1, {1, 2, 3, 4}},    // 2.25 rounds to 2
        {Matrix2of5, 2, {2, 4, 6, 8}},    // 4.5 rounds to even 4
        {Matrix2of5, 3, {3, 7, 10, 14}},  // 6.75 rounds to 7; 7 * 3 div 2 = 10
        {Matrix2of5, 6, {6, 14, 21, 28}}, // 13.5 rounds to even 14
        {Ean13, 3, {3, 6, 9, 12}},        // every other code has the ratio 2
        {Code128B, 1, {1, 2, 3, 4}},      // also after a 2/5 matrix code
        {Ean13, 0, {1, 2, 3, 4}},         // below 1 is 1
        {Ean13, -5, {1, 2, 3, 4}},        //
        {Ean13, 50, {49, 98, 147, 196}},  // above 49 is 49
        {Ean13, 49, {49, 98, 147, 196}},  //
        {Interleaved2of5, 5, {5, 10, 15, 20}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(widthClasses(c.symbology, c.module), c.classes) << c.symbology << " at " << c.module;
}

// At module one the width is the plain sum of the element classes, a closing space included.
// Industrial 2/5 "1" takes 8 for the start, 12 for the digit and 8 for the stop with its last
// space, 28 in all. Code 128C "123" is padded to "0123": start 11, two pairs 22, check 11 and stop
// 13 make 57.
TEST(BarcodeLayout, TotalWidthsAtModuleOne)
{
    struct Case {
        int symbology;
        QString text;
        qint64 width;
    };
    const std::vector<Case> cases = {
        {Industrial2of5, "1", 28},   {Matrix2of5, "1", 23},   {Interleaved2of5, "1234", 36},
        {Ean13, "590123412345", 95}, {Ean8, "1234567", 67},   {UpcE0, "123456", 51},
        {Code128C, "123", 57},       {Code39, "A", 51}, // start, A, check, stop: 12 each and a gap
        {Code93, "A", 46},                              // start, A, C, K: 9 each; stop with its bar 10
        {UpcSupp2, "12", 20},        {UpcSupp5, "12345", 47},
    };
    for (const Case &c : cases) {
        // An empty rectangle will do, since the total width depends on the elements and the module
        // alone.
        const Layout layout =
            layOut(buildPattern(c.symbology, c.text, true), c.symbology, QRect(), 1, 0, false);
        EXPECT_EQ(layout.width, c.width) << c.symbology << " " << c.text.toStdString();
    }
}

TEST(BarcodeLayout, ElementsAreTurnedCounterClockwiseAboutTheTopLeftCorner)
{
    // Corners run top left, bottom left, bottom right, top right and are inclusive: the bottom is
    // 200 + 40 = 240, and a space two pixels wide spans 102 to 103.
    const Pattern ean = buildPattern(Ean13, "590123412345", true);
    const QRect rect(100, 200, 60, 40);
    const Layout upright = layOut(ean, Ean13, rect, 2, 0, false);
    // The second element, a space from x = 2 to 3.
    EXPECT_EQ(upright.shapes[1].corners, QPolygon({{102, 200}, {102, 240}, {103, 240}, {103, 200}}));
    EXPECT_FALSE(upright.shapes[1].bar);
    // Turned by 90 degrees the code runs upward from the corner, out of the rectangle.
    const Layout up = layOut(ean, Ean13, rect, 2, 90, false);
    // A quarter turn maps an offset (dx, dy) from the corner to (dy, -dx), so the upright (2, 40)
    // becomes (40, -2), which is the point (140, 198).
    EXPECT_EQ(up.shapes[1].corners, QPolygon({{100, 198}, {140, 198}, {140, 197}, {100, 197}}));
    // Ten full turns are added to the half turn, so this also checks that angles beyond 360
    // degrees are reduced.
    const Layout turned = layOut(ean, Ean13, rect, 2, 3600 + 180, false);
    EXPECT_EQ(turned.shapes[1].corners, QPolygon({{98, 200}, {98, 160}, {97, 160}, {97, 200}}));
    // A negative angle turns the other way: (dx, dy) becomes (-dy, dx), and the code runs
    // downward, left of the corner.
    const Layout clockwise = layOut(ean, Ean13, rect, 2, -90, false);
    EXPECT_EQ(clockwise.shapes[1].corners, QPolygon({{100, 202}, {60, 202}, {60, 203}, {100, 203}}));
}

TEST(BarcodePaint, Ean13StartsWithTheGuardBarsAtModuleTwo)
{
    const QImage image = drawBarcodeImage({Ean13, "590123412345", true, 2, 0, false});
    const std::vector<int> runs = blackWhiteRuns(image, image.height() / 2);
    // This must stop the test, because the next line reads three runs and would go past the end of
    // a shorter vector.
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(std::vector<int>(runs.begin(), runs.begin() + 3), std::vector<int>({2, 2, 2}));
    // An EAN 13 code is 95 modules wide and has a bar at both ends, so the black bounds equal the
    // full width.
    EXPECT_EQ(blackBounds(image).width(), 95 * 2);
}

TEST(BarcodePaint, TurnedByNinetyTheCodeRunsUpwardFromTheCorner)
{
    const QImage image = paintOnWhite(QRect(100, 200, 10, 40), Ean13, 1, 90, false, "590123412345");
    // The 95 modules fill rows 200 up to 200 - 94 = 106, and the height of 40 becomes columns 100
    // to 140. The two-point form of QRect includes both points.
    EXPECT_EQ(blackBounds(image), QRect(QPoint(100, 106), QPoint(140, 200)));
}

TEST(BarcodePaint, TurnedByHalfACircleTheCodeIsUpsideDown)
{
    const QImage upright = paintOnWhite(QRect(100, 100, 10, 40), Code128B, 2, 0, false, "Kod 1");
    const QImage turned = paintOnWhite(QRect(300, 200, 10, 40), Code128B, 2, 180, false, "Kod 1");
    const QRect a = blackBounds(upright);
    const QRect b = blackBounds(turned);
    EXPECT_EQ(a.size(), b.size());
    // Mirroring both ways equals a half turn. Both images are cropped to their bars first, so only
    // the pattern is compared; the position is checked separately below.
    EXPECT_EQ(upright.copy(a).mirrored(true, true), turned.copy(b));
    EXPECT_EQ(b.bottomRight(), QPoint(300, 200));
}

TEST(BarcodePaint, OnlyTheRectanglesLeftTopAndHeightCount)
{
    // The same code is drawn with a rectangle far too narrow and one far wider than needed; equal
    // images show that the width neither clips nor scales it.
    const QImage narrow = paintOnWhite(QRect(10, 10, 1, 50), Code39, 2, 0, false, "ABC");
    const QImage wide = paintOnWhite(QRect(10, 10, 380, 50), Code39, 2, 0, false, "ABC");
    EXPECT_EQ(narrow, wide);
    EXPECT_EQ(blackBounds(narrow).height(), 51); // rows 10 to 60, both edges drawn
}

TEST(BarcodePaint, ShortBarsStandOnTheBottomLine)
{
    // POSTNET "1": short short short tall tall, between the tall start and stop bars.
    const QImage image = paintOnWhite(QRect(10, 10, 1, 40), PostNet, 2, 0, false, "1");
    EXPECT_EQ(blackWhiteRuns(image, 50), std::vector<int>({2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 2, 4, 2}));
    // Row 10 meets only the tall bars. Between the start bar and the first tall bar of the digit
    // lie three short bars and four spaces: 3 * 2 + 4 * 4 = 22 white pixels.
    EXPECT_EQ(blackWhiteRuns(image, 10), std::vector<int>({2, 22, 2, 4, 2, 4, 2}));
    // A short bar is 40 * 2 div 5 = 16 tall, from row 34 to the bottom row 50.
    const int shortBar = 10 + 6;
    // The column is that of the first short bar: the start bar of 2 and a space of 4 put it 6 to
    // the right. Rows 33 and 34 pin its top edge exactly.
    EXPECT_GT(qGray(image.pixel(shortBar, 33)), 128);
    EXPECT_LT(qGray(image.pixel(shortBar, 34)), 128);
    EXPECT_LT(qGray(image.pixel(shortBar + 1, 50)), 128);
}

TEST(BarcodePaint, RunsOnTheBottomRowOfCodesZbarCannotRead)
{
    struct Case {
        int symbology;
        QString text;
        std::vector<int> runs;
    };
    // In the quoted patterns 0 and 1 are spaces of the first and second width class, and 5, 6 and
    // 7 are bars of the first, second and third. MSI "60" is thus a bar of 4 and a space of 2, and
    // its "51" a bar of 2 and a space of 4.
    const std::vector<Case> cases = {
        // Module 2, narrow 4: "606050" "6050505060" "605060" without the last space.
        {Industrial2of5, "1", {4, 2, 4, 2, 2, 2, 4, 2, 2, 2, 2, 2, 2, 2, 4, 2, 4, 2, 2, 2, 4}},
        // Module 2, narrow round(4.5) = 4, class 3 = 6: "705050" "605060" "70505".
        {Matrix2of5, "1", {6, 2, 2, 2, 2, 2, 4, 2, 2, 2, 4, 2, 6, 2, 2, 2, 2}},
        // MSI "1": "60" "51515160" check 8 "60515151" "515".
        {Msi, "1", {4, 2, 2, 4, 2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 2, 4, 2, 4, 2}},
    };
    for (const Case &c : cases) {
        const QImage image = drawBarcodeImage({c.symbology, c.text, false, 2, 0, false});
        EXPECT_EQ(blackWhiteRuns(image, image.height() - 21), c.runs) << c.symbology;
    }
}

TEST(BarcodePaint, TheTextIsWrittenOverTheBarsUnturned)
{
    const QRect rect(50, 100, 10, 120);
    const QImage bare = paintOnWhite(rect, Code39, 4, 90, false, "ABC");
    const QImage written = paintOnWhite(rect, Code39, 4, 90, true, "ABC");
    const QRect bars = blackBounds(bare);
    const QRect all = blackBounds(written);
    // The code runs upward from the corner; the text reads rightward and down from it.
    EXPECT_EQ(bars.bottomLeft(), QPoint(50, 100));
    // The bars end at the corner's row, so black further down can only come from the text.
    EXPECT_GT(all.bottom(), bars.bottom() + 5);
    EXPECT_GE(all.left(), 50);

    // Upright, its white ground covers the first bars' top rows.
    const QImage over = paintOnWhite(QRect(10, 10, 1, 150), Code39, 4, 0, true, "ABC");
    // Column 11 lies inside the start bar, which is 4 pixels wide from column 10. The same column
    // is white at the top and black lower down, so the bar was drawn and then covered.
    EXPECT_GT(qGray(over.pixel(11, 10)), 128) << "the start bar's top is under the text's ground";
    EXPECT_LT(qGray(over.pixel(11, 150)), 128);
}

TEST(BarcodePaint, NoBarsForUnknownSymbologiesOrUnencodableTextsButTheTextWhenAsked)
{
    struct Case {
        int symbology;
        QString text;
    };
    // The first two numbers lie past the twenty listed symbologies, the EAN 13 text has one digit
    // too many, and Code 39 has no lower case letters.
    for (const Case &c :
         std::vector<Case>{{20, "123"}, {255, "123"}, {Ean13, "12345678901234"}, {Code39, "abc"}}) {
        const QImage silent = paintOnWhite(QRect(10, 10, 1, 150), c.symbology, 4, 0, false, c.text);
        EXPECT_TRUE(blackBounds(silent).isEmpty()) << c.symbology;
        const QImage written = paintOnWhite(QRect(10, 10, 1, 150), c.symbology, 4, 0, true, c.text);
        const QRect text = blackBounds(written);
        EXPECT_FALSE(text.isEmpty()) << c.symbology;
        // Bars would reach down to row 160, so black that ends above row 50 leaves no place for
        // them.
        EXPECT_LT(text.bottom(), 10 + 40) << c.symbology << ": only a line of text";
    }
}

TEST(BarcodePaint, ACodeDrawsTheSameWhateverWasDrawnBefore)
{
    const QRect rect(10, 10, 1, 60);
    const QImage alone = paintOnWhite(rect, Ean13, 1, 0, false, "590123412345");
    QImage after = whiteImage(400, 300);
    {
        QPainter painter(&after);
        PaintBarcode(painter, QRect(0, 200, 1, 60), Matrix2of5, 5, 0, false, true, "12345");
        after.fill(Qt::white);
        // Module 0 counts as 1, so this must equal the drawing made alone at module 1. A module of
        // 5 or a ratio of 2.25 kept from the call before would widen the bars.
        PaintBarcode(painter, rect, Ean13, 0, 0, true, false, "590123412345");
    }
    EXPECT_EQ(after, alone) << "neither the 2/5 matrix ratio nor its module width carries over";
}

// Each setting differs from that of a new painter, so resetting to defaults instead of restoring
// would be noticed too. The call turns the code and writes text, so that drawing has reason to
// change the state.
TEST(BarcodePaint, ThePaintersFontPenBrushAndHintsAreRestored)
{
    QImage image = whiteImage(200, 100);
    QPainter painter(&image);
    const QFont font("DejaVu Serif", 17);
    const QPen pen(Qt::red, 3, Qt::DashLine);
    const QBrush brush(Qt::blue, Qt::Dense4Pattern);
    painter.setFont(font);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setRenderHint(QPainter::Antialiasing, true);
    PaintBarcode(painter, QRect(5, 5, 1, 50), Code128B, 1, 30, true, true, "abc");
    EXPECT_EQ(painter.font(), font);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), brush);
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
}

// Extreme arguments draw or leave out the code but never fail.
TEST(BarcodePaint, ExtremeArgumentsNeverFail)
{
    QImage image = whiteImage(300, 200);
    QPainter painter(&image);
    const QString thousand(1000, u'8');
    for (int symbology : {0, 3, 4, 6, 7, 8, 9, 10, 11, 12, 14, 16, 19, 20, 255}) {
        // These modules lie on both sides of the range 1 to 49.
        for (const int module : {0, 50, -5})
            PaintBarcode(painter, QRect(10, 10, 1, 50), symbology, module, 0, true, true, "12");
        PaintBarcode(painter, QRect(150, 100, 1, 50), symbology, 2, 3600, true, true, "12");
        // This is the largest case: at 11 modules a character, a thousand characters at module 49
        // would run 539000 pixels, far beyond the image.
        PaintBarcode(painter, QRect(150, 100, 1, 50), symbology, 49, 45, true, true, thousand);
        PaintBarcode(painter, QRect(150, 100, 1, 50), symbology, 3, -7, true, true, QString());
    }
    painter.end();
    // Module 0 is raised to 1 and 3600 degrees are ten full turns, so both calls must give the
    // same pixels.
    EXPECT_EQ(paintOnWhite(QRect(10, 10, 1, 50), Ean13, 0, 3600, false, "12"),
              paintOnWhite(QRect(10, 10, 1, 50), Ean13, 1, 0, false, "12"));
    // The short number is padded to a full EAN 13 of 95 modules, and module 50 is lowered to 49.
    EXPECT_EQ(layOut(buildPattern(Ean13, "12", false), Ean13, QRect(), 50, 0, false).width, 95 * 49);
}

} // namespace

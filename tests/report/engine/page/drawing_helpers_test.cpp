/*
 * Checks the small helpers behind page drawing and the designer: palette, template fonts, zoom
 * steps, rounding, picture placement, the version text and cursors. Most tests run a table of
 * inputs and expected results through one function, with the rows chosen at midpoints, range ends
 * and fallbacks. Tests that touch the process-wide page setup hold a PageSetupGuard, so they leave
 * nothing behind for the next. The cursor test depends on order: it expects that no cursors have
 * been loaded in the process before it.
 */
#include "report/engine/page/Arithmetic.h"
#include "report/engine/page/DesignerCursors.h"
#include "report/engine/page/Palette.h"
#include "report/engine/page/Pictures.h"
#include "report/engine/page/TemplateFonts.h"
#include "report/engine/page/VersionText.h"
#include "report/engine/page/Zoom.h"
#include "tests/report/engine/page/PageSetupGuard.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace
{

TEST(Palette, IndexesAndColoursGoBothWays)
{
    // The round trip works only while all 16 colours differ, since a repeated colour could lead
    // back to just one of its indexes.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(ColorToIndex(PaletteColors[std::size_t(i)]), i);
    EXPECT_EQ(PaletteColors[8], qRgb(192, 192, 192));
    EXPECT_EQ(PaletteColors[13], qRgb(255, 0, 255));
    // A colour outside the palette falls back to index 0.
    EXPECT_EQ(ColorToIndex(qRgb(1, 2, 3)), 0);
    EXPECT_EQ(ColorToIndex(qRgba(255, 0, 0, 10)), 9) << "alpha is no part of a palette colour";
}

TEST(TemplateFonts, StyleBitsAndCharsetTable)
{
    plat::Font font;
    for (int bits : {0, 1, 2, 4, 8, 5, 15}) {
        // 0x30 lies outside the four style bits and has to be dropped: 5 | 0x30 is 0x35 and must
        // read back as 5. The font is reused from round to round, so each call must also clear the
        // bits set before it, as in the step from 4 to 8.
        SetFontStyleBits(font, bits | 0x30);
        EXPECT_EQ(FontStyleToBits(font), bits);
    }
    const int charsets[] = {0, 161, 162, 186, 238, 204, 2, 1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(IndexToCharset(i), charsets[i]);
        EXPECT_EQ(CharsetToIndex(charsets[i]), i);
    }
    // An index past the table gives charset 1 and an unknown charset gives index 7, which is the
    // entry of charset 1. Both directions thus share one fallback.
    EXPECT_EQ(IndexToCharset(8), 1);
    EXPECT_EQ(CharsetToIndex(77), 7);
}

// A name listed in ReportFonts is used as it stands with the charset passed in. A name missing
// there loses its script suffix, and the suffix decides the charset instead.
TEST(TemplateFonts, ApplyTemplateFontCutsASuffixOnlyFromAnUnknownName)
{
    struct Case {
        QStringList reportFonts;
        QString name;
        int size, colorIndex, styleBits, charset;
        QString expectedName;
        int expectedSize;
        QRgb expectedColor;
        int expectedCharset;
    };
    const QStringList plain{QStringLiteral("Arial"), QStringLiteral("Times New Roman")};
    const QStringList withCe = plain + QStringList{QStringLiteral("Arial CE")};
    // Only the last suffix is cut, so "Arial Greek CE" becomes "Arial Greek" with 238. A negative
    // size is in hundredths of an inch and is turned into points with the fraction dropped: -1000
    // gives 720, -139 gives 100.08 and so 100, -1 gives 0.72 and so 0. Colour indexes outside 0 to
    // 15 give black.
    const Case cases[] = {
        {plain, QStringLiteral("Arial CE"), 10, 4, 1, 0, QStringLiteral("Arial"), 10, qRgb(0, 0, 128), 238},
        {withCe, QStringLiteral("Arial CE"), 10, 4, 1, 0, QStringLiteral("Arial CE"), 10, qRgb(0, 0, 128), 0},
        {plain, QStringLiteral("Times New Roman CYR"), 12, 0, 0, 0, QStringLiteral("Times New Roman"), 12,
         0xff000000, 204},
        {plain, QStringLiteral("Arial Greek CE"), 12, 0, 0, 0, QStringLiteral("Arial Greek"), 12, 0xff000000,
         238},
        {plain, QStringLiteral("Arial Baltic"), 12, 0, 0, 0, QStringLiteral("Arial"), 12, 0xff000000, 186},
        {plain, QStringLiteral("Arial"), -1000, 9, 0, 1, QStringLiteral("Arial"), 720, qRgb(255, 0, 0), 1},
        {plain, QStringLiteral("Arial"), -139, 15, 0, 1, QStringLiteral("Arial"), 100, qRgb(255, 255, 255),
         1},
        {plain, QStringLiteral("Arial"), -1, 16, 0, 1, QStringLiteral("Arial"), 0, qRgb(0, 0, 0), 1},
        {plain, QStringLiteral("Arial"), 8, -3, 0, 1, QStringLiteral("Arial"), 8, qRgb(0, 0, 0), 1},
    };
    for (const Case &c : cases) {
        // Made anew for each case, so the font list set on the next line is undone before the
        // following case begins.
        PageSetupGuard guard;
        PageSetup().ReportFonts = c.reportFonts;
        plat::Font font;
        ApplyTemplateFont(font, c.name, c.size, c.colorIndex, c.styleBits, c.charset);
        EXPECT_EQ(font.name, c.expectedName) << c.name.toStdString();
        EXPECT_EQ(font.size, c.expectedSize) << c.size;
        EXPECT_EQ(font.color, c.expectedColor) << c.colorIndex;
        EXPECT_EQ(font.charset, c.expectedCharset) << c.name.toStdString();
        EXPECT_EQ(font.style, c.styleBits);
    }
}

TEST(TemplateFonts, SizeBelowOnePointIsDrawnAtOnePoint)
{
    PageSetupGuard guard;
    plat::Font font;
    // At 7200 pixels per inch one point is 100 pixels, which makes the lower limit measurable. A
    // size of -1 alone would come to 72 pixels; the height of 100 shows that one full point is
    // used, although the size still reads 0.
    font.pixelsPerInch = 7200;
    ApplyTemplateFont(font, QStringLiteral("Arial"), -1, 0, 0, 1);
    EXPECT_EQ(font.size, 0);
    EXPECT_EQ(font.height(), 100);
}

TEST(TemplateFonts, RomanFontsBecomeCourierNewOnGraphicDevices)
{
    struct Case {
        QString name;
        bool roman;
        int size; // after ReplaceRomanFont; the font's own 9 when not Roman
        float charWidth;
    };
    // The name must begin with "Roman " including the space, in this exact case. The number after
    // it gives the width as 100 / number, so 12 gives 8.33; when it is missing, unreadable or
    // zero, 10 is taken.
    const Case cases[] = {
        {QStringLiteral("Roman 12cpi"), true, 10, 100.0f / 12},
        {QStringLiteral("Roman 10cpi"), true, 11, 10.0f},
        {QStringLiteral("Roman 17cpi"), true, 8, 100.0f / 17},
        {QStringLiteral("Roman xxcpi"), true, 11, 10.0f}, // no number: 10
        {QStringLiteral("Roman 1"), true, 11, 100.0f},    // shorter than 8: what is there
        {QStringLiteral("Roman "), true, 11, 10.0f},
        {QStringLiteral("Roman 00cpi"), true, 11, 10.0f}, // no width of 100 / 0
        {QStringLiteral("Romantic"), false, 9, -1.0f},
        {QStringLiteral("roman 12cpi"), false, 9, -1.0f},
        {QStringLiteral("Arial"), false, 9, -1.0f},
    };
    for (const Case &c : cases) {
        plat::Font font;
        font.name = c.name;
        // Size 9 and charset 0 differ from what a replacement sets, so a font that should be left
        // alone shows any change.
        font.size = 9;
        font.charset = 0;
        // The questions come before ReplaceRomanFont, which renames the font to Courier New and so
        // removes the name they are answered from.
        EXPECT_EQ(IsRomanFont(font), c.roman) << c.name.toStdString();
        EXPECT_EQ(RomanFontSize(font), c.size) << c.name.toStdString();
        // The -1 is the caller's fallback and comes back unchanged for names that are not Roman.
        // Line height does not depend on the number in the name: it is 100 / 6 for all of them.
        EXPECT_FLOAT_EQ(RomanCharWidth(c.name, -1.0f), c.charWidth) << c.name.toStdString();
        EXPECT_FLOAT_EQ(RomanLineHeight(c.name, -1.0f), c.roman ? 16.666666f : -1.0f);
        ReplaceRomanFont(font);
        EXPECT_EQ(font.name, c.roman ? QStringLiteral("Courier New") : c.name);
        EXPECT_EQ(font.size, c.size);
        EXPECT_EQ(font.fixedPitch, c.roman);
        EXPECT_EQ(font.charset, c.roman ? 238 : 0);
    }
}

TEST(DesignerLists, FontSizesAndZoomNamesAreAppendedInOrder)
{
    // The entry already present must survive in front, so a caller wanting only the sizes has to
    // start with an empty list.
    QStringList sizes{QStringLiteral("kept")};
    GetFontSizes(sizes);
    EXPECT_EQ(sizes.join(u' '), QStringLiteral("kept 8 9 10 11 12 14 16 18 20 22 24 26 28 36 48 72"));
    // The position of a name here is the zoom index used in the Zoom test below: 83 % is entry 5
    // and 100 % is entry 6.
    QStringList zooms;
    GetZoomNames(zooms);
    EXPECT_EQ(zooms.join(u'|'),
              QStringLiteral("32 %|40 %|50 %|64 %|75 %|83 %|100 %|120 %|150 %|200 %|300 %"));
}

TEST(Zoom, PercentFindsTheNearestStepWithTheHigherOneAtTheMidpoint)
{
    // Midway between 32 and 40, 36 goes up to index 1, and 250 goes up to 300 %. 45 stays at 40 %
    // because the 32-bit 0.4 lies slightly above 0.4, which moves the midpoint just past 0.45.
    // Values beyond either end take the first or last step.
    const std::pair<int, int> cases[] = {{100, 6}, {45, 1},  {46, 2},    {240, 9}, {250, 10},
                                         {10, 0},  {36, 1},  {35, 0},    {91, 5},  {92, 6},
                                         {110, 6}, {111, 7}, {1000, 10}, {-50, 0}};
    // 110 % stays at 100 %: the 32-bit 1.2 lies a little above 1.2.
    for (const auto &[percent, index] : cases)
        EXPECT_EQ(ZoomIndexOfPercent(percent), index) << percent << " %";
    EXPECT_EQ(ZoomSteps[5], 0.83f);
}

TEST(Arithmetic, RoundingHalvesToEven)
{
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
    EXPECT_EQ(MulRound(2.5f, 1.0f), 2);
    EXPECT_EQ(MulRound(3.5f, 1.0f), 4);
    EXPECT_EQ(MulRound(-2.5f, 1.0f), -2);
    EXPECT_EQ(MulRound(40.0f, 6.0f), 240);
    EXPECT_EQ(DivRound(5.0f, 2.0f), 2);
    EXPECT_EQ(DivRound(7.0f, 2.0f), 4);
    // A divisor of zero or less is not divided by; the dividend itself is rounded. That is why 7.5
    // over -2 gives 8 and not -4.
    EXPECT_EQ(DivRound(7.0f, 0.0f), 7);
    EXPECT_EQ(DivRound(7.5f, -2.0f), 8);
    EXPECT_EQ(CompareInt(1, 2), -1);
    EXPECT_EQ(CompareInt(2, 2), 0);
    // The extremes rule out comparing by subtraction, which would overflow here.
    EXPECT_EQ(CompareInt(INT_MIN, INT_MAX), -1);
    EXPECT_EQ(CompareInt(INT_MAX, INT_MIN), 1);
}

TEST(Arithmetic, SnapToGridRoundsToTheNearestStep)
{
    struct Case {
        int value;
        double step;
        int snapped;
    };
    // The quotient is rounded with halves to even and multiplied back: 12 / 8 = 1.5 gives 2 steps,
    // 20 / 8 = 2.5 also gives 2, and 4 / 8 = 0.5 gives none. A step of zero or less leaves the
    // value alone.
    const Case cases[] = {{13, 8, 16},   {12, 8, 16},   {4, 8, 0}, {20, 8, 16}, {-12, 8, -16},
                          {10, 2.5, 10}, {11, 2.5, 10}, {7, 0, 7}, {7, -4, 7}};
    for (const Case &c : cases)
        EXPECT_EQ(SnapToGrid(c.value, c.step), c.snapped) << c.value << " / " << c.step;
}

TEST(Pictures, FitPictureRectPlacesThePicture)
{
    struct Case {
        QSize picture;
        TRect rect;
        bool stretch, keepAspect;
        float scaleX, scaleY;
        int align;
        TRect expected;
    };
    // Keeping the aspect takes the smaller of the two ratios: 100 x 200 into a square of 100
    // becomes 50 x 100, placed at 0, 25 or 50 by alignment. Alignment works only across; the
    // picture stays at the top even in a rectangle 400 high. Without stretching, the scaled size
    // counts and may pass the edge: 30 x 6 = 180 runs from 10 to 190.
    const Case cases[] = {
        {{200, 100}, {0, 0, 100, 100}, true, true, 1, 1, paLeft, {0, 0, 100, 50}},
        {{200, 100}, {0, 0, 100, 400}, true, true, 1, 1, paCentre, {0, 0, 100, 50}},
        {{100, 200}, {0, 0, 100, 100}, true, true, 1, 1, paCentre, {25, 0, 75, 100}},
        {{100, 200}, {0, 0, 100, 100}, true, true, 1, 1, paRight, {50, 0, 100, 100}},
        {{100, 200}, {0, 0, 100, 100}, true, true, 1, 1, paLeft, {0, 0, 50, 100}},
        {{100, 200}, {10, 10, 90, 90}, true, false, 1, 1, paLeft, {10, 10, 90, 90}}, // fills
        {{100, 200}, {10, 10, 10, 90}, true, true, 1, 1, paLeft, {10, 10, 10, 90}},  // no width
        {{30, 20}, {10, 10, 110, 110}, false, false, 6, 6, paLeft, {10, 10, 190, 130}},
        {{30, 20}, {10, 10, 110, 110}, false, false, 1, 1, paRight, {80, 10, 110, 30}},
        {{30, 20}, {-11, 0, 10, 100}, false, false, 1, 1, paCentre, {-15, 0, 15, 20}}, // -31 / 2 toward zero
        {{5, 5}, {0, 0, 100, 100}, false, false, 0.5f, 0.5f, paLeft, {0, 0, 2, 2}},    // 2.5 rounds to 2
    };
    for (const Case &c : cases) {
        QImage picture(c.picture, QImage::Format_RGB32);
        // The rectangle is both input and result, so a copy is passed and the case keeps its
        // original for the message.
        TRect rect = c.rect;
        FitPictureRect(rect, c.stretch, c.keepAspect, c.scaleX, c.scaleY, c.align, picture);
        EXPECT_EQ(rect, c.expected) << c.picture.width() << "x" << c.picture.height() << " into ("
                                    << c.rect.Left << ", " << c.rect.Top << ", " << c.rect.Right << ", "
                                    << c.rect.Bottom << ") gives (" << rect.Left << ", " << rect.Top << ", "
                                    << rect.Right << ", " << rect.Bottom << ")";
    }
}

TEST(VersionText, NamesTheEngineVersionAndDate)
{
    EXPECT_EQ(GetVersionText(), QStringLiteral("Verze 6.40.1 ze dne 04.02.2002"));
}

TEST(DesignerCursors, TwentyOneCursorsWithTheirHotSpotAtTheTip)
{
    // Cursors are loaded for the whole process, so this line holds only before the first
    // LoadDesignerCursors().
    EXPECT_EQ(DesignerCursor(1).shape(), Qt::ArrowCursor) << "nothing before loading";
    LoadDesignerCursors();
    const QStringList names = DesignerCursorNames();
    ASSERT_EQ(names.size(), 21);
    EXPECT_EQ(names.front(), QStringLiteral("CURSOR_INS"));
    // Names count from 0 but cursors from 1, so this name belongs to cursor 13.
    EXPECT_EQ(names[12], QStringLiteral("CURSOR_TEXT"));
    EXPECT_EQ(names.back(), QStringLiteral("CURSOR_DET"));
    QList<QImage> seen;
    for (int number = 1; number <= 21; ++number) {
        const QCursor cursor = DesignerCursor(number);
        // Must be fatal: a cursor of a standard shape has no pixmap, and the pixel checks below
        // would read from an empty image.
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << number;
        const QImage image = cursor.pixmap().toImage();
        EXPECT_EQ(image.size(), QSize(32, 32)) << number;
        EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255) << "the tip is drawn";
        EXPECT_EQ(qAlpha(image.pixel(31, 0)), 0) << "the rest of the top row is clear";
        EXPECT_FALSE(seen.contains(image)) << number << " looks like an earlier cursor";
        seen << image;
    }
    // Numbers on either side of 1 to 21 give the plain arrow even after loading.
    EXPECT_EQ(DesignerCursor(22).shape(), Qt::ArrowCursor);
    EXPECT_EQ(DesignerCursor(0).shape(), Qt::ArrowCursor);
}

} // namespace

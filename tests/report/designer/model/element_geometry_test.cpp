/*
 * Tables of cases for the arithmetic behind moving and resizing elements and converting between
 * units and pixels. The functions take plain values and return results without shared state, so
 * each row stands alone. DragStep covers steps made by a grip, MoveRect and SizeRect change a
 * rectangle by given distances inside a band, and the conversions fix how halves and extreme
 * values are rounded.
 */
#include "report/designer/model/ElementGeometry.h"

#include <climits>
#include <gtest/gtest.h>
#include <ostream>

// Used in the failure text below and by the test library, which would otherwise print the
// rectangle as raw bytes.
static std::ostream &operator<<(std::ostream &os, const TElementRect &r)
{
    return os << '(' << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height << ')';
}

// Grip 0 moves the body, 1 to 3 are the top corners and edge, 4 and 5 the sides, 6 to 8 the
// bottom. A side that is dragged stops 3 short of the opposite one: with right edge 150 and bottom
// 140, grip 1 stops at 147 and 137. Growing stops at the band: grip 7 at Y 50 in a band 100 high
// gives height 50, although 20 + 200 was asked for.
TEST(DragStep, AppliesEachGripsRuleAndItsLimits)
{
    const struct {
        int grip, dX, dY;
        TElementRect start;
        int bandWidth, bandHeight;
        TElementRect expected;
    } cases[] = {
        // The body moves freely past the far edges, never before 0.
        {0, 30, 20, {100, 10, 50, 20}, 726, 43, {130, 30, 50, 20}},
        {0, 900, 900, {100, 10, 50, 20}, 726, 43, {1000, 910, 50, 20}},
        {0, -200, -50, {100, 10, 50, 20}, 726, 43, {0, 0, 50, 20}},
        // The top-left grip past the bottom-right corner keeps 3 x 3 where the corner was.
        {1, 80, 60, {100, 100, 50, 40}, 726, 200, {147, 137, 3, 3}},
        {1, -10, -5, {100, 100, 50, 40}, 726, 200, {90, 95, 60, 45}},
        {2, 0, -150, {100, 100, 50, 40}, 726, 200, {100, 0, 50, 140}},
        {3, 20, 10, {100, 100, 50, 40}, 726, 200, {100, 110, 70, 30}},
        // The left grip past the band's left edge stops at 0 and shrinks the width.
        {4, -30, 0, {10, 50, 50, 20}, 726, 100, {0, 50, 60, 20}},
        {5, -100, 0, {10, 50, 50, 20}, 726, 100, {10, 50, 3, 20}},
        {6, 5, 30, {10, 50, 50, 20}, 726, 100, {15, 50, 45, 50}},
        {7, 0, 200, {10, 50, 50, 20}, 726, 100, {10, 50, 50, 50}},
        // The right grips stop at the band's right edge.
        {8, 500, 0, {650, 0, 20, 20}, 726, 43, {650, 0, 76, 20}},
        // Out of range values stay in range.
        {0,
         INT_MAX,
         INT_MAX,
         {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
         INT_MAX,
         INT_MAX,
         {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
        {8, INT_MAX, INT_MAX, {0, 0, INT_MAX, INT_MAX}, 726, 43, {0, 0, 726, 43}},
    };
    // The start is passed twice, as the current and as the pressed rectangle, because these cases
    // are the first step of a drag.
    for (const auto &c : cases)
        EXPECT_EQ(DragStep(c.grip, c.dX, c.dY, c.start, c.start, c.bandWidth, c.bandHeight), c.expected)
            << "grip " << c.grip << " from " << c.start;
}

TEST(DragStep, LeftAndTopGripsMeasureSizeFromThePress)
{
    // A second step: X has moved by 10 already; the width follows the press values.
    const TElementRect atPress{100, 100, 50, 40};
    const TElementRect now{110, 100, 40, 40};
    // X becomes 110 + 5 = 115, which is 15 past the press, so the width is 50 - 15 = 35. Taking
    // those 15 from the current width of 40 would give 25 and let the right edge drift.
    EXPECT_EQ(DragStep(4, 5, 0, now, atPress, 726, 200), (TElementRect{115, 100, 35, 40}));
}

// 102.5 rounds to 102 but 13.5 to 14, since halves go to the even number. Unlike a dragged body,
// MoveRect also stops at the far edges: 726 - 50 = 676 and 43 - 20 = 23.
TEST(MoveAndSize, RoundHalvesToEvenAndStayInTheBand)
{
    const TElementRect r{100, 10, 50, 20};
    EXPECT_EQ(MoveRect(r, 2.5f, 3.5f, 726, 43), (TElementRect{102, 14, 50, 20}));
    EXPECT_EQ(MoveRect(r, -500, -500, 726, 43), (TElementRect{0, 0, 50, 20}));
    EXPECT_EQ(MoveRect(r, 700, 100, 726, 43), (TElementRect{676, 23, 50, 20}));
    EXPECT_EQ(SizeRect(r, 0.5f, 1.5f, 726, 43), (TElementRect{100, 10, 50, 22}));
    EXPECT_EQ(SizeRect(r, -100, -100, 726, 43), (TElementRect{100, 10, 3, 3}));
    EXPECT_EQ(SizeRect(r, 1000, 1000, 726, 43), (TElementRect{100, 10, 626, 33}));
}

// The lower limit wins when both cannot be met. A width of 600 would need X at most 576 - 600 =
// -24, so X is 0; at X 700 no width is left, so it is 3. Both axes are held even when only one
// changes, and a place before 0 is mended before the size is.
TEST(MoveAndSize, KeepPlacesAtLeastZeroAndSizesAtLeastTheSmallestOffAndBeyondTheBand)
{
    // A band 576 wide and 43 high (the page head of a sheet with a left margin of 200).
    const int bandWidth = 576, bandHeight = 43;
    const struct {
        const char *what;
        bool size;
        float dA, dB;
        TElementRect start, expected;
    } cases[] = {
        {"wider than the band, right", false, 1, 0, {3, 0, 600, 20}, {0, 0, 600, 20}},
        {"wider than the band, left", false, -1, 0, {3, 0, 600, 20}, {0, 0, 600, 20}},
        {"wider than the band, down", false, 0, 1, {3, 0, 600, 20}, {0, 1, 600, 20}},
        {"wider than the band at 0, raster step", false, 8, 0, {0, 0, 600, 20}, {0, 0, 600, 20}},
        {"taller than the band, down", false, 0, 1, {10, 2, 50, 60}, {10, 0, 50, 60}},
        {"taller than the band, right", false, 1, 0, {10, 2, 50, 60}, {11, 0, 50, 60}},
        {"read with a place before 0, right", false, 1, 0, {-24, -5, 600, 60}, {0, 0, 600, 60}},
        {"beyond the band, left", false, -1, 0, {700, 50, 40, 20}, {536, 23, 40, 20}},
        {"beyond the band, wider", true, 1, 0, {700, 50, 40, 20}, {700, 50, 3, 3}},
        {"beyond the band, narrower", true, -1, 0, {700, 50, 40, 20}, {700, 50, 3, 3}},
        {"beyond the band, taller", true, 0, 1, {10, 50, 40, 20}, {10, 50, 40, 3}},
        {"beyond the band, lower", true, 0, -1, {10, 50, 40, 20}, {10, 50, 40, 3}},
        {"wider than the band, narrower", true, -1, 0, {3, 0, 600, 20}, {3, 0, 573, 20}},
        {"read with a place before 0, wider", true, 1, 1, {-24, -5, 100, 20}, {0, 0, 101, 21}},
    };
    for (const auto &c : cases) {
        const TElementRect r = c.size ? SizeRect(c.start, c.dA, c.dB, bandWidth, bandHeight)
                                      : MoveRect(c.start, c.dA, c.dB, bandWidth, bandHeight);
        EXPECT_EQ(r, c.expected) << c.what;
        // These checks repeat the limits apart from the table, so a wrong expected row cannot hide
        // a broken limit.
        EXPECT_GE(r.X, 0) << c.what;
        EXPECT_GE(r.Y, 0) << c.what;
        EXPECT_GE(r.Width, kMinElementSize) << c.what;
        EXPECT_GE(r.Height, kMinElementSize) << c.what;
    }
}

// 62.5 becomes 62, 0.5 becomes 0 and 1.5 becomes 2. Results beyond 16777215, the largest size Qt
// allows a widget, are held there in both directions, which also avoids overflow in the conversion
// to int.
TEST(ZoomConversion, RoundsHalvesToEvenAndClampsToWhatAWidgetHolds)
{
    const struct {
        double units;
        float zoom;
        int pixels;
    } cases[] = {{25, 0.32f, 8},
                 {125, 0.5f, 62},
                 {363, 0.83f, 301},
                 {50, 1.5f, 75},
                 {363, 3.0f, 1089},
                 {1, 0.5f, 0},
                 {3, 0.5f, 2},
                 {INT_MAX, 3.0f, (1 << 24) - 1},
                 {-double(INT_MAX), 3.0f, -((1 << 24) - 1)}};
    for (const auto &c : cases)
        EXPECT_EQ(ToPixels(c.units, c.zoom), c.pixels) << c.units << " x " << c.zoom;
    EXPECT_EQ(ToUnits(5, 2.0f), 2);
    EXPECT_EQ(ToUnits(7, 2.0f), 4);
    EXPECT_EQ(ToUnits(16, 2.0f), 8);
    // A step below 1 cannot serve as a grid, so even the positive 0.5 is replaced by 8.
    for (double step : {0.0, -8.0, 0.5})
        EXPECT_EQ(UsableGridStep(step), 8.0) << step;
    EXPECT_EQ(UsableGridStep(5.0), 5.0);
}

/*
 * Tests the list of laid-out lines by itself, with lines added by hand instead of measured from a
 * text. Heights go in as layout units, while FitLines and TotalHeight answer in 1/100 inch: they
 * start from 72 units, add the lines and divide by 72, dropping the remainder.
 */
#include "report/engine/rtf/TRadky.h"

#include <gtest/gtest.h>

namespace
{

TRadky linesOfHeights(std::initializer_list<int> heights)
{
    TRadky lines;
    for (int h : heights)
        lines.AddLine(100, h, 72, 1);
    return lines;
}

TEST(TRadky, FitLinesTakesLinesWhileTheRunningTotalFromOneUnitFits)
{
    // When no line is taken, last is first - 1 and used is still 1, from the 72 starting units
    // alone.
    struct Case {
        int first;
        int height;
        bool all;
        int last;
        int used;
    };
    // Three lines of 1200 layout units (1/6 inch); the total starts at 72.
    const Case cases[] = {
        {0, 40, false, 1, 34},                       // 72 + 2400 fits 2880, a third line does not
        {0, 51, true, 2, 51},                        // 72 + 3600 = 3672 fits 51 x 72
        {0, 50, false, 1, 34}, {0, 1, false, -1, 1}, // not even the first line
        {2, 18, true, 2, 17},  {1, 0, false, 0, 1},
        {3, 10, true, 2, 1}, // past the end: nothing to take, and all of it fitted
    };
    const TRadky lines = linesOfHeights({1200, 1200, 1200});
    for (const Case &c : cases) {
        // No case expects -99, so an output that FitLines leaves unset fails the test.
        int used = -99;
        int last = -99;
        EXPECT_EQ(lines.FitLines(c.first, c.height, used, last), c.all) << c.first << " in " << c.height;
        EXPECT_EQ(last, c.last) << c.first << " in " << c.height;
        EXPECT_EQ(used, c.used) << c.first << " in " << c.height;
    }
}

TEST(TRadky, TotalHeightIsZeroOnlyForTheSingleEmptyLine)
{
    EXPECT_EQ(linesOfHeights({1200, 1200, 1200}).TotalHeight(), 51);

    TRadky empty;
    empty.AddLine(0, 1000, 72, 1);
    EXPECT_EQ(empty.TotalHeight(), 0);

    TRadky blankLines; // two empty paragraphs still take their height
    blankLines.AddLine(0, 1000, 72, 1);
    blankLines.AddLine(0, 1000, 72, 1);
    EXPECT_EQ(blankLines.TotalHeight(), (72 + 2000) / 72);
}

TEST(TRadky, LineAccessSumsAndEditing)
{
    TRadky lines = linesOfHeights({100, 200, 300});
    EXPECT_EQ(lines.SumHeights(0, 2), 600);
    EXPECT_EQ(lines.SumHeights(1, 1), 200);
    // A range whose end lies before its start sums to 0.
    EXPECT_EQ(lines.SumHeights(2, 1), 0);

    lines.GetLine(2).Positions = {0, 10};
    EXPECT_EQ(&lines.GetLine(7), &lines.GetLine(0)) << "an index past the end gives line 0";
    lines.GrowHeight(1, 150);
    EXPECT_EQ(lines.GetLine(1).Height, 200);
    lines.GrowHeight(1, 250);
    EXPECT_EQ(lines.GetLine(1).Height, 250);

    TRadky copy;
    copy.Assign(lines);
    // Cutting the original after Assign shows that the copy owns its lines and their positions.
    lines.DeleteFrom(1);
    EXPECT_EQ(lines.Count(), 1);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.GetLine(2).Positions, (std::vector<std::int32_t>{0, 10}));
    EXPECT_EQ(copy.GetLine(1).Height, 250);
}

} // namespace

/*
 * Checks where the layout breaks lines and places characters, with expected numbers that can be
 * worked out by hand. Each case goes through the layout helper, or LayoutTextFit where the box
 * height matters, and the resulting lines are compared by count, width, offset, positions or
 * height. Box sizes are in 1/100 inch, 72 layout units each, so the usual box of 60 is 4320 units
 * and a character of width 10 takes 720. RTF measures come out at 4.8 units per twip: 720 twips
 * give 3456.
 */
#include "rtf_test_support.h"

#include <gtest/gtest.h>

namespace
{

using rtftest::layout;
using rtftest::LayoutCase;
using Positions = std::vector<std::int32_t>;

// Six characters of 720 fill the 4320 units of the box exactly, and the line starts 72 units in.
TEST(LayoutText, HelloWorldWrapsAfterTheBlank)
{
    const TRadky lines = layout({QStringLiteral("Hello world")});
    ASSERT_EQ(lines.Count(), 2);
    const TRadek &first = lines.GetLine(0);
    EXPECT_EQ(first.Count, 6) << "the blank belongs to the first line";
    EXPECT_EQ(first.Positions, (Positions{0, 720, 1440, 2160, 2880, 3600}));
    EXPECT_EQ(first.Width, 4320);
    EXPECT_EQ(first.XOffset, 72);
    EXPECT_TRUE(first.Wrapped);
    EXPECT_TRUE(first.FirstOfParagraph);
    const TRadek &second = lines.GetLine(1);
    EXPECT_EQ(second.Count, 6) << "world and the end mark";
    // Positions has an entry for the end mark as well, at 3600, but the mark adds nothing to the
    // width.
    EXPECT_EQ(second.Positions, (Positions{0, 720, 1440, 2160, 2880, 3600}));
    EXPECT_EQ(second.Width, 3600);
    EXPECT_EQ(second.XOffset, 72);
    EXPECT_FALSE(second.Wrapped);
    EXPECT_FALSE(second.FirstOfParagraph);
}

// Counts include line breaks and the end mark, widths do not. "abcdefghij" in a box of 40 gives 4
// + 4 characters, then "ij" and the end mark: count 3, width 2 x 720. Without Wrap the count and
// the width part ways: "Hello world" keeps 5 characters, yet its width of 4320 includes the sixth,
// which was dropped.
TEST(LayoutText, LineCountsAndWidths)
{
    struct Case {
        const char *what;
        LayoutCase layout;
        std::vector<int> counts;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"a word wider than the box ends its line after the character passing the edge",
         {QStringLiteral("abcdefghij"), 40},
         {4, 4, 3},
         {2880, 2880, 1440}},
        {"without Wrap the character passing the edge and all after it are dropped",
         {QStringLiteral("Hello world"), 60, false, false},
         {5},
         {4320}},
        {"without Wrap only the first paragraph is laid out",
         {QStringLiteral("ab\ncd"), 60, false, false},
         {3},
         {1440}},
        {"an empty text is one line of width 0 holding the end mark", {QString()}, {1}, {0}},
        {"line feeds end paragraphs; a carriage return counts but does not move",
         {QStringLiteral("ab\r\ncd")},
         {4, 3},
         {1440, 1440}},
        {"RTF counts the characters it renders, not its source",
         {QStringLiteral("{\\rtf1 a\\'e8\\par b}"), 60, true},
         {3, 2},
         {1440, 720}},
    };
    for (const Case &c : cases) {
        const TRadky lines = layout(c.layout);
        std::vector<int> counts;
        std::vector<int> widths;
        for (int i = 0; i < lines.Count(); ++i) {
            counts.push_back(lines.GetLine(i).Count);
            widths.push_back(lines.GetLine(i).Width);
            // Each counted character has exactly one position, which code that walks both together
            // relies on.
            EXPECT_EQ(int(lines.GetLine(i).Positions.size()), lines.GetLine(i).Count) << c.what;
        }
        EXPECT_EQ(counts, c.counts) << c.what;
        EXPECT_EQ(widths, c.widths) << c.what;
    }
    EXPECT_EQ(layout({QString()}).TotalHeight(), 0);
}

// Positions are relative to XOffset, and a tab's own entry is the stop it jumps to. With a fixed
// character width, the character after a tab moves x back onto the 720 grid: from 3456 to 4320,
// not 4176, and from 1728 to 2160. List text gets a negative start that cancels its indent, -960
// against 72 + 960, so it begins at 72 while the text after it starts again at 0.
TEST(LayoutText, TabsIndentsAndListText)
{
    struct Case {
        const char *what;
        LayoutCase layout;
        int xOffset;
        Positions positions; // of line 0
    };
    const Case cases[] = {
        {"a tab at x 0 goes to the default stop of 720 twips",
         {QStringLiteral("\tx"), 100},
         72,
         {3456, 3456, 4320}},
        {"a default tab of 0 counts as 720",
         {QStringLiteral("{\\rtf1\\deftab0\\tab x"), 100, true},
         72,
         {3456, 3456, 4320}},
        {"deftab sets the stops",
         {QStringLiteral("{\\rtf1\\deftab360\\tab x"), 100, true},
         72,
         {1728, 1728, 2160}},
        {"a tab stops at the left indent before the next default stop",
         {QStringLiteral("{\\rtf1\\li300\\fi-300\\tab x"), 100, true},
         72 + 1440 - 1440,
         {1440, 1440, 2160}},
        {"the left indent places the first character",
         {QStringLiteral("{\\rtf1\\li1440 x"), 200, true},
         6984,
         {0, 720}},
        {"list text hangs left of the list indent (0 taken as 200 twips)",
         {QStringLiteral("{\\rtf1\\pnindent0{\\pntext\\'b7\\tab}b"), 100, true},
         72 + 960,
         {-960, 3456, 0, 720}},
        {"list text with an indent of 400 twips",
         {QStringLiteral("{\\rtf1\\pnindent400{\\pntext\\'b7}b"), 100, true},
         72 + 1920,
         {-1920, 0, 720}},
    };
    for (const Case &c : cases) {
        const TRadky lines = layout(c.layout);
        EXPECT_EQ(lines.GetLine(0).XOffset, c.xOffset) << c.what;
        EXPECT_EQ(lines.GetLine(0).Positions, c.positions) << c.what;
    }
}

// Left and right alignment keep 72 units from the edge, centring does not. Indents narrow the
// space first: 150 and 300 twips are 720 and 1440 units, so "ab" is centred in what remains, (4320
// - 1440 - 2160) / 2 = 360, and moved right by 720 to 1080. The offset is read when the paragraph
// ends, which is why the RTF rows carry a \par inside their group.
TEST(LayoutText, AlignmentOffsets)
{
    struct Case {
        const char *what;
        LayoutCase layout;
        int xOffset;
    };
    // "ab" is 1440 wide in a box of 4320.
    const Case cases[] = {
        {"right", {QStringLiteral("ab"), 60, false, true, taRight}, 4320 - 1440 - 72},
        {"right by RTF", {QStringLiteral("{\\rtf1\\qr ab\\par}"), 60, true}, 4320 - 1440 - 72},
        {"right with a right indent",
         {QStringLiteral("{\\rtf1\\qr\\ri300 ab\\par}"), 60, true},
         4320 - 1440 - 1440 - 72},
        {"centre", {QStringLiteral("ab"), 60, false, true, taCentre}, (4320 - 1440) / 2},
        {"centre with indents",
         {QStringLiteral("{\\rtf1\\qc\\li150\\ri300 ab\\par}"), 60, true},
         (4320 - 1440 - 2160) / 2 + 720},
        {"left with first-line indent", {QStringLiteral("{\\rtf1\\li150\\fi150 ab\\par}"), 60, true}, 1512},
        {"justified", {QStringLiteral("ab"), 60, false, true, taJustified}, 72},
        {"a group's end restores the alignment before the paragraph ends",
         {QStringLiteral("{\\rtf1\\qr ab}"), 60, true},
         72},
    };
    for (const Case &c : cases)
        EXPECT_EQ(layout(c.layout).GetLine(0).XOffset, c.xOffset) << c.what;
}

// Wrapped lines are squeezed to end 72 units before the box's edge: 720 x 4248 / 4320 = 708 for
// the second character.
TEST(LayoutText, BlockStretchesWrappedLinesToTheBoxesOwnWidth)
{
    const Positions stretched{0, 708, 1416, 2124, 2832, 3540}; // x (4320 - 72) / 4320, truncated
    const Positions plain{0, 720, 1440, 2160, 2880, 3600};
    // The same positions are expected for both boxes. A factor taken from the right edge instead
    // of the width would differ at 500.
    for (int left : {0, 500}) {
        LayoutCase block{QStringLiteral("Hello world")};
        block.alignment = taJustified;
        block.left = left;
        const TRadky lines = layout(block);
        ASSERT_EQ(lines.Count(), 2);
        EXPECT_EQ(lines.GetLine(0).Positions, stretched) << "box at " << left;
        EXPECT_EQ(lines.GetLine(1).Positions, plain) << "a paragraph's last line is never justified";
    }
    const TRadky qj = layout({QStringLiteral("{\\rtf1\\qj Hello world}"), 60, true});
    EXPECT_EQ(qj.GetLine(0).Positions, plain) << "only the element's alignment justifies";
}

// The total height starts from 72 units before the first line, so four lines of 1440 give 5832 /
// 72 = 81.
TEST(LayoutText, LineHeightsAndFit)
{
    LayoutCase pitched{QStringLiteral("aa aa aa aa")};
    pitched.width = 30;
    pitched.lineHeight = 20; // 1440 layout units, taller than the font
    const TRadky lines = layout(pitched);
    ASSERT_EQ(lines.Count(), 4);
    for (int i = 0; i < lines.Count(); ++i)
        EXPECT_EQ(lines.GetLine(i).Height, 1440) << i;
    EXPECT_EQ(lines.TotalHeight(), (72 + 4 * 1440) / 72);

    rtftest::MeasuringCanvas measuring;
    TRadky fitted;
    // 41 x 72 = 2952 is exactly 72 + 2 x 1440, so this also pins that a total equal to the height
    // still fits.
    LayoutTextFit(measuring.canvas, TRect{0, 0, 30, 41}, pitched.text, fitted, rtftest::elementFont(),
                  {.Wrap = true, .LineHeight = 20, .CharWidth = 10, .Alignment = taLeft, .IsRtf = false});
    EXPECT_EQ(fitted.Count(), 2) << "72 + 2 x 1440 fits 41 x 72";
    // The same TRadky is used again, so the call must replace the two lines it holds and not add
    // to them.
    LayoutTextFit(measuring.canvas, TRect{0, 0, 30, 5}, pitched.text, fitted, rtftest::elementFont(),
                  {.Wrap = true, .LineHeight = 20, .CharWidth = 10, .Alignment = taLeft, .IsRtf = false});
    EXPECT_EQ(fitted.Count(), 1) << "the first line stays even when it does not fit";
}

// The reader's state is the pass's own: a text left unbalanced changes nothing
// for the next one.
TEST(LayoutText, AnUnbalancedTextDoesNotChangeTheNextOne)
{
    // The last 0 is the character width. With a fixed one, the positions would follow the pitch,
    // as in the tests above.
    const LayoutCase plain{QStringLiteral("Hello world"), 60, false, true, taLeft, 0};
    const TRadky before = layout(plain);
    // Run only for what it might leave behind, so its result is dropped. Both groups stay open,
    // and no closing brace undoes the bold, the size or the indents.
    layout({QStringLiteral("{\\rtf1\\b\\fs90\\li2000\\pnindent300{\\pntext"), 60, true, true, taLeft, 0});
    const TRadky after = layout(plain);
    ASSERT_EQ(after.Count(), before.Count());
    // An indent left over would move XOffset, a font size left over the heights.
    for (int i = 0; i < before.Count(); ++i) {
        EXPECT_EQ(after.GetLine(i).Positions, before.GetLine(i).Positions);
        EXPECT_EQ(after.GetLine(i).XOffset, before.GetLine(i).XOffset);
        EXPECT_EQ(after.GetLine(i).Height, before.GetLine(i).Height);
    }
}

} // namespace

/*
 * Draws laid-out texts onto a recording page and checks the text calls that come out: where each
 * run starts, how far each character advances and which font is in force. A text is laid out
 * first, then the same text goes to the drawing pass together with its lines, and runsOf turns the
 * recorded operations back into runs. Text, box width, character width and RTF flag must agree
 * between the two passes, because the drawing takes its characters from the text again. Layout
 * units are 72 to 1/100 inch, hence the divisions by 72.
 */
#include "report/engine/rtf/LineTexts.h"
#include "report/engine/rtf/RotatedText.h"
#include "report/engine/rtf/RtfDrawing.h"
#include "rtf_test_support.h"

#include <gtest/gtest.h>
#include <random>

namespace
{

// One recorded text call, with one advance per character and the font that was set when the call
// was made.
struct DrawnRun {
    QPoint at;
    QString text;
    std::vector<int> advances;
    plat::RecordedFont font;
};

// Walks the operations in order and carries the last font along, because a text operation does not
// name its own. A run drawn before any SetFont would get a default RecordedFont.
std::vector<DrawnRun> runsOf(const plat::Recording &recording)
{
    std::vector<DrawnRun> runs;
    plat::RecordedFont font;
    for (const plat::RecordedOp &op : recording.operations()) {
        if (op.kind == plat::OpKind::SetFont)
            font = recording.fonts()[op.ref];
        if (op.kind != plat::OpKind::Text)
            continue;
        DrawnRun run{QPoint(op.a, op.b), QString(), {}, font};
        // For a text operation ref is the index of its first character and c their number. The
        // advances lie in step with the characters, so one index reads both.
        for (int i = 0; i < op.c; ++i) {
            run.text.append(QChar(recording.characters()[op.ref + i]));
            run.advances.push_back(recording.advances()[op.ref + i]);
        }
        runs.push_back(run);
    }
    return runs;
}

// Every drawn character with its x, as the runs' starts and advances place them.
std::vector<std::pair<QChar, int>> placedCharacters(const plat::Recording &recording)
{
    std::vector<std::pair<QChar, int>> placed;
    for (const DrawnRun &run : runsOf(recording)) {
        int x = run.at.x();
        for (int i = 0; i < run.text.size(); ++i) {
            placed.emplace_back(run.text[i], x);
            // Each x builds on the advances before it, so one wrong advance shifts the rest of its
            // run. The next run starts from its own recorded point.
            x += run.advances[i];
        }
    }
    return placed;
}

TEST(DrawTextLines, RunsFollowTheLayoutAtTheDrawingScale)
{
    const TRadky lines = rtftest::layout({QStringLiteral("Hello world")});
    plat::Recording page(6000, 6000);
    TMirelCanvas canvas(page, 0, 100);
    const TRect box{100, 200, 460, 800};
    // The last line comes before the first one in the arguments: Count() - 1 and 0 draw both
    // lines.
    DrawTextLines(canvas, box, u"Hello world", lines.Count() - 1, 0, lines, 0, 10, 6, 6, 6, taLeft,
                  rtftest::elementFont(), false);
    const std::vector<DrawnRun> runs = runsOf(page);
    ASSERT_EQ(runs.size(), 2u) << "one text call per run, not per character";
    EXPECT_EQ(runs[0].text, QStringLiteral("Hello "));
    // The XOffset of 72 is scaled and one device unit is added: (72 x 6 + 72) / 72 = 7. The y is
    // the bottom of the line, not its top.
    EXPECT_EQ(runs[0].at, QPoint(100 + 7, 200 + lines.GetLine(0).Height * 6 / 72));
    EXPECT_EQ(runs[0].advances[0], 60);
    // The run's last advance is left out, as no character of the run follows it. The others are
    // 10/100 inch at scale 6.
    EXPECT_EQ(std::vector<int>(runs[0].advances.begin(), runs[0].advances.end() - 1),
              std::vector<int>(5, 60));
    EXPECT_EQ(runs[1].text, QStringLiteral("world"));
    EXPECT_EQ(runs[1].at, QPoint(100 + 7, 200 + int(lines.SumHeights(0, 1) * 6 / 72)));
    EXPECT_EQ(runs[1].font.height, 60 * 100 / 72) << "the element's 10 points at font scale 6";
}

TEST(DrawTextLines, DrawsOnlyTheChosenLines)
{
    // A box of 30 holds three characters of width 10, so each word takes a line of its own.
    const TRadky lines = rtftest::layout({QStringLiteral("aa bb cc"), 30});
    ASSERT_EQ(lines.Count(), 3);
    plat::Recording page(1000, 1000);
    TMirelCanvas canvas(page, 0, 100);
    DrawTextLines(canvas, TRect{0, 0, 30, 100}, u"aa bb cc", 1, 1, lines, 0, 10, 1, 1, 1, taLeft,
                  rtftest::elementFont(), false);
    const std::vector<DrawnRun> runs = runsOf(page);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, QStringLiteral("bb "));
    EXPECT_EQ(runs[0].at.y(), lines.GetLine(1).Height / 72) << "the first drawn line sits at the top";
}

TEST(DrawTextLines, RtfPropertiesSplitRunsAndSetTheFont)
{
    const QString rtf = QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}ab\\cf1\\b cd\\tab e}");
    const TRadky lines = rtftest::layout({rtf, 200, true});
    plat::Recording page(1000, 1000);
    TMirelCanvas canvas(page, 0, 100);
    DrawTextLines(canvas, TRect{0, 0, 200, 100}, rtf, 0, 0, lines, 0, 10, 1, 1, 1, taLeft,
                  rtftest::elementFont(), true);
    const std::vector<DrawnRun> runs = runsOf(page);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, QStringLiteral("ab"));
    EXPECT_EQ(runs[1].text, QStringLiteral("cde")) << "a tab is not drawn and does not end the run";
    EXPECT_EQ(runs[1].font.color, qRgb(255, 0, 0));
    EXPECT_EQ(runs[1].font.style, plat::fsBold);
    // The advance is the difference of two rounded places, 49 - 31 = 18, where a plain character
    // would advance by 10.
    EXPECT_EQ(runs[1].advances[1], (3456 + 72) / 72 - (2160 + 72) / 72) << "d's advance spans the tab";
}

TEST(DrawTextLines, LongRunsAreDrawnInPieces)
{
    const QString text(2500, u'x');
    const TRadky lines = rtftest::layout({text, 100000, false, true, taLeft, 1});
    plat::Recording page(1000, 1000);
    TMirelCanvas canvas(page, 0, 100);
    DrawTextLines(canvas, TRect{0, 0, 100000, 100}, text, 0, 0, lines, 0, 1, 1, 1, 1, taLeft,
                  rtftest::elementFont(), false);
    const std::vector<DrawnRun> runs = runsOf(page);
    // Pieces start 1024 characters apart. Two of them hold 2048, so 2500 characters need a third.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text.size() + runs[1].text.size() + runs[2].text.size(), 2500);
    EXPECT_EQ(runs[1].at.x(), runs[0].at.x() + 1024) << "one unit apart, as laid out";
}

TEST(DrawTextBox, ShowsTheFirstLineEvenInABoxLowerThanIt)
{
    plat::Recording page(1000, 1000);
    TMirelCanvas canvas(page, 0, 100);
    // The box is 60 wide but only 1 high. The width still wraps the text after "Hello ", and the
    // line is drawn although its height does not fit.
    DrawTextBox(canvas, TRect{10, 10, 70, 11}, u"Hello world", true, 0, 10, 1, 1, 1, taLeft,
                rtftest::elementFont(), false);
    const std::vector<DrawnRun> runs = runsOf(page);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, QStringLiteral("Hello "));
    EXPECT_EQ(runs[0].at.x(), 10 + (72 + 72) / 72);
}

TEST(DrawMemoBox, DrawsTheLinesThatFitAndTheNextOne)
{
    plat::Recording page(1000, 1000);
    TMirelCanvas canvas(page, 0, 100);
    // Lines of 20/100 inch: two fit in 45, the third is drawn cut, the fourth not.
    DrawMemoBox(canvas, TRect{0, 0, 30, 45}, u"aa bb cc dd", 20, 10, taLeft, rtftest::elementFont(), false);
    // The runs are joined, so the check does not depend on how the drawing splits a line. The
    // blank at each line's end is drawn too.
    QString drawn;
    for (const DrawnRun &run : runsOf(page))
        drawn += run.text;
    EXPECT_EQ(drawn, QStringLiteral("aa bb cc "));
}

TEST(DrawRotatedText, CutsCentresClipsAndTurns)
{
    plat::Recording page(1000, 1000);
    TMirelCanvas canvas(page, 0, 100);
    // The 300 characters are cut to 256, and 90 degrees reach the font as 900 tenths.
    DrawRotatedText(canvas, TRect{10, 10, 110, 60}, QString(300, u'x'), 90, 1, 1, 1, rtftest::elementFont());
    std::vector<DrawnRun> runs = runsOf(page);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text.size(), 256);
    EXPECT_EQ(runs[0].font.escapement, 900);
    const auto clip =
        std::find_if(page.operations().begin(), page.operations().end(),
                     [](const plat::RecordedOp &op) { return op.kind == plat::OpKind::SetClip; });
    ASSERT_NE(clip, page.operations().end());
    // The clip lies one unit inside the box on every side. Its operation holds two corners, not a
    // corner and a size.
    EXPECT_EQ(QRect(QPoint(clip->a, clip->b), QPoint(clip->c, clip->d)),
              QRect(QPoint(11, 11), QPoint(109, 59)));

    plat::Recording level(1000, 1000);
    TMirelCanvas flat(level, 0, 100);
    DrawRotatedText(flat, TRect{10, 10, 110, 60}, u"ab", 12.5, 1, 1, 1, rtftest::elementFont());
    runs = runsOf(level);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].font.escapement, 125) << "whole degrees, tenths in the font";
    plat::Recording straight(1000, 1000);
    TMirelCanvas upright(straight, 0, 100);
    DrawRotatedText(upright, TRect{10, 10, 110, 60}, u"ab", 0, 1, 1, 1, rtftest::elementFont());
    runs = runsOf(straight);
    ASSERT_EQ(runs.size(), 1u);
    const int width = runs[0].advances[0] + runs[0].advances[1];
    // At angle 0 the middle of the box is x (10 + 110) / 2 = 60 and y (10 + 60) / 2 = 35. The run
    // starts half its width left of that, while its y is the middle itself.
    EXPECT_EQ(runs[0].at, QPoint(60 - width / 2, 35)) << "centred on the box's middle";
}

// Texts made of words, blanks, tabs, line breaks and, as RTF, groups and
// property words, from a fixed seed.
QString generatedText(std::mt19937 &random, bool rtf)
{
    // The remainders are taken straight from mt19937, whose sequence the standard fixes. A library
    // distribution could give other texts on another platform.
    static const QString plainPieces[] = {QStringLiteral("a"),  QStringLiteral("slovo"),
                                          QStringLiteral(" "),  QStringLiteral("  "),
                                          QStringLiteral("\t"), QStringLiteral("\r\n"),
                                          QStringLiteral("\n"), QStringLiteral("\r"),
                                          QStringLiteral("čř"), QStringLiteral("dlouhéslovobezmezer")};
    static const QString rtfPieces[] = {
        QStringLiteral("{\\b "),    QStringLiteral("}"),       QStringLiteral("\\par "),
        QStringLiteral("\\tab "),   QStringLiteral("\\fs40 "), QStringLiteral("\\i0 "),
        QStringLiteral("\\li720 "), QStringLiteral("\\qc "),   QStringLiteral("\\'e8"),
        QStringLiteral("{\\*\\x "), QStringLiteral("\\pard "), QStringLiteral("\\~")};
    // The opening group gets no closing brace of its own, and the pieces open and close groups at
    // random, so unbalanced RTF is part of what is tested.
    QString text = rtf ? QStringLiteral("{\\rtf1 ") : QString();
    const int pieces = int(random() % 40);
    for (int i = 0; i < pieces; ++i) {
        // Plain text draws no number here, as the left side already decides. RTF mixes in the
        // plain pieces for about two choices in three.
        if (rtf && random() % 3 == 0)
            text += rtfPieces[random() % std::size(rtfPieces)];
        else
            text += plainPieces[random() % std::size(plainPieces)];
    }
    return text;
}

TEST(DrawTextLines, DrawsExactlyWhatTheLayoutCountedWhereItPlacedIt)
{
    std::mt19937 random(20261217);
    std::size_t drawnInAll = 0;
    for (int round = 0; round < 300; ++round) {
        const bool rtf = round % 2 == 1;
        // Initializers in braces run from left to right, so the numbers are drawn in a fixed
        // order. The periods 2, 5 and 3 share no factor: every 30 rounds bring all combinations of
        // RTF, Wrap and character width.
        rtftest::LayoutCase c{generatedText(random, rtf), 20 + int(random() % 120),  rtf, round % 5 != 0,
                              int(random() % 4),          round % 3 == 0 ? 0.0 : 7.0};
        const TRadky lines = rtftest::layout(c);
        plat::Recording page(2000, 2000);
        TMirelCanvas canvas(page, 0, 100);
        const TRect box{5, 7, 5 + c.width, 7000};
        // Count() is one past the last line's index. The drawing must stop at the lines there are.
        DrawTextLines(canvas, box, c.text, lines.Count(), 0, lines, 0, c.charWidth, 1, 1, 1, c.alignment,
                      rtftest::elementFont(), rtf);

        std::vector<std::pair<QChar, int>> expected;
        const LineTexts texts(lines, c.text, rtf);
        for (int i = 0; i < lines.Count(); ++i) {
            const TRadek &line = lines.GetLine(i);
            const QStringView characters = texts.Line(i);
            // k indexes the line's characters and its Positions alike. at() throws if a line has
            // more characters than positions, instead of reading past the end.
            for (int k = 0; k < characters.size(); ++k) {
                const QChar ch = characters[k];
                if (ch == u'\t' || ch == u'\r' || ch == u'\n')
                    continue;
                // The division truncates once for the whole sum. With XOffset 72 and position 720
                // it is 864 / 72 = 12, plus the box's 5 gives x 17.
                expected.emplace_back(ch, (line.XOffset + line.Positions.at(k) + 72) / 72 + box.Left);
            }
        }
        ASSERT_EQ(placedCharacters(page), expected)
            << (rtf ? "RTF " : "plain ") << c.text.toStdString() << " in " << c.width;
        drawnInAll += expected.size();
    }
    // Guards against a test that passes by comparing empty lists.
    EXPECT_GT(drawnInAll, 5000u) << "the texts are long enough to wrap";
}

TEST(LineTexts, CutsPlainAndRenderedText)
{
    const TRadky plain = rtftest::layout({QStringLiteral("Hello world")});
    const LineTexts plainLines(plain, u"Hello world", false);
    ASSERT_EQ(plainLines.Count(), 2);
    EXPECT_EQ(plainLines.Line(0), u"Hello ");
    EXPECT_EQ(plainLines.Line(1), u"world") << "the end mark is counted but is no character";
    // An index past the last line gives an empty text.
    EXPECT_TRUE(plainLines.Line(2).isEmpty());

    // The first blank after \b0 ends the control word, and only the second one is text. The lines
    // are cut from the rendered characters, where \'f6 is one.
    const QString rtf = QStringLiteral("{\\rtf1\\b Hello\\b0  w\\'f6rld}");
    const TRadky rich = rtftest::layout({rtf, 60, true});
    const LineTexts richLines(rich, rtf, true);
    ASSERT_EQ(richLines.Count(), 2);
    EXPECT_EQ(richLines.Line(0), u"Hello ");
    EXPECT_EQ(richLines.Line(1), u"wörld");
}

} // namespace

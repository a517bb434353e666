/*
 * Feeds RTF and plain strings to RtfReader and checks which characters come out and in which font.
 * The reader sets fonts on the canvas while it hands characters to the sink, so the sink looks at
 * the canvas at each call to pair the two. A null character closes a pass, even one cut short by
 * bad input. A canvas keeps its font, so each pass gets a new one. The last two tests check the
 * control word table, first directly and then by its effect on a pass.
 */
#include "report/engine/rtf/RtfControlWords.h"
#include "rtf_test_support.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace
{

// Collects what the reader hands to a pass, with the canvas font each character gets.
class Capture : public RtfSink
{
public:
    explicit Capture(plat::RecordingCanvas &canvas) : m_canvas(canvas) {}

    // Text and fonts grow together, so fonts[i] belongs to text[i]. The null is noted in ended but
    // not stored, and only for it is false returned, so this sink never stops a pass early.
    bool character(char16_t ch) override
    {
        if (ch == 0) {
            ended = true;
            return false;
        }
        text.append(QChar(ch));
        fonts.push_back(m_canvas.font());
        return true;
    }

    QString text;
    std::vector<plat::Font> fonts;
    bool ended = false;

private:
    plat::RecordingCanvas &m_canvas;
};

Capture read(rtftest::MeasuringCanvas &measuring, const QString &text, double fontScale = 1, bool rtf = true)
{
    RtfReader reader(measuring.canvas, rtftest::elementFont(), fontScale, taLeft);
    Capture capture(measuring.canvas);
    reader.read(text, rtf, capture);
    return capture;
}

TEST(RtfReader, WordClassesAndQuirks)
{
    struct Case {
        const char *what;
        QString rtf;
        QString drawn;
    };
    // In the \bin4 row the blank ends the word, the brace, backslash, brace and line feed go out
    // raw, and x is ordinary text again. In {\info\bin2 }}}x} the first two braces are the counted
    // bytes and the third closes \info; without the count in skipped groups the second would close
    // the document before x. In \b  x the first blank ends the word and the second is text.
    // \ldblquote and \rdblquote give one apostrophe each, and \~ gives a blank.
    const Case cases[] = {
        {"a hex escape is a Windows-1250 byte", QStringLiteral("{\\rtf1 \\'e8\\'C8}"), QStringLiteral("čČ")},
        {"a group starting with \\* and an unknown word draws nothing",
         QStringLiteral("{\\rtf1{\\*\\foo text}x}"), QStringLiteral("x")},
        {"\\* before a known word reads it", QStringLiteral("{\\rtf1{\\*\\par}x}"), QStringLiteral("\nx")},
        {"an unknown word is skipped and the text after it drawn", QStringLiteral("{\\rtf1\\foo text}"),
         QStringLiteral("text")},
        {"\\u is unknown: its fallback character prints", QStringLiteral("{\\rtf1\\u269?}"),
         QStringLiteral("?")},
        {"\\fnil is unknown, its text stays", QStringLiteral("{\\rtf1\\fnil x}"), QStringLiteral("x")},
        {"character words",
         QStringLiteral("{\\rtf1 a\\par\\row\\tab\\cell\\ldblquote\\rdblquote\\{\\}\\\\\\~b}"),
         QStringLiteral("a\n\n\t\t''{}\\ b")},
        {"a backslash before a line break is a paragraph end", QStringLiteral("{\\rtf1 a\\\nb\\\r\nc}"),
         QStringLiteral("a\nb\nc")},
        {"line breaks of the source are not text", QStringLiteral("{\\rtf1 a\r\nb}"), QStringLiteral("ab")},
        {"one blank after a word is consumed, no more", QStringLiteral("{\\rtf1\\b  x\\b0\ty}"),
         QStringLiteral(" x\ty")},
        {"destination words skip their group", QStringLiteral("{\\rtf1{\\info{\\title T}}{\\header H}x}"),
         QStringLiteral("x")},
        {"\\bin hands on raw bytes, braces and backslashes too", QStringLiteral("{\\rtf1\\bin4 {\\}\nx}"),
         QStringLiteral("{\\}\nx")},
        {"a negative \\bin count is 0", QStringLiteral("{\\rtf1\\bin-5 ab}"), QStringLiteral("ab")},
        {"a \\bin count never reads past the text", QStringLiteral("{\\rtf1\\bin99 ab"),
         QStringLiteral("ab")},
        {"\\bin acts inside a skipped group", QStringLiteral("{\\rtf1{\\info\\bin2 }}}x}"),
         QStringLiteral("x")},
        {"a colour table's separators are not text", QStringLiteral("{\\rtf1{\\colortbl;\\red9;}x}"),
         QStringLiteral("x")},
        {"font names are not text", QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}x}"), QStringLiteral("x")},
        {"a non-hex escape ends the pass", QStringLiteral("{\\rtf1 ab\\'zzcd}"), QStringLiteral("ab")},
        {"an unmatched closing brace ends the pass", QStringLiteral("a}b"), QStringLiteral("a")},
        {"the text ending after a backslash ends the pass", QStringLiteral("{\\rtf1 ab\\"),
         QStringLiteral("ab")},
        {"the text ending after a parameter's minus ends the pass", QStringLiteral("{\\rtf1 ab\\fs-"),
         QStringLiteral("ab")},
        {"a null character ends the text", QStringLiteral("{\\rtf1 ab") + QChar(0) + QStringLiteral("cd}"),
         QStringLiteral("ab")},
    };
    for (const Case &c : cases) {
        rtftest::MeasuringCanvas measuring;
        const Capture capture = read(measuring, c.rtf);
        EXPECT_EQ(capture.text, c.drawn) << c.what;
        EXPECT_TRUE(capture.ended) << c.what << ": what was read so far is finished";
    }
}

TEST(RtfReader, PlainTextHandsOnEveryCharacter)
{
    rtftest::MeasuringCanvas measuring;
    // Ten characters that the RTF path would partly swallow: a group, a control word with its
    // blank, a line break.
    const QString text = QStringLiteral("{\\b a}\r\n\tč");
    const Capture capture = read(measuring, text, 1, false);
    EXPECT_EQ(capture.text, text);
    EXPECT_TRUE(capture.ended);
}

TEST(RtfReader, FontSizeFollowsTheScale)
{
    struct Case {
        double scale;
        int points;
    };
    // \fs counts half points, so the size is 20 / 2 * scale: 720 at 72 and 5 at 0.5.
    for (const Case c : {Case{1, 10}, Case{72, 720}, Case{0.5, 5}, Case{1.5, 15}}) {
        rtftest::MeasuringCanvas measuring;
        const Capture capture = read(measuring, QStringLiteral("{\\rtf1\\fs20 x}"), c.scale);
        ASSERT_EQ(capture.fonts.size(), 1u);
        EXPECT_EQ(capture.fonts[0].size, c.points) << "scale " << c.scale;
    }
    struct Tiny {
        const char *rtf;
        double scale;
    };
    // These come to 0.5, -20 and 0.5 points, and each is raised to 1.
    for (const Tiny t :
         {Tiny{"{\\rtf1\\fs1 x}", 1}, Tiny{"{\\rtf1\\fs-40 x}", 1}, Tiny{"{\\rtf1\\fs20 x}", 0.05}}) {
        rtftest::MeasuringCanvas measuring;
        const Capture capture = read(measuring, QString::fromLatin1(t.rtf), t.scale);
        ASSERT_EQ(capture.fonts.size(), 1u);
        EXPECT_EQ(capture.fonts[0].size, 1) << t.rtf << ": a size of no points is drawn at one";
    }
    rtftest::MeasuringCanvas measuring;
    const Capture plain = read(measuring, QStringLiteral("x"), 72, false);
    EXPECT_EQ(plain.fonts.at(0).size, 720) << "the element's font at the measuring scale";
}

TEST(RtfReader, ColourTable)
{
    rtftest::MeasuringCanvas measuring;
    // The entry before the first semicolon is empty but counts: it is colour 0, which makes red
    // colour 1.
    const Capture capture = read(
        measuring, QStringLiteral("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 a\\cf5 b\\cf0 c\\cf1 "
                                  "d\\plain e\\cf1{\\b f}}"));
    ASSERT_EQ(capture.text, QStringLiteral("abcdef"));
    const QRgb red = qRgb(255, 0, 0);
    const QRgb black = qRgb(0, 0, 0);
    // b asks for colour 5, outside the table of two, and c for the empty entry 0; both turn black
    // instead of keeping the red set for a.
    const QRgb expected[] = {red, black, black, red, red, red};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(capture.fonts[i].color, expected[i]) << "character " << i;
    // \plain sets no font; the group keeps the colour and \b sets it.
}

TEST(RtfReader, GroupsResetTheFontButNotTheCanvas)
{
    rtftest::MeasuringCanvas measuring;
    // The inner brace drops the 20 points of \fs40 for the starting size of 12, and \b then puts a
    // bold 12-point font on the canvas. The closing brace sets no font, so y is drawn like x and
    // not in plain 20 points.
    const Capture capture = read(measuring, QStringLiteral("{\\rtf1\\fs40{\\b x}y}"));
    ASSERT_EQ(capture.fonts.size(), 2u);
    for (const plat::Font &font : capture.fonts) {
        EXPECT_EQ(font.style, plat::fsBold);
        EXPECT_EQ(font.size, 12);
    }
    EXPECT_EQ(capture.fonts[1].style, plat::fsBold) << "the closing brace leaves the canvas font";
}

TEST(RtfReader, FontTableForms)
{
    struct Case {
        const char *what;
        QString rtf;
        QString name;
        int charset;
    };
    // A name counts only in a group of its own: \rtf1 is level one, \fonttbl level two and {\f0
    // ...} level three. In the second row \f0 stands directly in \fonttbl, so Arial is not taken
    // and x gets DejaVu Sans, the name elementFont() carries. The unknown number \f7 gives the
    // same.
    const Case cases[] = {
        {"names at the third group level, with the family word skipping text only",
         QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\\f0 x}"),
         QStringLiteral("Arial"), 238},
        {"the engine's own export form leaves the font nameless",
         QStringLiteral("{\\rtf1{\\fonttbl\\f0\\fnil Arial;}\\f0 x}"), QStringLiteral("DejaVu Sans"), 0},
        {"several fonts", QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\\f1 x}"),
         QStringLiteral("Symbol"), 2},
        {"a font number not in the table", QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f7 x}"),
         QStringLiteral("DejaVu Sans"), 0},
    };
    for (const Case &c : cases) {
        rtftest::MeasuringCanvas measuring;
        const Capture capture = read(measuring, c.rtf);
        ASSERT_EQ(capture.text, QStringLiteral("x")) << c.what;
        EXPECT_EQ(capture.fonts[0].name, c.name) << c.what;
        EXPECT_EQ(capture.fonts[0].charset, c.charset) << c.what;
    }
}

TEST(RtfReader, GroupNestingIsBounded)
{
    // At the limit the x in the innermost group is still read; one brace more ends the pass before
    // it. No group is closed, so the null must also come with groups open.
    for (int depth : {RtfReader::kMaxGroups, RtfReader::kMaxGroups + 1}) {
        rtftest::MeasuringCanvas measuring;
        const Capture capture = read(measuring, QString(depth, u'{') + u'x');
        EXPECT_EQ(capture.text, depth <= RtfReader::kMaxGroups ? QStringLiteral("x") : QString()) << depth;
        EXPECT_TRUE(capture.ended);
    }
}

TEST(RtfReader, ParametersSaturate)
{
    rtftest::MeasuringCanvas measuring;
    // The long numbers exceed even 64 bits. If they wrapped, the colour could land on entry 1 and
    // make a red, and the size could turn negative and be drawn at one point. \red255 alone leaves
    // green and blue at 0.
    const Capture capture =
        read(measuring, QStringLiteral("{\\rtf1{\\colortbl;\\red255;}\\cf-99999999999999999999 a"
                                       "\\cf1\\fs99999999999999999999999999999999999 b}"));
    ASSERT_EQ(capture.text, QStringLiteral("ab"));
    EXPECT_EQ(capture.fonts[0].color, qRgb(0, 0, 0));
    EXPECT_EQ(capture.fonts[1].color, qRgb(255, 0, 0));
    EXPECT_GT(capture.fonts[1].size, 1000000 - 1);
}

TEST(RtfControlWords, TheTableHoldsExactlyTheHundredWords)
{
    const auto words = rtfControlWords();
    EXPECT_EQ(words.size(), 100u);
    std::set<std::string_view> names;
    // Taken by reference because the lookup is compared by address: it must return the table's own
    // entry.
    for (const RtfControlWord &word : words) {
        EXPECT_TRUE(names.insert(word.Name).second) << word.Name;
        EXPECT_EQ(findRtfControlWord(word.Name), &word) << word.Name;
    }
    // Near misses: B differs from b in case, pars is par with a letter more, fnil is fnill with
    // one less. As rtf is absent too, the \rtf1 that opens the samples is skipped like an unknown
    // word.
    for (const char *unknown : {"fnil", "u", "B", "pars", "", "rtf"})
        EXPECT_EQ(findRtfControlWord(unknown), nullptr) << unknown;
    EXPECT_EQ(findRtfControlWord("fnill")->Action, RtfAction::SkipGroup);
    EXPECT_EQ(findRtfControlWord("fs")->DefaultParameter, 12);
    EXPECT_EQ(findRtfControlWord("deftab")->DefaultParameter, 512);
    EXPECT_TRUE(findRtfControlWord("qc")->AlwaysDefault);
}

TEST(RtfControlWords, DefaultsApplyWithoutParameter)
{
    struct Case {
        const char *rtf;
        int style;
        int points;
    };
    const Case cases[] = {
        {"{\\rtf1\\b x}", plat::fsBold, 12}, {"{\\rtf1\\b0 x}", 0, 12},
        {"{\\rtf1\\b-1 x}", 0, 12},          {"{\\rtf1\\i\\ul x}", plat::fsItalic | plat::fsUnderline, 12},
        {"{\\rtf1\\ul\\ulnone x}", 0, 12},   {"{\\rtf1\\fs x}", 0, 6},
    };
    for (const Case &c : cases) {
        rtftest::MeasuringCanvas measuring;
        const Capture capture = read(measuring, QString::fromLatin1(c.rtf));
        ASSERT_EQ(capture.fonts.size(), 1u) << c.rtf;
        EXPECT_EQ(capture.fonts[0].style, c.style) << c.rtf;
        EXPECT_EQ(capture.fonts[0].size, c.points) << c.rtf;
    }
}

} // namespace

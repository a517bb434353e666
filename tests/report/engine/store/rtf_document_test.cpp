// The page store as an RTF document: twips, the header for the page setup, the font
// and colour tables, every element kind's frame, and golden bytes of a small
// two-page store worked out by hand.

#include "report/engine/page/PageSetup.h"
#include "report/engine/store/RtfDocument.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/store/StoreTestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace
{

using E = TSiReportElement;

// Hand-built stores are written as RTF and compared with expected bytes, from the conversion of
// single lengths up to a whole two-page document. rtfOf gives the complete document and pagesOf
// only the groups of its pages. Lengths are hundredths of an inch in the store and twips in the
// document, 1440 to the inch. Positions are counted from the paper's edge and so include the
// margins, which is why tests that state positions hold a PageSetupGuard.
QByteArray rtfOf(const TSestVystup &store)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(store.SaveRtf(buffer));
    return buffer.data();
}

// What the document holds between its header line and its end.
QByteArray pagesOf(const TSestVystup &store)
{
    const QByteArray all = rtfOf(store);
    // The header ends at the first CR LF. Laid-out lines bring further ones, so only the first
    // marks the start of the pages. The - 1 below drops the brace that closes the document.
    const qsizetype body = all.indexOf("\r\n") + 2;
    return all.mid(body, all.size() - body - 1);
}

// A hundredth of an inch is 14.4 twips. 1169 gives 16833.6 and becomes 16833, so nothing is
// rounded up; -3 gives -43.2 and becomes -43, where rounding down would give -44.
TEST(Rtf, TwipsTruncateTowardZero)
{
    const std::pair<int, int> cases[] = {{0, 0},       {1, 14},       {3, 43},   {50, 720}, {70, 1008},
                                         {826, 11894}, {1169, 16833}, {-1, -14}, {-3, -43}};
    for (const auto &[hundredths, twips] : cases)
        EXPECT_EQ(Twips(hundredths), twips) << hundredths;
}

TEST(Rtf, TheHeaderGivesThePaperAndMarginsOfThePageSetup)
{
    PageSetupGuard guard;
    struct Case {
        int width, height, orientation, left, right, top, bottom;
        const char *expected;
    };
    const Case cases[] = {
        {826, 1169, 0, 50, 50, 70, 70,
         "\\viewkind1\\paperw11894\\paperh16833\\margl720\\margr720\\margt1008\\margb1008\\headery0\\footery0"
         "\r\n"},
        {826, 1169, 1, 20, 30, 40, 1, // landscape swaps the paper's sides
         "\\viewkind1\\paperw16833\\paperh11894\\margl288\\margr432\\margt576\\margb14\\headery0\\footery0\r"
         "\n"},
    };
    for (const Case &c : cases) {
        TPageSetup &setup = PageSetup();
        setup.PageWidth = c.width;
        setup.PageHeight = c.height;
        setup.PageOrientation = c.orientation;
        setup.MarginLeft = c.left;
        setup.MarginRight = c.right;
        setup.MarginTop = c.top;
        setup.MarginBottom = c.bottom;
        StoreBuilder b;
        b.text(0, 0, QStringLiteral("x"));
        const QByteArray rtf = rtfOf(b.store);
        EXPECT_TRUE(
            rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deftab720{\\fonttbl\\f0\\fnil DejaVu Sans;}"
                           "{\\colortbl\\red0\\green0\\blue0;}{\\info{\\doccomm dunra}}"))
            << rtf.toStdString();
        // Compares only as many bytes as the case lists, since the pages follow. In the landscape
        // case the margins are not swapped with the paper's sides: left 20 is still 288 twips.
        EXPECT_EQ(rtf.mid(rtf.indexOf("\\viewkind1"), qsizetype(strlen(c.expected))), QByteArray(c.expected));
        // The element has no laid-out lines, which would each begin with a CR LF, so the header's
        // is the only one.
        EXPECT_EQ(rtf.count("\r\n"), 1);
    }
}

TEST(Rtf, TablesAreSortedWithoutCaseAndHoldEveryEntryOnce)
{
    StoreBuilder b;
    const char *const names[] = {"times New Roman", "Arial",           "ARIAL",   "Roman 12cpi",
                                 "arial",           "Times new roman", "_Symbol", "A{b}"};
    QRgb colour = qRgb(255, 0, 0);
    for (const char *name : names) {
        b.text(0, 0, QStringLiteral("x")).Font.name = QString::fromLatin1(name);
        b.elements.back()->Font.color = colour;
        // Red and dark blue take turns, so each belongs to four of the eight names and still has
        // to appear once in the table.
        colour = colour == qRgb(255, 0, 0) ? qRgb(0, 0, 128) : qRgb(255, 0, 0);
    }
    // Lines, shapes, pictures, barcodes and paint boxes as template lines give them:
    // no font of their own, so the default Arial in black, and for lines and shapes
    // the pen and brush colours.
    const char *const graphics[] = {"T,7,0,0,0,100,0,,1,12,0,2,15,0", "T,8,0,0,0,100,50,,1,0,0,0,8,0",
                                    "T,11,0,0,0,10,10,,1,0,0,0,15,0,\"a.png\"",
                                    "T,12,0,0,0,100,50,,1,0,0,0,15,0,\"123\"",
                                    "T,13,0,0,0,10,10,,1,9,0,0,15,1"};
    StoreBuilder g;
    for (const char *line : graphics) {
        TSiReportElement &e = g.element(0, 0, 0, 0, 0);
        e.LoadFromLine(QString::fromLatin1(line));
        g.place(e);
    }

    QStringList fonts, colors;
    // The eight names leave five entries. Arial, ARIAL and arial count as one, and the spelling
    // added last is met first, so arial stays.
    b.store.CollectFontsAndColors(fonts, colors);
    // Entries compare as written, ASCII letters folded to lower case: "_" (0x5F) and
    // "\\" (0x5C) sort before the letters; the spelling met first stays, in drawing
    // order, where of texts alike the latest added comes first.
    EXPECT_EQ(fonts, (QStringList{"\\fnil _Symbol;", "\\fnil A\\{b\\};", "\\fnil arial;",
                                  "\\fnil Roman 12cpi;", "\\fnil Times new roman;"}));
    // Colours are sorted by their text as well, so the entry with \red0 precedes the one with
    // \red255 although red was added first.
    EXPECT_EQ(colors, (QStringList{"\\red0\\green0\\blue128;", "\\red255\\green0\\blue0;"}));
    // The lookup ignores case, too. An entry that is not in the list gives 0, the same as the
    // first entry, so 0 does not tell whether it was found.
    EXPECT_EQ(RtfEntryIndex(fonts, QStringLiteral("\\fnil aRiAl;")), 2);
    EXPECT_EQ(RtfEntryIndex(fonts, QStringLiteral("\\fnil Courier;")), 0);

    // The lists still hold the entries of the first store. None may be left afterwards, so the
    // call has to empty them before it collects.
    g.store.CollectFontsAndColors(fonts, colors);
    EXPECT_EQ(fonts, (QStringList{"\\fnil Arial;"}));
    EXPECT_EQ(colors, (QStringList{"\\red0\\green0\\blue0;", "\\red0\\green0\\blue255;",
                                   "\\red192\\green192\\blue192;", "\\red255\\green255\\blue255;"}));
}

// Each case is a page of one element; the expected text is what the page holds
// between its "{" and its closing "\par}". A4 defaults: margins 50 left, 70 top.
TEST(Rtf, EveryKindWritesItsFrame)
{
    PageSetupGuard guard;
    struct Case {
        const char *name;
        std::function<void(StoreBuilder &)> build;
        const char *expected;
    };
    const Case cases[] = {
        {"framed text, right aligned, underlined and struck out",
         [](StoreBuilder &b) {
             // posx is (50 + 50) * 14.4 = 1440 and posy (120 + 70) * 14.4 = 2736, element plus
             // margin. The height of 20 is 288 twips, and in RTF the minus sign makes a frame
             // exactly that high.
             E &e = b.text(50, 120, QStringLiteral("a\\b"), 0, 300, 20);
             e.Alignment = 1;
             e.Font.style = plat::fsUnderline | plat::fsStrikeOut;
             e.Options = 1 | 4 | 8; // left, right, bottom: written top, left, bottom, right
         },
         "\\par\\pard\\brdrl\\brdrs\\brdrw20 \\brdrb\\brdrs\\brdrw20 \\brdrr\\brdrs\\brdrw20 "
         "\\pvpg\\phpg\\absw4320\\absh-288\\posy2736\\posx1440\\f0\\cf0\\fs24 \\ul\\strike\\qr a\\\\b "
         "\\strike0\\ul0"},
        {"printer-resident font keeps its name, takes the size of its stand-in",
         [](StoreBuilder &b) {
             b.text(0, 0, QStringLiteral("x"), 0, 100, 10).Font.name = QStringLiteral("Roman 10cpi");
         },
         "\\par\\pard\\pvpg\\phpg\\absw1440\\absh-144\\posy1008\\posx720\\f0\\cf0\\fs22 \\ql x "},
        {"the second of two lines alone stands at the element's top",
         [](StoreBuilder &b) {
             TVystPrvek &o = b.place(b.element(E::kText, 10, 100, 200, 20), QStringLiteral("one two"));
             TRadky lines;
             lines.AddLine(0, 1500, 0, 4);
             lines.AddLine(0, 1440, 0, 3);
             o.SetLines(lines);
             // Starting at the second line skips the first together with its height of 1500, so
             // posy is (100 + 70) * 14.4 = 2448. 1440 layout units are 20 hundredths of an inch,
             // hence the height of 288 twips.
             o.FirstLine = 1;
         },
         "\r\n\\par\\pard\\pvpg\\phpg\\absw2880\\absh-288\\posy2448\\posx864\\f0\\cf0\\fs20 \\ql two "},
        {"three lines: tops from the running sum, blanks and line ends become blanks",
         [](StoreBuilder &b) {
             TVystPrvek &o = b.place(b.element(E::kText, 0, 0, 100, 60), QStringLiteral("a  b\r\nc\td"));
             // 108 layout units are 1.5 hundredths. Each height is cut to 1, or 14 twips, but the
             // tops come from the sums 0, 1.5 and 3, cut to 0, 1 and 3. With the margin that is
             // 70, 71 and 73, so posy is 1008, 1022 and 1051.
             TRadky lines;
             // 108 + 108 layout units make 3 hundredths above the third line, not 1 + 1.
             lines.AddLine(0, 108, 0, 3); // "a  "
             lines.AddLine(0, 108, 0, 3); // "b\r\n"
             lines.AddLine(0, 108, 0, 3); // "c\td"
             o.SetLines(lines);
         },
         "\r\n\\par\\pard\\pvpg\\phpg\\absw1440\\absh-14\\posy1008\\posx720\\f0\\cf0\\fs20 \\ql a   "
         "\r\n\\par\\pard\\pvpg\\phpg\\absw1440\\absh-14\\posy1022\\posx720\\f0\\cf0\\fs20 \\ql b   "
         "\r\n\\par\\pard\\pvpg\\phpg\\absw1440\\absh-14\\posy1051\\posx720\\f0\\cf0\\fs20 \\ql c d "},
        {"laid-out rich text writes nothing",
         [](StoreBuilder &b) {
             E &e = b.element(E::kText, 0, 0, 100, 20);
             e.SetRtf(true);
             TRadky lines;
             lines.AddLine(0, 1440, 0, 4);
             b.place(e, QStringLiteral("{\\rtf1 Ahoj}")).SetLines(lines);
         },
         ""},
        {"rich text without lines writes the characters it shows",
         [](StoreBuilder &b) {
             // Unlike the case above there are no laid-out lines, so the plain characters are
             // written. The bold is lost, and \'ec comes out as the single byte EC, the ě of code
             // page 1250.
             E &e = b.element(E::kText, 0, 0, 100, 20);
             e.SetRtf(true);
             b.place(e, QStringLiteral("{\\rtf1\\ansi {\\b Ahoj} sv\\'ect}"));
         },
         "\\par\\pard\\pvpg\\phpg\\absw1440\\absh-288\\posy1008\\posx720\\f0\\cf0\\fs20 \\ql Ahoj sv\xECt "},
        {"dotted line on top and right, three units wide, in red",
         [](StoreBuilder &b) {
             // A unit of pen width is 12 twips, so 3 gives \brdrw36. The number after \brdrcf is
             // the colour's place in the sorted table, where red is entry 0 here.
             E &e = b.element(E::kLine, 0, 200, 400, 10);
             e.PenStyle = 2;
             e.PenWidth = 3;
             e.PenColor = qRgb(255, 0, 0);
             e.Options = 2 | 4 | 16; // top, right; the diagonal is not written
             b.place(e);
         },
         "\\par\\pard\\brdrt\\brdrs\\brdrdot\\brdrw36\\brdrcf0 \\brdrr\\brdrs\\brdrdot\\brdrw36\\brdrcf0 "
         "\\pvpg\\phpg\\absw5760\\absh-144\\posy3888\\posx720"},
        {"an ellipse is a rectangle; no pen, no sides",
         [](StoreBuilder &b) {
             // The fill is written as \cbpat with the brush colour's place in the table: black is
             // 0, so blue is 1.
             E &e = b.element(E::kEllipse, 10, 10, 100, 50);
             e.PenWidth = 0;
             e.BrushColor = qRgb(0, 0, 255);
             b.place(e);
         },
         "\\par\\pard\\pvpg\\phpg\\absw1440\\absh-720\\posy1152\\posx864\\cbpat1"},
        {"pictures, barcodes and paint boxes write nothing",
         [](StoreBuilder &b) {
             b.place(b.element(E::kPicture, 0, 0, 10, 10)).SetPicture(QImage(2, 2, QImage::Format_RGB32));
             b.place(b.element(E::kBarcode, 0, 0, 100, 50), QStringLiteral("123"));
             b.place(b.element(E::kPaintBox, 0, 0, 10, 10));
             // A field value that holds a picture is treated like a picture element and writes
             // nothing.
             TVystPrvek &field = b.place(b.element(E::kFieldValue, 0, 0, 10, 10));
             field.SetPicture(QImage(2, 2, QImage::Format_RGB32));
         },
         ""},
    };
    for (const Case &c : cases) {
        StoreBuilder b;
        c.build(b);
        const QByteArray written = pagesOf(b.store);
        EXPECT_EQ(written, "{" + QByteArray(c.expected) + "\\par}") << c.name << "\n"
                                                                    << written.toStdString();
    }
}

// Two pages worked out by hand from the rules: a framed bold centred text with a
// backslash, braces and Czech letters over a dashed line, then a rectangle and a
// two-line italic text.
TEST(Rtf, ASmallStoreMatchesItsGoldenBytes)
{
    PageSetupGuard guard;
    StoreBuilder b;
    // The backslash and the braces have to come out escaped, and the Czech letters as single bytes
    // of code page 1250: Ž is 8E and ť is 9D.
    E &text = b.text(50, 120, QStringLiteral("C:\\data {x} Žluť"), 0, 300, 20);
    text.Font.name = QStringLiteral("Arial");
    text.Font.size = 10;
    text.Font.style = plat::fsBold;
    text.Alignment = 2;
    text.Options = 2 | 1;
    E &line = b.element(E::kLine, 0, 200, 400, 10);
    line.PenColor = qRgb(255, 0, 0);
    line.PenStyle = 1;
    line.Options = 8;
    b.place(line);

    // No options are set, and still all four sides are written, unlike a line, which gets only the
    // sides its options name.
    E &box = b.element(E::kRectangle, 10, 10, 100, 50);
    box.PenWidth = 2;
    box.BrushColor = qRgb(192, 192, 192);
    b.place(box, {}, 1);
    E &lines = b.element(E::kText, 0, 300, 200, 41);
    lines.Font.name = QStringLiteral("times new roman");
    lines.Font.size = 12;
    lines.Font.style = plat::fsItalic;
    lines.Font.color = qRgb(0, 0, 128);
    lines.SetMultiline(true);
    // The first line's 8 characters include the CR and LF, which come out as blanks. Both heights,
    // 1440 and 1500, are cut to 20 hundredths, so the lines stand at 370 and 390 from the paper's
    // top: 5328 and 5616 twips.
    TRadky laid;
    laid.AddLine(0, 1440, 0, 8);
    laid.AddLine(0, 1500, 0, 2);
    b.place(lines, QStringLiteral("ab  cd\r\nef"), 1).SetLines(laid);

    // The line precedes the text although it was added later, because entries follow the drawing
    // order. Colour numbers point into the sorted table: red is 3, the grey fill 2 and dark blue
    // 1. A page with another after it ends in \par\pard\page}, the last one in \par}, and one more
    // brace closes the document.
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deftab720"
        "{\\fonttbl\\f0\\fnil Arial;\\f1\\fnil times new roman;}"
        "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red192\\green192\\blue192;"
        "\\red255\\green0\\blue0;\\red255\\green255\\blue255;}"
        "{\\info{\\doccomm dunra}}"
        "\\viewkind1\\paperw11894\\paperh16833\\margl720\\margr720\\margt1008\\margb1008\\headery0\\footery0"
        "\r\n"
        "{"
        "\\par\\pard\\brdrb\\brdrs\\brdrdash\\brdrw12\\brdrcf3 "
        "\\pvpg\\phpg\\absw5760\\absh-144\\posy3888\\posx720"
        "\\par\\pard\\brdrt\\brdrs\\brdrw20 \\brdrl\\brdrs\\brdrw20 "
        "\\pvpg\\phpg\\absw4320\\absh-288\\posy2736\\posx1440"
        "\\f0\\cf0\\fs20 \\b\\qc C:\\\\data \\{x\\} \x8Elu\x9D \\b0"
        "\\par\\pard\\page}"
        "{"
        "\\par\\pard\\brdrt\\brdrs\\brdrw24\\brdrcf0 \\brdrl\\brdrs\\brdrw24\\brdrcf0 "
        "\\brdrb\\brdrs\\brdrw24\\brdrcf0 "
        "\\brdrr\\brdrs\\brdrw24\\brdrcf0 \\pvpg\\phpg\\absw1440\\absh-720\\posy1152\\posx864\\cbpat2"
        "\r\n\\par\\pard\\pvpg\\phpg\\absw2880\\absh-288\\posy5328\\posx720\\f1\\cf1\\fs24 \\i\\ql ab  cd   "
        "\\i0"
        "\r\n\\par\\pard\\pvpg\\phpg\\absw2880\\absh-288\\posy5616\\posx720\\f1\\cf1\\fs24 \\i\\ql ef \\i0"
        "\\par}"
        "}";
    const QByteArray written = rtfOf(b.store);
    EXPECT_EQ(written, expected) << written.toStdString();
}

TEST(Rtf, NothingIsWrittenWithoutPagesAndAFailedWriteLeavesNoFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    StoreBuilder empty;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // An empty store is refused before the first byte, so not even a header reaches the buffer.
    EXPECT_FALSE(empty.store.SaveRtf(buffer));
    EXPECT_EQ(buffer.size(), 0);

    // An existing file stays as it was when there is nothing to write.
    const QString kept = folder.filePath(QStringLiteral("kept.rtf"));
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Opening the file for writing would already cut it to nothing, so the empty store has to be
    // noticed before that.
    EXPECT_FALSE(empty.store.SaveRtfFile(kept));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));

    StoreBuilder b;
    b.text(0, 0, QStringLiteral("x"));
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    // This store has a page, so the failure comes from the device, which refuses writes. SaveRtf
    // has to pass that on.
    EXPECT_FALSE(b.store.SaveRtf(readOnly));
    // The folder chybi does not exist, so the file cannot be opened, and the save must not create
    // it.
    EXPECT_FALSE(b.store.SaveRtfFile(folder.filePath(QStringLiteral("chybi/x.rtf"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("chybi/x.rtf"))));
    EXPECT_FALSE(b.store.SaveRtfFile(folder.path())); // a folder is no file

    EXPECT_TRUE(b.store.SaveRtfFile(kept));
    QFile written(kept);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The path held the old text until now. Equal bytes show that it was replaced whole, and that
    // saving to a file gives the same document as saving to a device.
    EXPECT_EQ(written.readAll(), rtfOf(b.store));
}

} // namespace

// The page store written as text: which elements are typed and how their lines
// land in the grid, pages and copies in the stream, cancelling, the export
// language, and files.

#include "platform/text/cp1250.h"
#include "report/engine/store/LetterTable.h"
#include "report/engine/store/TSestVystup.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/store/StoreTestSupport.h"
#include "tests/support/CancelAfter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using E = TSiReportElement;

// The lines of written text without their CR LF; every line must end in CR LF.
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    // Each search starts behind the previous CR LF, so blank lines are kept as empty entries. For
    // "a\r\n\r\n" the result is "a" and "", and start ends at 5, the size. Empty input gives no
    // lines and passes the check as well.
    for (qsizetype end; (end = bytes.indexOf("\r\n", start)) >= 0; start = end + 2)
        lines.append(bytes.mid(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "a line without CR LF at the end";
    return lines;
}

// A builder whose store is written as text into memory. Each test makes its own, places elements
// with roman() or place(), calls write() and then reads written, which holds the result of the
// latest call only.
struct TextStore : StoreBuilder {
    PageSetupGuard setup; // A4 portrait: 70 rows of a sixth of an inch

    // A text element in "Roman 10cpi" (one column per 1/10 inch).
    TVystPrvek &roman(int x, int y, const QString &text, int page = 0, int w = 300, int style = 0)
    {
        // The default width of 300 is 3 inches, or 30 columns at this font. That is why expected
        // lines are padded with blanks to 30 characters.
        TSiReportElement &e = element(E::kText, x, y, w, 20);
        e.Font.name = QStringLiteral("Roman 10cpi");
        e.Font.size = 10;
        e.Font.style = style;
        return place(e, text, page);
    }
    QByteArray write(bool &cancel, int start = 1, int end = 9999, int copies = 1)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        written = store.WriteText(buffer, start, cancel, QStringLiteral("ignored"), copies, end);
        return bytes;
    }
    // For tests that do not cancel. A number cannot bind to bool &, so a call such as write(1, 2)
    // always ends up here.
    QByteArray write(int start = 1, int end = 9999, int copies = 1)
    {
        bool cancel = false;
        return write(cancel, start, end, copies);
    }
    bool written = false;
};

TEST(TextPages, OnlyTextKindsAreTypedAtTheirColumnsAndRows)
{
    TextStore b;
    b.roman(100, 0, QStringLiteral("Nadpis"));
    b.place(b.element(E::kFieldLabel, 0, 100, 200, 20), QStringLiteral("Popisek"));
    b.place(b.element(E::kParameter, 0, 150, 200, 20), QStringLiteral("Parametr"));
    b.place(b.element(E::kSystemValue, 0, 200, 200, 20), QStringLiteral("Strana 1"));
    b.place(b.element(E::kFunctionValue, 0, 250, 200, 20), QStringLiteral("Součet"));
    b.place(b.element(E::kFieldValue, 0, 300, 200, 20), QStringLiteral("Hodnota"));
    // The same element kind as the line above, but the printed element is marked as a picture,
    // which keeps its text out of the output.
    b.place(b.element(E::kFieldValue, 0, 350, 200, 20), QStringLiteral("Obrázek")).IsPicture = true;
    b.place(b.element(E::kRectangle, 0, 400, 200, 20), QStringLiteral("Rámeček"));
    b.place(b.element(E::kLine, 0, 450, 200, 20), QStringLiteral("Čára"));
    // Another font counts its own size: 12 points types at 10 per inch.
    TSiReportElement &dejaVu = b.element(E::kText, 200, 500, 300, 20);
    dejaVu.Font.name = QStringLiteral("DejaVu Sans");
    dejaVu.Font.size = 12;
    b.place(dejaVu, QStringLiteral("Vpravo"));
    // Set after placing and still effective, because the template element is read when the text is
    // written.
    dejaVu.Alignment = 1;
    // A text without laid-out lines: its line breaks would add rows to the page.
    b.roman(0, 600, QStringLiteral("a\tb\r\nc"));

    const QList<QByteArray> lines = linesOf(b.write());
    ASSERT_TRUE(b.written);
    // A page always gives all its rows, used or not: A4 is about 11.69 inches high, which at six
    // rows to an inch makes 70 whole rows.
    ASSERT_EQ(lines.size(), 70);
    EXPECT_EQ(lines[0], QByteArray(10, ' ') + "Nadpis" + QByteArray(24, ' '));
    // The row is y x 6 / 100: 100 gives row 6, 150 gives 9, and so on down to 600, which gives 36.
    EXPECT_EQ(lines[6].trimmed(), "Popisek");
    EXPECT_EQ(lines[9].trimmed(), "Parametr");
    EXPECT_EQ(lines[12].trimmed(), "Strana 1");
    EXPECT_EQ(lines[15].trimmed(), plat::toCp1250(u"Součet"));
    EXPECT_EQ(lines[18].trimmed(), "Hodnota");
    // The box begins at column 20 and is 30 wide, so it ends at 50; the six letters then start at
    // 44.
    EXPECT_EQ(lines[30], QByteArray(44, ' ') + "Vpravo") << "right-aligned, ending in column 50";
    EXPECT_EQ(lines[36], "a b  c" + QByteArray(24, ' ')) << "control characters as blanks";
    // The lines are joined so that one search covers the whole page. The fragments are spelled as
    // CP1250 bytes, the encoding of the output.
    QByteArray all;
    for (const QByteArray &line : lines)
        all += line;
    for (const char *left : {"Obr", "R\xe1me", "\xc8\xe1ra"})
        EXPECT_FALSE(all.contains(left)) << left;
}

TEST(TextPages, APlainTextWinsOverABoldOneInTheSameColumnsOfAFile)
{
    TextStore b;
    b.roman(0, 0, QStringLiteral("TUČNÉ PÍSMO"), 0, 300, plat::fsBold);
    b.roman(0, 0, QStringLiteral("obyč"), 0, 300, 0);
    b.roman(0, 40, QStringLiteral("kurzíva"), 0, 300, plat::fsItalic | plat::fsUnderline);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("sestava.txt"));
    ASSERT_TRUE(b.store.SaveTextFile(name));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = linesOf(file.readAll());
    ASSERT_EQ(lines.size(), 70);
    // The plain text replaces only the four columns it has letters in. Its box is 30 columns wide
    // as well, but the blanks there do not erase the rest of the bold text.
    EXPECT_EQ(lines[0], plat::toCp1250(u"obyčÉ PÍSMO") + QByteArray(19, ' '));
    // Italic and underline leave no trace in the file: seven letters and 23 blanks fill the 30
    // columns. Row 2 comes from 40 x 6 / 100 = 2.4, rounded down.
    EXPECT_EQ(lines[2], plat::toCp1250(u"kurzíva") + QByteArray(23, ' '));
}

// The lines of a laid-out element fill consecutive rows from its top row whatever
// their heights; each line is cut by its character count, control characters blank.
TEST(TextPages, ShownLinesOfAnElementFillConsecutiveRows)
{
    TextStore b;
    TVystPrvek &memo = b.roman(0, 100, QStringLiteral("jedna\r\ndva\tdva\r\ntři"));
    TRadky lines;
    // The counts include the CR LF: "jedna\r\n" is 7, "dva\tdva\r\n" is 9, "tři" is 3. A count
    // without the line break would shift every later line.
    lines.AddLine(100, 2000, 0, 7);
    lines.AddLine(100, 9000, 0, 9);
    lines.AddLine(100, 2000, 0, 3);
    memo.SetLines(lines);
    // Skipping a line leaves no gap: the first line shown takes the element's top row, 6.
    memo.FirstLine = 1;
    memo.LastLine = 2;
    // An RTF text is cut by the characters its reader renders, never by its source.
    TVystPrvek &rich = b.roman(0, 300, QStringLiteral("{\\rtf1 {\\b tu\\'e8n\\'e9} a dost}"));
    // back() is the template element that roman() has just made, so this must stay directly behind
    // that call.
    b.elements.back()->SetRtf(true);
    TRadky richLines;
    // The rendered text is "tučné a dost", 12 characters, split into 8 and 4. Markup and the \'e8
    // escapes do not count by their source length.
    richLines.AddLine(100, 2000, 0, 8);
    richLines.AddLine(100, 2000, 0, 4);
    rich.SetLines(richLines);

    const QList<QByteArray> out = linesOf(b.write());
    ASSERT_EQ(out.size(), 70);
    EXPECT_EQ(out[5], "") << "the skipped first line";
    EXPECT_EQ(out[6], "dva dva" + QByteArray(23, ' '));
    EXPECT_EQ(out[7], plat::toCp1250(u"tři") + QByteArray(27, ' '));
    EXPECT_EQ(out[8], "");
    EXPECT_EQ(out[18], plat::toCp1250(u"tučné a ") + QByteArray(22, ' '));
    EXPECT_EQ(out[19], "dost" + QByteArray(26, ' '));
}

TEST(TextPages, PagesAndCopiesFollowTheRangeWithoutFormFeeds)
{
    TextStore b;
    for (int page = 0; page < 3; ++page)
        b.roman(0, 0, QStringLiteral("strana %1").arg(page + 1), page);

    struct Case {
        int start, end, copies;
        QList<QByteArray> firstLines;
    };
    // A start below 1 works like 1, and one past the last page writes nothing yet succeeds. Copies
    // repeat the whole range, so pages 2 and 3 twice come out as 2, 3, 2, 3.
    const Case cases[] = {
        {1, 2, 1, {"strana 1", "strana 2"}},
        {0, 9999, 1, {"strana 1", "strana 2", "strana 3"}},
        {3, 3, 2, {"strana 3", "strana 3"}},
        {2, 3, 2, {"strana 2", "strana 3", "strana 2", "strana 3"}},
        {4, 9999, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "-" << c.end << " x" << c.copies);
        const QByteArray bytes = b.write(c.start, c.end, c.copies);
        EXPECT_TRUE(b.written);
        EXPECT_FALSE(bytes.contains('\f'));
        const QList<QByteArray> lines = linesOf(bytes);
        // Without form feeds the fixed row count is all that separates pages, so page p of the
        // output begins at line p x 70.
        ASSERT_EQ(lines.size(), 70 * c.firstLines.size());
        for (int p = 0; p < c.firstLines.size(); ++p)
            EXPECT_EQ(lines[p * 70].trimmed(), c.firstLines[p]);
    }
    EXPECT_EQ(linesOf(b.write(1, 2)).size(), 140) << "two A4 pages";

    // Four rows to an inch make 11.69 x 4 = 46.8, of which 46 are whole.
    b.store.SetLineSpacing(1);
    EXPECT_EQ(linesOf(b.write(1, 1)).size(), 46) << "four rows to an inch";
    // -1 returns to six rows to an inch. A landscape A4 sheet is about 8.27 inches high, so 49.6
    // is cut to 49.
    b.store.SetLineSpacing(-1);
    PageSetup().PageOrientation = 1;
    EXPECT_EQ(linesOf(b.write(1, 1)).size(), 49) << "the landscape paper's height";

    TSestVystup empty;
    bool cancel = false;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A store without pages is written successfully as an empty stream, whereas saving a page
    // metafile from one gives false.
    EXPECT_TRUE(empty.WriteText(buffer, 1, cancel, QString(), 1, 9999));
    EXPECT_TRUE(buffer.data().isEmpty());
}

TEST(TextPages, CancellingLeavesThePageBeingTypedUnwrittenAndStopsTheCopies)
{
    TextStore b;
    b.roman(0, 0, QStringLiteral("první"), 0);
    // More than 32 elements are needed, or the page would be finished before the second check
    // among its elements.
    for (int row = 0; row < 40; ++row)
        b.roman(0, row * 20, QStringLiteral("druhá"), 1);
    // Events run before the copy, before each page and before every 32nd element of a
    // page: the 6th time falls among the elements of page 2, after 32 of them.
    bool cancel = false;
    // With elements counted from 0, the events are: the copy, page 1, its element 0, page 2, its
    // element 0, and sixth its element 32.
    CancelAfter stop(cancel, 6);
    const QByteArray bytes = b.write(cancel, 1, 2, 3);
    EXPECT_FALSE(b.written);
    const QList<QByteArray> lines = linesOf(bytes);
    // A page reaches the stream only when it is complete, so the 32 elements already typed on page
    // 2 leave nothing behind.
    ASSERT_EQ(lines.size(), 70) << "page 1 only, once";
    EXPECT_EQ(lines[0].trimmed(), plat::toCp1250(u"první"));

    bool already = true;
    EXPECT_TRUE(b.write(already).isEmpty()) << "cancelled before it began";
    EXPECT_FALSE(b.written);
}

TEST(TextPages, TheExportLanguageLeavesNoCzechLetterInPlainAscii)
{
    TextStore b;
    QString letters;
    // Collects the upper-half CP1250 characters that the CP867 conversion changes; these are the
    // letters the ASCII export must replace.
    for (int ch = 0x80; ch <= 0xff; ++ch)
        if (ConvertLetter(slCP1250, slCP867, ch) != ch)
            letters += plat::cp1250ToUnicode(ch);
    ASSERT_EQ(letters.size(), 44);
    // A width of 800 gives 80 columns; the usual 30 would not hold all 44 letters.
    b.roman(0, 0, letters, 0, 800);
    b.roman(0, 20, QStringLiteral("Žluťoučký kůň łká"), 0, 800);

    struct Case {
        TSestLanguage language;
        QByteArray second;
    };
    // The letter ł is not converted for any of these languages and keeps its CP1250 byte, even in
    // the ASCII case. That is why the check for pure ASCII looks at the first line only.
    const Case cases[] = {
        {slUndefined, plat::toCp1250(u"Žluťoučký kůň łká")},
        {slCP1250, plat::toCp1250(u"Žluťoučký kůň łká")},
        {slASCII, "Zlutoucky kun " + plat::toCp1250(u"ł") + "ka"},
        {slCP867, "\x92lu\x9fou\x87k\x98 k\x96\xa4 " + plat::toCp1250(u"ł") + "k\xa0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.language));
        b.store.SetOutputRange(1, 9999, c.language, 1);
        const QList<QByteArray> lines = linesOf(b.write());
        ASSERT_EQ(lines.size(), 70);
        EXPECT_EQ(lines[1].trimmed(), c.second);
        if (c.language == slASCII) {
            const QByteArray first = lines[0].trimmed();
            // Each letter is replaced by exactly one character, so the columns behind it do not
            // move.
            EXPECT_EQ(first.size(), 44);
            for (char ch : first)
                EXPECT_LT(uchar(ch), 0x80) << "a letter left in plain ASCII";
        }
    }
}

TEST(TextPages, AFileThatCannotBeWrittenGivesFalse)
{
    TextStore b;
    b.roman(0, 0, QStringLiteral("text"));
    QTemporaryDir dir;
    // The missing folder is not created on the way; saving just fails.
    EXPECT_FALSE(b.store.SaveTextFile(dir.filePath(QStringLiteral("chybi/sestava.txt"))));
    EXPECT_FALSE(b.store.SaveTextFile(dir.path())) << "a folder";

    // An existing file is overwritten, not appended to.
    const QString name = dir.filePath(QStringLiteral("SESTAVA.txt"));
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Far longer than the new text, so any remainder of the old content would show in the file
    // size.
    old.write(QByteArray(100000, 'x'));
    old.close();
    ASSERT_TRUE(b.store.SaveTextFile(name));
    // Four letters and 26 blanks fill the 30 columns of the first row, and 70 rows each add a CR
    // LF: 170 bytes.
    EXPECT_EQ(QFileInfo(name).size(), 4 + 70 * 2 + 26);

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    bool cancel = false;
    EXPECT_FALSE(b.store.WriteText(readOnly, 1, cancel, QString(), 1, 1)) << "a stream that takes nothing";
}

} // namespace

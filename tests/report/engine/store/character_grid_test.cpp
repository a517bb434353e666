/*
 * Checks the grid that turns texts placed in 1/100 inch into lines of characters: how positions
 * become rows and columns, how texts are aligned and cut, which text wins a shared column, and
 * which bytes a page is written as. A grid is initialised with the page height, bound to a stream,
 * filled, and then written. Binding clears the page, so texts are placed after it. Writing leaves
 * the page as it was, so it can be written again in another language, and a new page needs an
 * explicit clearing.
 */
#include "platform/text/cp1250.h"
#include "report/engine/store/TZnakovePole.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace
{

// Font sizes of the three pitch slots: 10, 12 and 17 characters per inch.
constexpr int k10cpi = 11, k12cpi = 10, k17cpi = 8;
constexpr int kLeft = 0, kRight = 1, kCentre = 2;
constexpr int kPlain = 0, kBold = 1;

// An A4 page (1169 high) bound to a buffer.
struct Page {
    TZnakovePole grid;
    QBuffer buffer;

    explicit Page(int lineSpacing = -1)
    {
        grid.Init(1169, lineSpacing);
        buffer.open(QIODevice::WriteOnly);
        grid.BindStream(&buffer);
    }
    void place(TRect rect, const QString &text, int alignment = kLeft, int style = kPlain, int size = k10cpi,
               int lineOffset = 0)
    {
        grid.PlaceText(rect, text, alignment, style, size, lineOffset);
    }
    // The bytes of one written page.
    QByteArray write(TSestLanguage language = slUndefined)
    {
        buffer.close();
        buffer.setData(QByteArray());
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(grid.WritePage(language));
        return buffer.data();
    }
    // The written page's lines without their CR LF; every line must end in CR LF.
    QList<QByteArray> lines(TSestLanguage language = slUndefined)
    {
        const QByteArray bytes = write(language);
        QList<QByteArray> result;
        qsizetype start = 0;
        // For "A", CR LF, CR LF this gives "A" and an empty line, and start ends at 5, the size of
        // the data. Bytes after the last CR LF would leave start short of it.
        for (qsizetype end; (end = bytes.indexOf("\r\n", start)) >= 0; start = end + 2)
            result.append(bytes.mid(start, end - start));
        EXPECT_EQ(start, bytes.size()) << "a line without CR LF at the end";
        return result;
    }
    // A row that was not written also reads as empty here, so tests that care about the number of
    // rows check lines() itself.
    QByteArray line(int row) { return lines().value(row); }
};

TEST(CharacterGrid, RowsPerPageFollowTheLineSpacing)
{
    struct Case {
        int height, lineSpacing, rows;
    };
    // Spacing 1 is 4 lines per inch and 2 is 3; the other values tried mean 6. Only whole rows
    // count: 1169 * 6 / 100 = 70.14 gives 70 and 1169 * 4 / 100 = 46.76 gives 46. A page lower
    // than one row, or of negative height, has none.
    const Case cases[] = {
        {1169, -1, 70}, {1169, 0, 70}, {1169, 1, 46}, {1169, 2, 35}, {1169, 3, 70},
        {827, -1, 49},  {100, 1, 4},   {16, -1, 0},   {0, -1, 0},    {-300, -1, 0},
    };
    for (const Case &c : cases) {
        TZnakovePole grid;
        grid.Init(c.height, c.lineSpacing);
        EXPECT_EQ(grid.RowCount(), c.rows) << c.height << " at " << c.lineSpacing;
    }
}

TEST(CharacterGrid, RowsRoundHalvesToEvenAndColumnsTruncate)
{
    struct RowCase {
        int lineSpacing, y, row;
    };
    // At 6 lines per inch 25 is row 1.5 and goes up to 2, while 75 is row 4.5 and goes down to 4.
    // Adding a half and truncating would give 5 there.
    const RowCase rows[] = {
        {-1, 0, 0}, {-1, 8, 0}, {-1, 9, 1}, {-1, 25, 2}, {-1, 75, 4},   {-1, 125, 8},
        {1, 37, 1}, {1, 38, 2}, {2, 50, 2}, {2, 150, 4}, {-1, -25, -2},
    };
    for (const RowCase &c : rows) {
        TZnakovePole grid;
        grid.Init(1169, c.lineSpacing);
        EXPECT_EQ(grid.RowOf(c.y), c.row) << c.y << " at " << c.lineSpacing;
    }
    struct ColumnCase {
        int x, slot, column;
    };
    // Slots 0, 1 and 2 have 10, 12 and 17 columns per inch. 105 in slot 1 is 12.6 and gives 12.
    // Truncation goes towards zero, so -5 in slot 0 is column 0 and -15 is column -1.
    const ColumnCase columns[] = {
        {100, 1, 12}, {105, 1, 12}, {100, 0, 10}, {109, 0, 10}, {100, 2, 17},
        {6, 2, 1},    {5, 2, 0},    {-5, 0, 0},   {-15, 0, -1}, {2550, 0, 255},
    };
    for (const ColumnCase &c : columns)
        EXPECT_EQ(TZnakovePole::ColumnOf(c.x, c.slot), c.column) << c.x << " in slot " << c.slot;
    // Sizes from 11 up fall into slot 0, 10 and 9 into slot 1, and 8 and less into slot 2.
    const std::pair<int, int> pitchSlots[] = {{72, 0}, {12, 0}, {11, 0}, {10, 1},
                                              {9, 1},  {8, 2},  {6, 2},  {0, 2}};
    for (const auto &[size, slot] : pitchSlots)
        EXPECT_EQ(TZnakovePole::PitchSlot(size), slot) << size;
}

TEST(CharacterGrid, TextsLandInTheirColumnsByAlignment)
{
    struct Case {
        const char *what;
        TRect rect;
        const char *text;
        int alignment, size;
        const char *line;
    };
    // Both edges of the rectangle become columns and the text is cut or padded to the columns
    // between them: 100 to 200 at 12 per inch is 12 to 24, so ABC is followed by 9 blanks.
    // Centring puts the smaller half on the left: 8 characters in 5 columns lose one on the left
    // and two on the right, and 2 characters get one blank before and two after. From -20 the
    // field starts at column -2, so A and B are lost. A field ending at column 256 is dropped
    // whole, not cut at 255.
    const Case cases[] = {
        {"12 per inch from 100", {100, 0, 200, 20}, "ABC", kLeft, k12cpi, "            ABC         "},
        {"12 per inch from 105", {105, 0, 205, 20}, "ABC", kLeft, k12cpi, "            ABC         "},
        {"17 per inch", {0, 0, 30, 20}, "ABCDEFG", kLeft, k17cpi, "ABCDE"},
        {"right, cut", {0, 0, 50, 20}, "ABCDEFG", kRight, k10cpi, "CDEFG"},
        {"centre, cut", {0, 0, 50, 20}, "ABCDEFG", kCentre, k10cpi, "BCDEF"},
        {"centre, even cut", {0, 0, 50, 20}, "ABCDEFGH", kCentre, k10cpi, "BCDEF"},
        {"left, cut", {0, 0, 50, 20}, "ABCDEFG", kLeft, k10cpi, "ABCDE"},
        {"right, short", {20, 0, 80, 20}, "AB", kRight, k10cpi, "      AB"},
        {"centre, short", {0, 0, 50, 20}, "AB", kCentre, k10cpi, " AB  "},
        {"centre, odd room", {0, 0, 60, 20}, "AB", kCentre, k10cpi, "  AB  "},
        {"unknown alignment pads only", {0, 0, 50, 20}, "AB", 3, k10cpi, "     "},
        {"no width", {30, 0, 30, 20}, "AB", kLeft, k10cpi, "   "},
        {"columns below 1 dropped", {-20, 0, 30, 20}, "ABCDE", kLeft, k10cpi, "CDE"},
        {"right edge at 255",
         {2500, 0, 2550, 20},
         "ABCDE",
         kLeft,
         k10cpi,
         "                                                                                "
         "                                                                                "
         "                                                                                "
         "          ABCDE"},
        {"end past 255 dropped", {2510, 0, 2560, 20}, "ABCDE", kLeft, k10cpi, ""},
        {"end left of the grid dropped", {-100, 0, -50, 20}, "ABCDE", kLeft, k10cpi, ""},
        {"empty text", {0, 0, 50, 20}, "", kLeft, k10cpi, ""},
    };
    for (const Case &c : cases) {
        Page page;
        page.place(c.rect, QString::fromLatin1(c.text), c.alignment, kPlain, c.size);
        EXPECT_EQ(page.line(0), QByteArray(c.line)) << c.what;
    }
}

TEST(CharacterGrid, RowsComeFromTheTopAndTheLineOffset)
{
    Page page;
    page.place({0, 25, 50, 45}, QStringLiteral("TWO"));
    page.place({0, 75, 50, 95}, QStringLiteral("FOUR"));
    page.place({0, 75, 50, 95}, QStringLiteral("FIVE"), kLeft, kPlain, k10cpi, 1);
    page.place({0, 1150, 50, 1170}, QStringLiteral("LAST")); // row 69
    page.place({0, 1160, 50, 1180}, QStringLiteral("PAST")); // row 70
    // Offset -1 takes row 0 to -1, and like the row past the end it is dropped without harm to its
    // neighbours.
    page.place({0, 0, 50, 20}, QStringLiteral("ABOVE"), kLeft, kPlain, k10cpi, -1);
    const QList<QByteArray> lines = page.lines();
    ASSERT_EQ(lines.size(), 70);
    for (int row = 0; row < 70; ++row) {
        const QByteArray expected = row == 2    ? "TWO  "
                                    : row == 4  ? "FOUR "
                                    : row == 5  ? "FIVE "
                                    : row == 69 ? "LAST "
                                                : "";
        EXPECT_EQ(lines[row], expected) << "row " << row;
    }
}

// In a row the strings merge in number order: plain before bold, 10 before 12 per
// inch; the first to put a character into a column keeps it. A later text in the
// same string overwrites only where it falls.
TEST(CharacterGrid, FirstStringInAColumnWins)
{
    Page page;
    page.place({0, 0, 80, 20}, QStringLiteral("BBBBBBBB"), kLeft, kBold);
    // Placed after the bold text, yet it wins columns 1 to 3: the order of the strings decides,
    // not the order of the calls.
    page.place({10, 0, 40, 20}, QStringLiteral("PPP"), kLeft, kPlain);
    EXPECT_EQ(page.line(0), "BPPPBBBB");

    Page overwrite;
    overwrite.place({0, 0, 60, 20}, QStringLiteral("ABCDEF"));
    overwrite.place({20, 0, 40, 20}, QStringLiteral("xy"));
    // The field covers all ten columns, but only Q in column 9 is put down; its nine padding
    // blanks do not erase ABxyEF.
    overwrite.place({0, 0, 100, 20}, QStringLiteral("Q"), kRight, kPlain, k10cpi);
    EXPECT_EQ(overwrite.line(0), "ABxyEF   Q");

    Page struck; // at 17 per inch the strike-out bit would point past the row's last string
    struck.place({0, 0, 80, 20}, QStringLiteral("PPPP"), kLeft, kPlain, k17cpi);
    // 80 at 17 per inch is 13 columns. The plain text keeps columns 0 to 3, the second half of the
    // bold one shows in 4 to 7, and five blanks fill the field.
    struck.place({0, 0, 80, 20}, QStringLiteral("BBBBBBBB"), kLeft, kBold | 8, k17cpi);
    EXPECT_EQ(struck.line(0), "PPPPBBBB     ") << "strike-out has no string of its own: types as bold";

    Page pitches;
    // Cut to the 12 columns of its field, "twelve per i". The strings merge by column number, so
    // TEN takes columns 0 to 2 although the two pitches differ.
    pitches.place({0, 0, 100, 20}, QStringLiteral("twelve per inch"), kLeft, kPlain, k12cpi);
    pitches.place({0, 0, 30, 20}, QStringLiteral("TEN"), kLeft, kBold, k10cpi);
    EXPECT_EQ(pitches.line(0), "TENlve per i") << "bold 10 (string 1) before plain 12 (string 8)";
}

TEST(CharacterGrid, PagesAreWrittenAsLinesInTheLanguage)
{
    Page page;
    page.place({0, 0, 200, 20}, QStringLiteral("Přihláška č. 5"));
    page.place({0, 1150, 200, 1170}, QStringLiteral("ří"), kRight);

    const QByteArray plain = page.write();
    EXPECT_EQ(plain.count("\r\n"), 70);
    EXPECT_FALSE(plain.contains('\f')) << "no form feed in a file";
    QByteArray lines = plat::toCp1250(u"Přihláška č. 5      ") + "\r\n";
    for (int row = 1; row < 69; ++row)
        lines += "\r\n";
    // The right-aligned text has 20 columns, hence 18 blanks before its two letters.
    lines += QByteArray(18, ' ') + plat::toCp1250(u"ří") + "\r\n";
    EXPECT_EQ(plain, lines);

    struct Case {
        TSestLanguage language;
        QByteArray last;
    };
    const Case cases[] = {
        {slUndefined, "\xf8\xed"}, {slCP1250, "\xf8\xed"}, {slASCII, "ri"},
        {slCP867, "\xa9\xa1"},     {slCP852, "\xfd\xa1"},
    };
    // The same page serves all languages, since letters are converted only when written. Each
    // letter stays one byte, which keeps the columns in place.
    for (const Case &c : cases) {
        const QList<QByteArray> written = page.lines(c.language);
        ASSERT_EQ(written.size(), 70);
        EXPECT_EQ(written[69], QByteArray(18, ' ') + c.last) << c.language;
    }
    EXPECT_EQ(page.lines(slASCII).value(0), "Prihlaska c. 5      ");
}

TEST(CharacterGrid, TwoPagesMakeTwiceTheRowsAndClearingEmptiesThem)
{
    TZnakovePole grid;
    grid.Init(1169, -1);
    // Not emptied between pages as Page::write() does, so the pages follow one another in it.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    grid.PlaceText({0, 0, 100, 20}, u"stale", kLeft, kPlain, k10cpi, 0);
    grid.BindStream(&file);
    ASSERT_EQ(grid.Stream(), &file);
    grid.PlaceText({0, 0, 100, 20}, u"one", kLeft, kPlain, k10cpi, 0);
    ASSERT_TRUE(grid.WritePage(slUndefined));
    grid.ClearPage();
    grid.PlaceText({0, 20, 100, 40}, u"two", kLeft, kPlain, k10cpi, 0);
    ASSERT_TRUE(grid.WritePage(slUndefined));

    const QByteArray bytes = file.data();
    EXPECT_EQ(bytes.count("\r\n"), 140) << "two A4 pages";
    EXPECT_EQ(bytes.count('\n'), 140);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains('\f'));
    EXPECT_FALSE(bytes.contains("stale")) << "binding clears the page";
    EXPECT_TRUE(bytes.startsWith("one       \r\n"));
    // The first line of page 1 takes 12 bytes, its other 69 rows 2 each, and the empty row 0 of
    // page 2 another 2. The top at 20 is row 1.2, rounded to 1.
    EXPECT_EQ(bytes.indexOf("two"), 12 + 69 * 2 + 2) << "page 2, row 1";
    EXPECT_EQ(bytes.count("one"), 1) << "clearing empties the page";

    grid.ClearPage();
    ASSERT_TRUE(grid.WritePage(slUndefined));
    // Only what this write added is compared: 70 bare line ends, as an empty page keeps its full
    // length.
    EXPECT_EQ(file.data().mid(bytes.size()), QByteArray(70, '\r').replace("\r", "\r\n")) << "a cleared page";

    grid.UnbindStream();
    EXPECT_FALSE(grid.WritePage(slUndefined)) << "no stream";
    QBuffer readOnly;
    // A buffer opened for reading refuses the write, and the grid has to report that failure in
    // its result.
    readOnly.open(QIODevice::ReadOnly);
    grid.BindStream(&readOnly);
    grid.PlaceText({0, 0, 100, 20}, u"x", kLeft, kPlain, k10cpi, 0);
    EXPECT_FALSE(grid.WritePage(slUndefined)) << "a stream that takes nothing";
}

} // namespace

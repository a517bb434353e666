// Pages of the store as HTML: the bytes of small pages worked out by hand, the bitmaps
// of pictures and barcodes beside the page, and failures that leave nothing behind.

#include "StoreTestSupport.h"
#include "platform/text/cp1250.h"
#include "report/engine/barcode/BarcodePattern.h"
#include "report/engine/store/HtmlPages.h"
#include "tests/report/engine/barcode/BarcodeImage.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/support/Checkerboard.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// The tests compare it byte for byte, so spaces and letter case count. sizeof also counts the
// closing zero, which is why the length of the text is sizeof kHead - 1.
const char kHead[] = "<!DOCTYPE html>\n"
                     "<HTML> <HEAD> <TITLE> </TITLE>\n"
                     "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1250\">\n"
                     "<META NAME=\"Creator\" CONTENT=\"MirelReportGenerator\">\n"
                     "</HEAD> <BODY BGCOLOR = \"#FFFFFF\">\n";
const char kTail[] = "</BODY> </HTML>\n";

// The page as the store writes it, its bitmaps into `dir`; empty when it failed.
QByteArray htmlOf(const TSestVystup &store, int page, const QString &dir = QString(),
                  const QString &pictureName = QStringLiteral("p.bmp"))
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so can't stand in a
    // function that returns one. After a failure the test goes on with whatever the buffer holds.
    EXPECT_TRUE(store.SaveHtmlPage(buffer, dir, page, pictureName));
    return buffer.data();
}

// The body of a one-page store between the head and the tail.
std::string bodyOf(const TSestVystup &store)
{
    // The length left is size - (sizeof kHead - 1) - (sizeof kTail - 1), hence the + 2; for an
    // empty page it comes to 0. The body is turned from Windows-1250 into UTF-8 so that it can be
    // compared with the plain literals of this source.
    const QByteArray html = htmlOf(store, 0);
    EXPECT_TRUE(html.startsWith(kHead));
    EXPECT_TRUE(html.endsWith(kTail));
    return plat::fromCp1250(
               html.mid(int(sizeof kHead) - 1, html.size() - int(sizeof kHead) - int(sizeof kTail) + 2))
        .toStdString();
}

// Fixes the font at Arial 10, so the expected blocks can say "font: 10pt Arial" and don't depend
// on the builder's own font. The element is not on a page yet: the caller sets the rest and then
// hands it to b.place.
TSiReportElement &textElement(StoreBuilder &b, int x, int y, int w, int h)
{
    TSiReportElement &e = b.element(TSiReportElement::kText, x, y, w, h);
    e.Font.name = QStringLiteral("Arial");
    e.Font.size = 10;
    return e;
}

} // namespace

TEST(HtmlPage, AnEmptyPageIsTheHeadAndTheTail)
{
    PageSetupGuard guard;
    StoreBuilder b;
    // The text on the second page is what makes the first page exist. A store without elements has
    // no page 0, and saving it fails, as FailuresWriteNothingAndLeaveNoBitmap checks.
    b.text(10, 10, QStringLiteral("druhá"), 1); // page 1 stays empty
    EXPECT_EQ(htmlOf(b.store, 0).toStdString(), std::string(kHead) + kTail);
}

TEST(HtmlPage, ElementsAsHandWorkedBlocks)
{
    struct Case {
        const char *name;
        std::function<void(StoreBuilder &)> build;
        const char *html;
    };
    // Positions and sizes mostly differ within a case, so that a swapped top and left or width and
    // height would show. Sides come out in the order top, right, bottom, left, whatever the order
    // of the bits in Options.
    const Case cases[] = {
        {"text with frame, style, alignment and colour",
         [](StoreBuilder &b) {
             TSiReportElement &e = textElement(b, 50, 120, 300, 20);
             e.Options = 1 | 2; // left and top
             e.Font.style = plat::fsBold | plat::fsItalic;
             // Three different channels show a swap of red and blue, and the expected "#12abcd"
             // asks for lower-case digits.
             e.Font.color = qRgb(0x12, 0xAB, 0xCD);
             // 1 is written as right and 2, in the next case, as center. An element whose
             // Alignment is left alone gets no <p> at all.
             e.Alignment = 1;
             b.place(e, QStringLiteral("Text"));
         },
         "<DIV STYLE=\"position: absolute; top: 120px; left: 50px; width: 300px; height: 20px; border-top: "
         "1px solid #000000; border-Left: 1px solid #000000; font: 10pt Arial; color: #12abcd\"><p "
         "align=\"right\" style=\"margin: 0\"><b><i>Text</i></b></DIV>\n"},
        {"every side and style, centred",
         [](StoreBuilder &b) {
             TSiReportElement &e = textElement(b, 0, 0, 10, 10);
             e.Options = 1 | 2 | 4 | 8;
             // The tags nest in the fixed order b, u, i, strike and close in reverse, so the order
             // of the flags here doesn't matter.
             e.Font.style = plat::fsBold | plat::fsItalic | plat::fsUnderline | plat::fsStrikeOut;
             e.Alignment = 2;
             b.place(e, QStringLiteral("x"));
         },
         "<DIV STYLE=\"position: absolute; top: 0px; left: 0px; width: 10px; height: 10px; border-top: 1px "
         "solid #000000; border-right: 1px solid #000000; border-bottom: 1px solid #000000; border-Left: 1px "
         "solid #000000; font: 10pt Arial; color: #000000\"><p align=\"center\" style=\"margin: "
         "0\"><b><u><i><strike>x</strike></i></u></b></DIV>\n"},
        {"markup characters in text and font name are escaped",
         [](StoreBuilder &b) {
             TSiReportElement &e = textElement(b, 1, 2, 3, 4);
             // The name lands inside the quoted STYLE attribute, where a bare quote would end the
             // attribute early; it therefore needs the same escaping as the text.
             e.Font.name = QStringLiteral("A\"B<C>&");
             b.place(e, QStringLiteral("A<B & \"C\" <script>"));
         },
         "<DIV STYLE=\"position: absolute; top: 2px; left: 1px; width: 3px; height: 4px; font: 10pt "
         "A&quot;B&lt;C&gt;&amp;; color: #000000\">A&lt;B &amp; &quot;C&quot; &lt;script&gt;</DIV>\n"},
        {"a printer font as the font drawn",
         [](StoreBuilder &b) {
             TSiReportElement &e = textElement(b, 0, 0, 10, 10);
             e.Font.name = QStringLiteral("Roman 12cpi");
             // Set to 12 while 10pt is expected: the size written belongs to the font that
             // replaces the printer font and is not Font.size.
             e.Font.size = 12;
             b.place(e, QStringLiteral("R"));
         },
         "<DIV STYLE=\"position: absolute; top: 0px; left: 0px; width: 10px; height: 10px; font: 10pt "
         "Courier New; color: #000000\">R</DIV>\n"},
        {"rich text without laid-out lines: the characters it renders",
         [](StoreBuilder &b) {
             TSiReportElement &e = textElement(b, 0, 0, 10, 10);
             e.TextFlags = TSiReportElement::kRtf;
             // The RTF is decoded first and escaped afterwards: \'e8 and \'e9 become č and é, the
             // blank after \b only ends the control word, and <a> turns into &lt;a&gt;. The bold
             // of the group is lost, as only the characters are written.
             b.place(e, QStringLiteral("{\\rtf1\\ansi Tu{\\b \\'e8n\\'e9} <a>}"));
         },
         "<DIV STYLE=\"position: absolute; top: 0px; left: 0px; width: 10px; height: 10px; font: 10pt "
         "Arial; color: #000000\">Tučné &lt;a&gt;</DIV>\n"},
        {"line: its sides with pen width, style and colour",
         [](StoreBuilder &b) {
             TSiReportElement &e = b.element(TSiReportElement::kLine, 10, 5, 100, 0);
             // Bits 1 and 2 mean left and top as they do for a text, but width, style and colour
             // come from the pen and not from a fixed 1px solid black.
             e.Options = 2 | 1 | 16 | 32; // top, left; the diagonals are not written
             e.PenWidth = 2;
             e.PenStyle = 2;
             e.PenColor = qRgb(0xAA, 0xBB, 0xCC);
             b.place(e);
         },
         "<DIV STYLE=\"font: 0pt; position: absolute; top: 5px; left: 10px; width: 100px; height: 0px; "
         "border-top: 2px dotted #aabbcc; border-Left: 2px dotted #aabbcc;\"></DIV>\n"},
        {"rounded rectangle as a rectangle with four sides",
         [](StoreBuilder &b) {
             TSiReportElement &e = b.element(TSiReportElement::kRoundRectangle, 7, 8, 9, 10);
             // Channels below 16 need a leading zero: 1, 2, 0xFE must give "#0102fe". Options is
             // not set, yet all four sides are drawn.
             e.BrushColor = qRgb(1, 2, 0xFE);
             e.PenWidth = 3;
             e.PenStyle = 1;
             b.place(e);
         },
         "<DIV STYLE=\"font: 0pt; background-color: #0102fe; position: absolute; top: 8px; left: 7px; width: "
         "9px; height: 10px; border-top: 3px dashed #000000; border-right: 3px dashed #000000; "
         "border-bottom: "
         "3px dashed #000000; border-Left: 3px dashed #000000;\"></DIV>\n"},
        {"ellipse without outline",
         [](StoreBuilder &b) {
             TSiReportElement &e = b.element(TSiReportElement::kEllipse, 1, 1, 2, 2);
             // A pen width of 0 drops the borders altogether, while the background is still
             // written, here in the white that the element starts with.
             e.PenWidth = 0;
             b.place(e);
         },
         "<DIV STYLE=\"font: 0pt; background-color: #ffffff; position: absolute; top: 1px; left: 1px; width: "
         "2px; height: 2px;\"></DIV>\n"},
        {"a picture element without a picture is nothing",
         [](StoreBuilder &b) { b.place(b.element(TSiReportElement::kPicture, 1, 1, 2, 2)); }, ""},
        {"nor is one whose picture file did not load",
         [](StoreBuilder &b) {
             // The placed item is given a null image here, whereas the case above gives it none;
             // both must come out as an empty body and not as an IMG without a bitmap.
             b.place(b.element(TSiReportElement::kPicture, 1, 1, 2, 2)).SetPicture(QImage());
         },
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so that elements of one case don't turn up in the body of the
        // next. Locals are destroyed in reverse order, so the guard outlives the builder.
        PageSetupGuard guard;
        StoreBuilder b;
        c.build(b);
        EXPECT_EQ(bodyOf(b.store), c.html);
    }
}

// Three laid-out lines of 1000 layout units: tops from the running sum (0, 13, 27), not
// from rounded heights (0, 13, 26); a blank after a visible character stays, other
// blanks and the line ends become fixed spaces; the frame comes as a block of its own.
TEST(HtmlPage, LaidOutLinesAsOneBlockEach)
{
    PageSetupGuard guard;
    StoreBuilder b;
    TSiReportElement &e = textElement(b, 20, 100, 200, 60);
    e.Options = 8; // bottom
    e.TextFlags = TSiReportElement::kMultiline;
    TVystPrvek &out = b.place(e, QStringLiteral("a  b\r\nc d\r\nx"));
    TRadky lines;
    // The last argument is the number of characters, line ends included: "a  b" with CR LF is 6,
    // "c d" with CR LF is 5 and "x" is 1, together the 12 characters of the text.
    lines.AddLine(0, 1000, 0, 6);
    lines.AddLine(0, 1000, 0, 5);
    lines.AddLine(0, 1000, 0, 1);
    out.SetLines(lines);
    const std::string block = "<DIV STYLE=\"position: absolute; top: %1px; left: 20px; width: 200px; height: "
                              "13px; font: 10pt Arial; color: #000000\">%2</DIV>\n";
    // arg() fills the lowest-numbered marker left, so the top must be given first and the text
    // second.
    const auto line = [&](int top, const char *text) {
        return QString::fromStdString(block).arg(top).arg(QString::fromUtf8(text)).toStdString();
    };
    // The frame covers the whole element, 60px high from its top, and follows the lines. No line
    // block carries a border, or the bottom side would be drawn under each line.
    const std::string frame =
        "<DIV STYLE=\"position: absolute; top: 100px; left: 20px; width: 200px; height: "
        "60px; border-bottom: 1px solid #000000; font: 0pt\"></DIV>\n";
    EXPECT_EQ(bodyOf(b.store),
              line(100, "a &nbsp;b&nbsp;&nbsp;") + line(113, "c d&nbsp;&nbsp;") + line(127, "x") + frame);

    // The piece of a split element shows its own lines from the element's top.
    out.FirstLine = 1;
    out.LastLine = 1;
    EXPECT_EQ(bodyOf(b.store), line(100, "c d&nbsp;&nbsp;") + frame);

    // Rich text is not written.
    e.TextFlags |= TSiReportElement::kRtf;
    EXPECT_EQ(bodyOf(b.store), "");
}

TEST(HtmlPage, CzechLettersAreWindows1250Bytes)
{
    PageSetupGuard guard;
    StoreBuilder b;
    b.text(0, 0, QStringLiteral("Příliš žluťoučký kůň"));
    const QByteArray html = htmlOf(b.store, 0);
    // The bytes must agree with the charset named in the head. This check relies on toCp1250; the
    // next one spells the bytes out, so a wrong conversion table can't satisfy both.
    EXPECT_TRUE(html.contains(plat::toCp1250(u"Příliš žluťoučký kůň")));
    EXPECT_TRUE(html.contains("P\xf8\xedli\x9a")) << "ř, í, š as single bytes";
}

namespace
{

struct BmpHeader {
    int width = 0, height = 0, bitsPerPixel = 0;
};

// Reads the header from the raw bytes, because a loaded QImage has a pixel format of its own and
// needn't show the depth stored in the file. A missing or short file gives zeros, which then fail
// the comparisons.
BmpHeader bmpHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(30);
    if (bytes.size() < 30 || !bytes.startsWith("BM"))
        return {};
    // Little-endian, so the highest byte is taken first: 2C 01 00 00 gives 0, 0, 1 and then 1 *
    // 256 + 44 = 300. quint8 keeps bytes from 80 hex up from counting as negative.
    const auto le = [&](int at, int size) {
        int value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value * 256 + quint8(bytes[at + i]);
        return value;
    };
    return {le(18, 4), le(22, 4), le(28, 2)};
}

// A page of a picture, a framed field picture, an EAN-13 code at module "1,50" and a
// text.
struct PicturePage {
    PicturePage()
    {
        TSiReportElement &picture = b.element(TSiReportElement::kPicture, 10, 10, 80, 50);
        // The pixels come from this image. The file named two lines below is not created by the
        // test; only its name is set.
        picture.Picture =
            std::make_unique<QImage>(checkerboard(40, 20, 5, qRgb(200, 30, 30), qRgb(30, 30, 200)));
        b.place(picture).SetPictureFile(QStringLiteral("obr.png"));
        TSiReportElement &field = b.element(TSiReportElement::kFieldValue, 100, 10, 60, 60);
        field.Options = 2; // top
        field.PenWidth = 2;
        field.Alignment = 2;
        field.SetOption4(true); // stretched, keeping the aspect
        field.SetOption5(true);
        b.place(field).SetPicture(checkerboard(30, 10, 5, qRgb(200, 30, 30), qRgb(30, 30, 200)));
        TSiReportElement &code = b.element(TSiReportElement::kBarcode, 10, 100, 300, 60);
        // For a barcode the pen fields have another meaning: PenStyle holds the kind of code and
        // PenWidth the number of a module size.
        code.PenStyle = barcode::Ean13;
        code.PenWidth = 12; // "1,50"
        code.SetOption4(true);
        // Twelve digits; the thirteenth is worked out when the code is drawn. The digits in odd
        // places add up to 20, the others to 23, and 20 + 3 * 23 = 89 needs 1 to reach 90, so the
        // scan must read 4006381333931.
        b.place(code, QStringLiteral("400638133393"));
        b.text(10, 200, QStringLiteral("Popis"));
    }
    // Members are built in the order of declaration and destroyed in reverse, so the guard is
    // there before the builder and goes after it.
    PageSetupGuard guard;
    StoreBuilder b;
};

} // namespace

TEST(HtmlPage, PicturesAndBarcodesAreBitmapsOfTheElementSizeNamedByDrawingOrder)
{
    PicturePage p;
    QTemporaryDir dir;
    const QByteArray html = htmlOf(p.b.store, 0, dir.path(), QStringLiteral("s1_.bmp"));
    // The graphic kinds first, latest first: barcode, picture; then the text kinds, the
    // field picture among them, latest first.
    const std::string body = html.mid(int(sizeof kHead) - 1).toStdString();
    // The numbers count every element drawn and not just the bitmaps: barcode 1, picture 2, text
    // 3, field picture 4. The text writes no bitmap, so s1_3.bmp must be missing.
    const std::string expected =
        "<DIV STYLE=\"font: 0pt; position: absolute; top: 100px; left: 10px; width: 300px; height: "
        "60px;\"><IMG "
        "SRC=\"s1_1.bmp\" ALT=\"\"></DIV>\n"
        "<DIV STYLE=\"font: 0pt; position: absolute; top: 10px; left: 10px; width: 80px; height: "
        "50px;\"><IMG "
        "SRC=\"s1_2.bmp\" ALT=\"\"></DIV>\n"
        "<DIV STYLE=\"position: absolute; top: 200px; left: 10px; width: 300px; height: 30px; font: 12pt "
        "DejaVu "
        "Sans; color: #000000\">Popis</DIV>\n"
        "<DIV STYLE=\"font: 0pt; position: absolute; top: 10px; left: 100px; width: 60px; height: 60px; "
        "border-top: 2px solid #000000;\"><IMG SRC=\"s1_4.bmp\" ALT=\"\"></DIV>\n"
        "</BODY> </HTML>\n";
    EXPECT_EQ(body, expected);

    // The sizes are those of the element boxes, not of the pictures in them: the 40 x 20 picture
    // gives a bitmap of 80 x 50.
    const struct {
        const char *name;
        int width, height;
    } bitmaps[] = {{"s1_1.bmp", 300, 60}, {"s1_2.bmp", 80, 50}, {"s1_4.bmp", 60, 60}};
    for (const auto &bitmap : bitmaps) {
        SCOPED_TRACE(bitmap.name);
        const BmpHeader header = bmpHeader(QDir(dir.path()).filePath(QString::fromUtf8(bitmap.name)));
        EXPECT_EQ(header.width, bitmap.width);
        EXPECT_EQ(header.height, bitmap.height);
        EXPECT_EQ(header.bitsPerPixel, 24);
    }
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("s1_3.bmp"))));

    // The picture at its own size at the left, white beyond it.
    const QImage picture(QDir(dir.path()).filePath(QStringLiteral("s1_2.bmp")));
    // The squares are 5 pixels wide, so x 2 and x 7 lie in neighbouring squares; enlarged twice,
    // both would fall into the first. The white points lie past the picture's 40 columns and past
    // its 20 rows.
    EXPECT_EQ(picture.pixel(2, 2), qRgb(30, 30, 200));
    EXPECT_EQ(picture.pixel(7, 2), qRgb(200, 30, 30));
    EXPECT_EQ(picture.pixel(50, 10), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(10, 30), qRgb(255, 255, 255));
    // The field picture stretched to the full width, its proportions kept: 60 x 20.
    const QImage field(QDir(dir.path()).filePath(QStringLiteral("s1_4.bmp")));
    // 60 / 30 doubles the 30 x 10 picture to 60 x 20, so (59, 19) is its last pixel and row 25 is
    // already below it.
    EXPECT_EQ(field.pixel(59, 19), qRgb(30, 30, 200));
    EXPECT_EQ(field.pixel(30, 25), qRgb(255, 255, 255));

    // Bars in black and white only, read back by zbar.
    QImage code(QDir(dir.path()).filePath(QStringLiteral("s1_1.bmp")));
    code = code.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < code.height(); ++y)
        for (int x = 0; x < code.width(); ++x)
            ASSERT_TRUE(code.pixel(x, y) == qRgb(0, 0, 0) || code.pixel(x, y) == qRgb(255, 255, 255));
    // A white margin of 30 pixels on each side, since a reader needs empty space around the code
    // and the bitmap may have bars right at its edge.
    QImage quiet(code.width() + 60, code.height() + 60, QImage::Format_RGB32);
    quiet.fill(Qt::white);
    QPainter(&quiet).drawImage(30, 30, code);
    const std::vector<ScannedSymbol> symbols = scanWithZbar(quiet);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].type, "EAN-13");
    EXPECT_EQ(symbols[0].data, "4006381333931");
}

// Shrinking keeps every bar: a 6 x 6 block with one black pixel is black. EAN-13 at
// module "0,50" is one device pixel in six, so it would vanish otherwise.
TEST(HtmlPage, ThinBarsSurviveTheShrinking)
{
    PageSetupGuard guard;
    StoreBuilder b;
    TSiReportElement &code = b.element(TSiReportElement::kBarcode, 0, 0, 200, 20);
    code.PenStyle = barcode::Ean13;
    // In the large drawing the guard is black at 0-3, white at 4-7 and black at 8-11. Blocks 0-5
    // and 6-11 both contain black, so pixels 0 and 1 must be black.
    code.PenWidth = 4; // "0,50": a module of 4 pixels at six times the size
    code.SetOption4(true);
    b.place(code, QStringLiteral("400638133393"));
    QTemporaryDir dir;
    htmlOf(b.store, 0, dir.path(), QStringLiteral("c"));
    const QImage image(QDir(dir.path()).filePath(QStringLiteral("c1.bmp")));
    // Start guard 101 at 4/6 pixel a module: black from x 0 to at least the third module.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 10), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 10), qRgb(0, 0, 0));
}

TEST(HtmlPage, FailuresWriteNothingAndLeaveNoBitmap)
{
    PicturePage p;
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // The second bitmap's name is taken by a folder: the first is removed again.
    ASSERT_TRUE(folder.mkdir(QStringLiteral("s2.bmp")));
    struct Case {
        const char *name;
        int page;
        QString dir;
    };
    const Case cases[] = {
        {"page before the first", -1, dir.path()},
        {"page after the last", 1, dir.path()},
        {"no such folder", 0, folder.filePath(QStringLiteral("chybi"))},
        {"a bitmap that cannot be written", 0, dir.path()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_FALSE(p.b.store.SaveHtmlPage(buffer, c.dir, c.page, QStringLiteral("s.bmp")));
        // Nothing may reach the device before the last bitmap is written, since what has been sent
        // can't be taken back.
        EXPECT_EQ(buffer.size(), 0);
        // QDir::Files leaves folders out, so the folder s2.bmp made above doesn't count.
        EXPECT_EQ(folder.entryList(QDir::Files), QStringList());
    }
    // The picture name must be used as given: s.bmp leads to s2.bmp and so to the same failure.
    // The list below then shows that no s.html stays behind either.
    EXPECT_FALSE(
        SaveHtmlPageFile(p.b.store, dir.path(), QStringLiteral("s.html"), 0, QStringLiteral("s.bmp")));
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList());

    TSestVystup empty;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(empty.SaveHtmlPage(buffer, dir.path(), 0, QStringLiteral("s.bmp")));
}

// A picture name is an attribute value like any other; without a folder the bitmaps
// go into the current one.
TEST(HtmlPage, BitmapNamesAreEscapedAndWithoutAFolderStayInTheCurrentOne)
{
    PageSetupGuard guard;
    StoreBuilder b;
    TSiReportElement &e = b.element(TSiReportElement::kPicture, 0, 0, 4, 4);
    e.Picture = std::make_unique<QImage>(4, 4, QImage::Format_RGB32);
    b.place(e).SetPictureFile(QStringLiteral("x.png"));
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back before the checks.
    // Nothing in between may return early; htmlOf uses EXPECT for that reason too.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QByteArray html = htmlOf(b.store, 0, QString(), QStringLiteral("a\"&<b>.bmp"));
    QDir::setCurrent(previous);
    EXPECT_TRUE(html.contains("<IMG SRC=\"a&quot;&amp;&lt;b&gt;1.bmp\" ALT=\"\">"));
    // On disk the name keeps its raw characters and only the HTML has them escaped. The file
    // system must allow quotes and angle brackets in names.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("a\"&<b>1.bmp")});
}

TEST(HtmlPage, FileNamesPutTheNumberInPlaceOfTheExtension)
{
    // Page numbers are passed from 0 and written from 1, element numbers are written as they are.
    // A dot in a folder name is not an extension, and a bitmap ends in .bmp whatever extension
    // came in. Without the underscore, page 1 element 13 and page 11 element 3 would both be
    // r113.bmp.
    const struct {
        QString got, expected;
    } cases[] = {
        {HtmlPageFileName(QStringLiteral("a.html"), 0), QStringLiteral("a1.html")},
        {HtmlPageFileName(QStringLiteral("dir.x/vystup"), 11), QStringLiteral("dir.x/vystup12.html")},
        {HtmlPagePictureName(QStringLiteral("p.bmp"), 1), QStringLiteral("p2_.bmp")},
        {HtmlBitmapName(QStringLiteral("p2_.bmp"), 13), QStringLiteral("p2_13.bmp")},
        {HtmlBitmapName(QStringLiteral("report"), 3), QStringLiteral("report3.bmp")},
        // Page 1 element 13 and page 13 element 1 stay apart.
        {HtmlBitmapName(HtmlPagePictureName(QStringLiteral("r.html"), 12), 1), QStringLiteral("r13_1.bmp")},
        {HtmlBitmapName(HtmlPagePictureName(QStringLiteral("r.html"), 0), 13), QStringLiteral("r1_13.bmp")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.expected);
}

// Barcode elements drawn in pages: every symbology that zbar reads, one code of each
// per page with each page's own texts, rendered at 600 dpi and read back.

#include "StoreTestSupport.h"
#include "report/engine/barcode/BarcodePattern.h"
#include "tests/report/engine/barcode/BarcodeImage.h"
#include "tests/report/engine/page/PageSetupGuard.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using namespace barcode;

namespace
{

// The check digit of an EAN or UPC number: weights 3 and 1 from the right.
char eanCheck(const std::string &digits)
{
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 ? 1 : 3);
    return char('0' + (10 - sum % 10) % 10);
}

struct PageCode {
    int symbology;
    bool checkDigit;
    const char *zbarType;
    // The element's text on page r and what zbar reads from it.
    std::function<std::string(int)> text;
    std::function<std::string(int)> read;
};

const std::vector<PageCode> &pageCodes()
{
    const auto n = [](int r) { return std::to_string(r); };
    static const std::vector<PageCode> codes = {
        {Interleaved2of5, false, "I2/5", [=](int r) { return "1234567" + n(r); },
         [=](int r) { return "1234567" + n(r); }},
        {Code39, false, "CODE-39", [=](int r) { return "KOD-" + n(r); },
         [=](int r) { return "KOD-" + n(r); }},
        {Code39Full, false, "CODE-39", [=](int r) { return "kod" + n(r); },
         [=](int r) { return "+K+O+D" + n(r); }},
        {Code128A, false, "CODE-128", [=](int r) { return "PLODINA " + n(r); },
         [=](int r) { return "PLODINA " + n(r); }},
        {Code128B, false, "CODE-128", [=](int r) { return "Odruda " + n(r); },
         [=](int r) { return "Odruda " + n(r); }},
        {Code128C, false, "CODE-128", [=](int r) { return "123" + n(r); },
         [=](int r) { return "123" + n(r); }},
        {Code93, false, "CODE-93", [=](int r) { return "KOD93-" + n(r); },
         [=](int r) { return "KOD93-" + n(r); }},
        {Code93Full, false, "CODE-93", [=](int r) { return "kod93/" + n(r); },
         [=](int r) { return "kod93/" + n(r); }},
        {Codabar, false, "Codabar", [=](int r) { return "4711" + n(r); },
         [=](int r) { return "A4711" + n(r) + "B"; }},
        {Ean8, true, "EAN-8", [=](int r) { return "963850" + n(r); },
         [=](int r) { return ("963850" + n(r)) + eanCheck("963850" + n(r)); }},
        {Ean13, true, "EAN-13", [=](int r) { return "40063813339" + n(r); },
         [=](int r) { return ("40063813339" + n(r)) + eanCheck("40063813339" + n(r)); }},
        {UpcA, true, "UPC-A", [=](int r) { return "0360002914" + n(r); },
         [=](int r) { return ("0360002914" + n(r)) + eanCheck("0360002914" + n(r)); }},
        {UpcE0, true, "UPC-E",
         [=](int r) {
             return std::vector<std::string>{"123456", "654321", "123450"}[r];
         },
         [=](int r) {
             return std::vector<std::string>{"01234565", "06543217", "01234505"}[r];
         }},
        {UpcSupp2, false, "EAN-2", [=](int r) { return "4" + n(r); }, [=](int r) { return "4" + n(r); }},
        {UpcSupp5, false, "EAN-5", [=](int r) { return "5249" + n(r); },
         [=](int r) { return "5249" + n(r); }},
    };
    return codes;
}

// The part of the rendered page at `dpi` covering `area` (1/100 inch) and `margin` pixels
// around it.
QImage renderedRegion(const TSestVystup &store, int dpi, const QRect &area, int margin)
{
    const double scale = dpi / 100.0;
    const QRect pixels(int(area.x() * scale) - margin, int(area.y() * scale) - margin,
                       int(area.width() * scale) + 2 * margin, int(area.height() * scale) + 2 * margin);
    QImage image(pixels.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-pixels.topLeft());
    store.DrawPage(painter,
                   TRect{0, 0, int(store.SheetWidth() * scale) - 1, int(store.SheetHeight() * scale) - 1});
    return image;
}

TEST(BarcodePages, EveryReadableCodeOfEveryPageReadsBackAt600Dpi)
{
    PageSetupGuard guard;
    StoreBuilder b;
    const int pages = 3;
    std::vector<QRect> areas;
    for (int page = 0; page < pages; ++page) {
        int y = 20;
        for (const PageCode &c : pageCodes()) {
            TSiReportElement &e = b.element(TSiReportElement::kBarcode, 30, y, 400, 50);
            e.PenStyle = c.symbology;
            e.PenWidth = 6; // a module of 6 pixels at 600 dpi
            e.SetOption4(c.checkDigit);
            e.SetOption5(page == 1); // the text written over the bars' top
            b.place(e, QString::fromStdString(c.text(page)), page);
            if (page == 0)
                areas.push_back(QRect(e.X, e.Y, e.Width, e.Height));
            y += 65;
        }
    }
    for (int page = 0; page < pages; ++page) {
        b.store.SelectPage(page);
        for (std::size_t i = 0; i < pageCodes().size(); ++i) {
            const PageCode &c = pageCodes()[i];
            SCOPED_TRACE(testing::Message() << "page " << page + 1 << " symbology " << c.symbology);
            const std::vector<ScannedSymbol> symbols =
                scanWithZbar(renderedRegion(b.store, 600, areas[i], 60));
            ASSERT_EQ(symbols.size(), 1u);
            EXPECT_EQ(symbols[0].type, c.zbarType);
            EXPECT_EQ(symbols[0].data, c.read(page));
        }
    }
}

// The module is the element's pen width in page units: at 600 dpi the narrowest bar
// of a code with pen width 12 is 12 pixels, at 100 dpi 2.
TEST(BarcodePages, ModuleIsThePenWidthInPageUnits)
{
    PageSetupGuard guard;
    StoreBuilder b;
    TSiReportElement &e = b.element(TSiReportElement::kBarcode, 0, 0, 300, 50);
    e.PenStyle = Ean13;
    e.PenWidth = 12;
    e.SetOption4(true);
    b.place(e, QStringLiteral("400638133393"));
    b.store.SelectPage(0);
    const QImage page = renderedRegion(b.store, 600, QRect(0, 0, 300, 50), 0);
    // EAN-13 starts black 1, white 1, black 1 modules.
    EXPECT_EQ(blackWhiteRuns(page, 200).at(0), 12);
    EXPECT_EQ(blackWhiteRuns(page, 200).at(1), 12);
}

// A text the symbology cannot encode draws no bars, and the page goes on.
TEST(BarcodePages, CodeThatCannotBeDrawnLeavesTheRestOfThePage)
{
    PageSetupGuard guard;
    StoreBuilder b;
    for (const auto &[symbology, text] : std::vector<std::pair<int, QString>>{
             {Ean13, "12AB"}, {Code39, "lower"}, {255, "x"}, {Code128C, QString(1000, u'9')}}) {
        TSiReportElement &e = b.element(TSiReportElement::kBarcode, 0, 0, 300, 50);
        e.PenStyle = symbology;
        e.PenWidth = 4;
        b.place(e, text);
    }
    TSiReportElement &zero = b.element(TSiReportElement::kBarcode, 0, 100, 300, 50);
    zero.PenStyle = Code39;
    zero.PenWidth = 0; // a module below one is one
    zero.Angle = 3600;
    b.place(zero, QStringLiteral("A"));
    b.text(0, 200, QStringLiteral("Konec"));
    b.store.SelectPage(0);
    EXPECT_EQ(textsOf(b.store.PageMetafile()), QStringList({"Konec"}));
    EXPECT_GT(opsOf(b.store.PageMetafile(), plat::OpKind::Polygon).size(), 0u) << "the Code 39 of \"A\"";
}

} // namespace

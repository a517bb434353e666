// Barcode elements drawn in pages: every symbology that zbar reads, one code of each
// per page with each page's own texts, rendered at 600 dpi and read back.

#include "MetafileReaders.h"
#include "StoreTestSupport.h"
#include "report/engine/barcode/BarcodePattern.h"
#include "tests/report/engine/barcode/BarcodeImage.h"
#include "tests/report/engine/barcode/ReadableCodes.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/store/RenderedRegion.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace barcode;

namespace
{

TEST(BarcodePages, EveryReadableCodeOfEveryPageReadsBackAt600Dpi)
{
    PageSetupGuard guard;
    StoreBuilder b;
    const int pages = 3;
    std::vector<QRect> areas;
    for (int page = 0; page < pages; ++page) {
        int y = 20;
        for (const ReadableCode &c : readableCodes()) {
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
        for (std::size_t i = 0; i < readableCodes().size(); ++i) {
            const ReadableCode &c = readableCodes()[i];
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

// The height of the font each text run of the recording is drawn in, by its text.
std::map<QString, int> fontHeightsOfTexts(const plat::Recording &recording)
{
    std::map<QString, int> heights;
    int height = 0;
    for (const plat::RecordedOp &op : recording.operations()) {
        if (op.kind == plat::OpKind::SetFont)
            height = recording.fonts()[op.ref].height;
        else if (op.kind == plat::OpKind::Text)
            heights[textOf(recording, op)] = height;
    }
    return heights;
}

// A code with a module of 4 writes its text in 12-point Arial: as tall as a text element
// in 12-point Arial, in the page and in the page's EMF (as emf2svg reads it).
TEST(BarcodePages, TextUnderTheBarsIsAsTallAsATextElementOfItsSize)
{
    PageSetupGuard guard;
    StoreBuilder b;
    TSiReportElement &code = b.element(TSiReportElement::kBarcode, 0, 0, 300, 80);
    code.PenStyle = Ean13;
    code.PenWidth = 4;
    code.SetOption4(true);
    code.SetOption5(true);
    b.place(code, QStringLiteral("400638133393"));
    TSiReportElement &text = b.text(0, 150, QStringLiteral("Popisek"));
    text.Font.name = QStringLiteral("Arial");
    b.store.SelectPage(0);

    const std::map<QString, int> heights = fontHeightsOfTexts(b.store.PageMetafile());
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_EQ(heights.at(QStringLiteral("4006381333931")), heights.at(QStringLiteral("Popisek")));
    EXPECT_NEAR(heights.at(QStringLiteral("Popisek")), 100, 1) << "12 points at 600 units per inch";

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = folder.filePath(QStringLiteral("kod.emf"));
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(b.store.SavePageMetafile(file, 0, true));
    }
    const ToolRun conversion = runTool(QStringLiteral("emf2svg-conv"), {"-i", name, "-o", name + ".svg"});
    ASSERT_EQ(conversion.exitCode, 0) << conversion.output.toStdString();
    const QString svg = fileText(name + ".svg");
    const QRegularExpression fontSize(
        QStringLiteral("font-size=\"([0-9.]+)\"[^>]*>(?:<!\\[CDATA\\[)?([^<\\]]+)"));
    std::map<QString, double> svgSizes;
    for (const QRegularExpressionMatch &m : fontSize.globalMatch(svg))
        svgSizes[m.captured(2).trimmed()] = m.captured(1).toDouble();
    ASSERT_TRUE(svgSizes.contains(QStringLiteral("Popisek"))) << svg.toStdString();
    ASSERT_TRUE(svgSizes.contains(QStringLiteral("4006381333931"))) << svg.toStdString();
    EXPECT_EQ(svgSizes.at(QStringLiteral("4006381333931")), svgSizes.at(QStringLiteral("Popisek")));
}

} // namespace

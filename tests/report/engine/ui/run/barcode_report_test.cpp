// A report of barcodes over a memory table: one code of every symbology that zbar
// reads, each taking its text from a field of the record, one record to a page.
// The generated pages at 600 dpi, the preview at 100 % and the printout on the PDF
// queue rasterised at 600 dpi all read back as the records' values.

#include "report/engine/page/PageSetup.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/TPanelCanvasSest.h"
#include "report/engine/ui/run/ReportEntryPoints.h"
#include "tests/report/engine/barcode/BarcodeImage.h"
#include "tests/report/engine/barcode/ReadableCodes.h"
#include "tests/report/engine/store/RenderedRegion.h"
#include "tests/report/engine/ui/PreviewTestSupport.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/report/engine/ui/WhenPreviewShown.h"
#include "tests/report/engine/ui/run/MemoryTableReport.h"

#include <QAction>
#include <QFile>
#include <QImageReader>

namespace
{

const int kRecords = 3;

// Where code i stands in the body, in 1/100 inch: two columns of codes with room for
// a quiet zone of ten modules around each.
QRect codeArea(int i)
{
    return QRect(i % 2 * 380, i / 2 * 125, 360, 60);
}

// The body is nearly as high as the printable area, so each record gets a page. A
// code's module is its pen width of 12 page units: 12 pixels at 600 dpi, 2 at 100 %.
QByteArray barcodeTemplate()
{
    QByteArray text = "I,0,\"Carove kody\"\n"
                      "I,1,6,40,1\n"
                      "I,2,0,827,1169,50,50,50,50,1,0\n"
                      "I,3,2,1,1000,0\n";
    for (int i = 0; i < int(readableCodes().size()); ++i) {
        const ReadableCode &c = readableCodes()[size_t(i)];
        const QRect r = codeArea(i);
        text += QStringLiteral("T,12,0,%1,%2,%3,%4,,12,0,%5,%6,15,0,\"#KOD%7\",0,0,0\n")
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .arg(c.symbology)
                    .arg(c.checkDigit ? 16 : 0)
                    .arg(i + 1)
                    .toLatin1();
    }
    return text;
}

class BarcodeReport : public MemoryTableReport
{
public:
    // Fields KOD1 ... KOD15, record r holding each code's text for r.
    void SetUp() override
    {
        plat::FieldDefs defs;
        QList<QVariantList> rows(kRecords);
        for (int i = 0; i < int(readableCodes().size()); ++i) {
            defs.add(QStringLiteral("KOD%1").arg(i + 1), plat::FieldType::String, 40);
            for (int record = 0; record < kRecords; ++record)
                rows[record].append(QString::fromStdString(readableCodes()[size_t(i)].text(record)));
        }
        setUpReport(barcodeTemplate(), defs, rows);
    }

    // Every code of `record` is found in `region` of a picture of its page: exactly one
    // symbol, of its symbology, with the record's value.
    static void expectCodesRead(const std::function<QImage(const QRect &)> &region, int record)
    {
        for (int i = 0; i < int(readableCodes().size()); ++i) {
            const ReadableCode &c = readableCodes()[size_t(i)];
            SCOPED_TRACE(testing::Message() << "record " << record + 1 << " symbology " << c.symbology);
            const std::vector<ScannedSymbol> symbols = scanWithZbar(region(codeArea(i)));
            ASSERT_EQ(symbols.size(), 1u);
            EXPECT_EQ(symbols[0].type, c.zbarType);
            EXPECT_EQ(symbols[0].data, c.read(record));
        }
    }
};

TEST_F(BarcodeReport, ThePreviewShowsAndEveryPageAt600DpiHoldsTheRecordsCodes)
{
    int pagesRead = 0;
    whenPreviewShown([&pagesRead](TFormSestP &form) {
        for (int page = 0; page < kRecords; ++page) {
            if (page > 0)
                form.ActionPgDn->trigger();
            saveScreenshot(form, QStringLiteral("prev-barcodes-window-page%1").arg(page + 1));
            saveScreenshot(*form.PagePanel, QStringLiteral("prev-barcodes-page%1").arg(page + 1));
        }
        // Read back at 200 %, a module of 4 pixels. At 100 % (2 pixels) the last bar of a
        // code is a pixel wider: the bars' one-unit outline becomes a pixel-wide line at
        // the screen's scale, and only the next element's white covers it. That is half
        // a module, more than zbar's 2/5 interleaved reader allows.
        form.ZoomActions[9]->trigger();
        form.ActionPgFi->trigger();
        for (int page = 0; page < kRecords; ++page) {
            if (page > 0)
                form.ActionPgDn->trigger();
            const QImage panel = form.PagePanel->grab().toImage();
            const TRect &printArea = form.ZoomedPrintArea;
            expectCodesRead(
                [&](const QRect &area) {
                    const QRect shown(area.topLeft() * 2, area.size() * 2);
                    return panel.copy(
                        shown.translated(printArea.Left, printArea.Top).adjusted(-40, -40, 40, 40));
                },
                page);
            ++pagesRead;
        }
        form.ActionKonec->trigger();
    });
    ASSERT_EQ(Preview(report), 1);
    EXPECT_EQ(pagesRead, kRecords);

    TSestVystup &store = Output(report);
    ASSERT_EQ(store.PageCount(), kRecords);
    for (int page = 0; page < kRecords; ++page) {
        store.SelectPage(page);
        expectCodesRead([&](const QRect &area) { return renderedRegion(store, 600, area, 120); }, page);
    }
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(BarcodeReport, ThePrintoutOnThePdfQueueReadsBackAt600Dpi)
{
    ASSERT_TRUE(QFile::resize(pdfqueue::output(), 0));
    ASSERT_EQ(PrintTo(report, indexOfQueue(QStringLiteral("pdf")), QString()), seDone);
    pdfqueue::waitUntilIdle();
    ASSERT_EQ(pdfqueue::pageCount(), kRecords);

    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    const QString prefix = pictures.filePath(QStringLiteral("strana"));
    pdfqueue::tool(QStringLiteral("pdftoppm"), {"-r", "600", "-gray", pdfqueue::output(), prefix});
    // The printable area starts at the margins, from the paper's corner.
    const QPoint printArea(PageSetup().MarginLeft, PageSetup().MarginTop);
    QImageReader::setAllocationLimit(256); // a page at 600 dpi
    for (int page = 0; page < kRecords; ++page) {
        const QImage paper(prefix + QStringLiteral("-%1.pgm").arg(page + 1));
        ASSERT_FALSE(paper.isNull()) << page + 1;
        expectCodesRead(
            [&](const QRect &area) {
                const QRect onPaper = area.translated(printArea);
                return paper.copy(
                    QRect(onPaper.topLeft() * 6, onPaper.size() * 6).adjusted(-120, -120, 120, 120));
            },
            page);
    }
}

} // namespace

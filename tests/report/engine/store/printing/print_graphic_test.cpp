// Graphic printing of hand-built stores on the private print server's PDF queue,
// read back with poppler's tools.

#include "platform/gfx/RecordingPlayer.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/store/printing/PrintGraphic.h"
#include "report/engine/template/TSiReportElement.h"
#include "tests/report/engine/barcode/BarcodeImage.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/template/TestReport.h"
#include "tests/support/PrintQueues.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cups/cups.h>
#include <gtest/gtest.h>

namespace
{

// Hand-built pages are printed with PrintGraphic to the pdf queue, and out.pdf is read back as a
// page count, as text or as a raster picture. Each test fills the fixture's store, prints, and
// waits for the queue to be idle before it looks at the file or the job list, because the server
// may still be working when PrintGraphic returns. Job counts are compared with a count taken
// beforehand, since the queue also lists the jobs of earlier tests.
QString outputPdf()
{
    return qEnvironmentVariable("POLNAR_CUPS_DIR") + QStringLiteral("/out.pdf");
}

// Every job the queue has seen, finished or not.
int jobCount()
{
    return int(queueJobs("pdf").size());
}

// The title of the queue's newest job.
QString lastJobTitle()
{
    const std::vector<QueueJob> jobs = queueJobs("pdf");
    return jobs.empty() ? QString() : jobs.back().title;
}

// Waits at most a minute and decodes the standard output as UTF-8. A tool that cannot start or
// that fails gives an empty or partial text and no error, so it is the callers' expectations that
// notice.
QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Answers 0 when pdfinfo prints no page count, as for the empty file that SetUp leaves behind.
int pdfPageCount()
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch m = pages.match(toolOutput(QStringLiteral("pdfinfo"), {outputPdf()}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

class PrintGraphicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file is cut to no bytes, not deleted. QFile::resize fails when there is no file, so
        // out.pdf has to exist before the first test runs.
        ASSERT_TRUE(QFile::resize(outputPdf(), 0)) << "no output of an earlier run";
        SelectPrinter(int(GetPrinterNames().indexOf(QStringLiteral("pdf"))));
        store = std::make_unique<TSestVystup>();
    }

    // A page with a framed rectangle along the sheet and a text.
    void addPage(const QString &text)
    {
        // The page count is also the index of the next free page, so each call appends a page: the
        // first fills page 0, the second page 1.
        const int page = store->PageCount();
        auto frame = std::make_unique<TSiReportElement>(&report);
        frame->Kind = TSiReportElement::kRectangle;
        frame->Zoom = 1; // no fill
        auto label = std::make_unique<TSiReportElement>(&report);
        label->Kind = TSiReportElement::kText;
        label->Font.name = QStringLiteral("DejaVu Sans");
        label->Font.size = 20;
        store->AddElement(std::make_unique<TVystPrvek>(frame.get(), 0, 0, 200, 100), page);
        auto out = std::make_unique<TVystPrvek>(label.get(), 20, 20, 400, 50);
        out->SetText(text);
        store->AddElement(std::move(out), page);
        // Moving a unique_ptr leaves the element at its address, so the raw pointers given to the
        // TVystPrvek objects above stay good, even when the vector grows.
        elements.push_back(std::move(frame));
        elements.push_back(std::move(label));
    }

    // Members are destroyed from last to first: the store, then the template elements its entries
    // were made from, then the report those elements were made with, and the guard at the end.
    // Keep this order when adding members.
    PageSetupGuard guard;
    TestReport report;
    std::vector<std::unique_ptr<TSiReportElement>> elements;
    std::unique_ptr<TSestVystup> store;
};

// The end page 9999 lies far past the store, yet the PDF has three pages: the range is clipped to
// the pages there are.
TEST_F(PrintGraphicTest, PagesGoToTheQueueInOrderWithTheTitle)
{
    for (const char *text : {"PRVNI", "DRUHA", "TRETI"})
        addPage(QString::fromLatin1(text));
    // Starts as true to show that a flag left set does not stop a new run; PrintGraphic has to
    // clear it.
    bool cancel = true;
    EXPECT_EQ(PrintGraphic(*store, 1, 9999, cancel, QString::fromUtf8("Přihlášky"), 1),
              plat::PrintStatus::Sent);
    EXPECT_FALSE(cancel);
    waitUntilQueueIsIdle("pdf");
    EXPECT_EQ(pdfPageCount(), 3);
    EXPECT_EQ(lastJobTitle(), QString::fromUtf8("Přihlášky"));
    EXPECT_TRUE(
        toolOutput(QStringLiteral("pdfinfo"), {outputPdf()}).contains(QString::fromUtf8("Přihlášky")));
    const QString text = toolOutput(QStringLiteral("pdftotext"), {outputPdf(), QStringLiteral("-")});
    const qsizetype first = text.indexOf(QStringLiteral("PRVNI"));
    const qsizetype second = text.indexOf(QStringLiteral("DRUHA"));
    const qsizetype third = text.indexOf(QStringLiteral("TRETI"));
    // A missing word gives -1. With first at 0 or more, the rising order also proves that the
    // other two words were found.
    EXPECT_TRUE(first >= 0 && first < second && second < third) << text.toStdString();
    // pdftotext ends each page with a form feed, so three pages give three of them.
    EXPECT_EQ(text.count(u'\f'), 3) << "one page each";
}

// Two copies of three pages make 6 pages in the PDF, while the job count grows by only one.
TEST_F(PrintGraphicTest, CopiesAreMadeByTheServerFromOneJob)
{
    for (const char *text : {"PRVNI", "DRUHA", "TRETI"})
        addPage(QString::fromLatin1(text));
    const int before = jobCount();
    bool cancel = false;
    EXPECT_EQ(PrintGraphic(*store, 1, 3, cancel, QStringLiteral("kopie"), 2), plat::PrintStatus::Sent);
    waitUntilQueueIsIdle("pdf");
    EXPECT_EQ(jobCount(), before + 1);
    EXPECT_EQ(pdfPageCount(), 6);
}

// The range counts from one and includes both ends: 2 to 3 prints the pages at indexes 1 and 2 of
// the store.
TEST_F(PrintGraphicTest, RangeOfPagesIsPrinted)
{
    for (const char *text : {"PRVNI", "DRUHA", "TRETI"})
        addPage(QString::fromLatin1(text));
    bool cancel = false;
    EXPECT_EQ(PrintGraphic(*store, 2, 3, cancel, QStringLiteral("rozsah"), 1), plat::PrintStatus::Sent);
    waitUntilQueueIsIdle("pdf");
    EXPECT_EQ(pdfPageCount(), 2);
    const QString text = toolOutput(QStringLiteral("pdftotext"), {outputPdf(), QStringLiteral("-")});
    EXPECT_FALSE(text.contains(QStringLiteral("PRVNI")));
    EXPECT_TRUE(text.contains(QStringLiteral("TRETI")));
}

// No page in the range: no job at all, and the run counts as done.
TEST_F(PrintGraphicTest, EmptyRangeStartsNoJob)
{
    // One count covers the three calls below, so a job started by any of them would make the last
    // comparison fail.
    const int before = jobCount();
    bool cancel = false;
    EXPECT_EQ(PrintGraphic(*store, 1, 9999, cancel, QStringLiteral("prazdna"), 1), plat::PrintStatus::Sent)
        << "no pages";
    addPage(QStringLiteral("JEDNA"));
    addPage(QStringLiteral("DVE"));
    EXPECT_EQ(PrintGraphic(*store, 3, 2, cancel, QStringLiteral("obracene"), 2), plat::PrintStatus::Sent)
        << "start after end";
    EXPECT_EQ(PrintGraphic(*store, 5, 9999, cancel, QStringLiteral("za koncem"), 1), plat::PrintStatus::Sent)
        << "start past the pages";
    waitUntilQueueIsIdle("pdf");
    EXPECT_EQ(jobCount(), before);
}

// The progress box's cancel, pressed while the first page prints, stops the job: the
// run answers false and sends no second copy.
TEST_F(PrintGraphicTest, CancelAfterTheFirstPageAbortsTheJob)
{
    for (const char *text : {"PRVNI", "DRUHA", "TRETI"})
        addPage(QString::fromLatin1(text));
    const int before = jobCount();
    bool cancel = false;
    // Stays 0 if the timer never fires, which the expectation of 1 below would report. Nothing in
    // the test runs the event loop before PrintGraphic, so the zero timer has to fire during
    // printing.
    int pagesBeforeCancel = 0;
    // Runs among the window events that printing lets through around its first page.
    QTimer::singleShot(0, [&] {
        // CurrentPage is an index from zero, so the value 1 means that the first page was selected
        // when the timer fired.
        pagesBeforeCancel = store->CurrentPage() + 1;
        cancel = true;
    });
    EXPECT_EQ(PrintGraphic(*store, 1, 3, cancel, QStringLiteral("zrusena"), 2), plat::PrintStatus::Cancelled);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(pagesBeforeCancel, 1) << "cancelled while the first page printed";
    EXPECT_EQ(store->CurrentPage(), 0) << "no page after it";
    waitUntilQueueIsIdle("pdf");
    EXPECT_EQ(jobCount(), before) << "the queue never saw the job, nor a second copy";
}

// A 100-dpi picture of the printed paper: the page's frame lands MarginLeft and
// MarginTop from the paper's edges, where the player puts it on a picture of the
// paper, and a printed background lands at its paper position.
TEST_F(PrintGraphicTest, PageAndBackgroundLandAtTheirPaperPositions)
{
    TPageSetup &setup = PageSetup();
    // The two margins differ, so a mix-up of x and y would show.
    setup.MarginLeft = 80;
    setup.MarginTop = 120;
    store->Clear();
    addPage(QStringLiteral("POZICE"));
    QImage background(20, 20, QImage::Format_RGB32);
    background.fill(qRgb(0, 0, 255));
    // The 20 by 20 picture is stretched over the rectangle from (300, 400) to (400, 500), measured
    // from the paper's corner without the margins.
    store->SetBackground(&background, TRect{300, 400, 400, 500}, true);
    bool cancel = false;
    ASSERT_EQ(PrintGraphic(*store, 1, 1, cancel, QStringLiteral("pozice"), 1), plat::PrintStatus::Sent);
    waitUntilQueueIsIdle("pdf");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString prefix = dir.filePath(QStringLiteral("strana"));
    // With -singlefile no page number is added to the prefix, so the picture is strana.png. At 100
    // dpi one pixel is a hundredth of an inch, the unit of the page setup, and positions can be
    // compared with no conversion.
    toolOutput(QStringLiteral("pdftoppm"), {"-r", "100", "-png", "-singlefile", outputPdf(), prefix});
    const QImage paper(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(paper.isNull());

    // The player's picture of the same page on the paper.
    QImage ours(paper.size(), QImage::Format_RGB32);
    ours.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&ours);
        store->SelectPage(0);
        // The rectangle is the sheet's own size moved by the margins, so this picture has the same
        // scale of one pixel to one unit as the rasterised paper.
        store->DrawPage(painter,
                        TRect{setup.MarginLeft, setup.MarginTop, setup.MarginLeft + store->SheetWidth(),
                              setup.MarginTop + store->SheetHeight()});
    }
    // Wants a dark pixel with dark ones 5 to the right and 5 below, as at the top left corner of a
    // frame, so a single dark speck is passed over. Only the top left quarter is searched, which
    // keeps x + 5 and y + 5 inside a picture of the paper's size. (-1, -1) means that no corner
    // was found.
    const auto frameCorner = [](const QImage &image) {
        for (int y = 0; y < image.height() / 2; ++y)
            for (int x = 0; x < image.width() / 2; ++x)
                if (qGray(image.pixel(x, y)) < 128 && qGray(image.pixel(x + 5, y)) < 128 &&
                    qGray(image.pixel(x, y + 5)) < 128)
                    return QPoint(x, y);
        return QPoint(-1, -1);
    };
    const QPoint printed = frameCorner(paper);
    EXPECT_NEAR(printed.x(), 80, 1);
    EXPECT_NEAR(printed.y(), 120, 1);
    const QPoint drawn = frameCorner(ours);
    EXPECT_NEAR(printed.x(), drawn.x(), 1);
    EXPECT_NEAR(printed.y(), drawn.y(), 1);

    const auto isBlue = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; };
    // The probes are the middle, points 10 pixels outside the left and top edges, and points 2
    // pixels inside two opposite corners. Together they show that the small picture fills its
    // rectangle and goes no further left or up.
    EXPECT_TRUE(isBlue(paper.pixel(350, 450))) << "inside the background";
    EXPECT_FALSE(isBlue(paper.pixel(290, 450)));
    EXPECT_FALSE(isBlue(paper.pixel(350, 390)));
    EXPECT_TRUE(isBlue(paper.pixel(302, 402)));
    EXPECT_TRUE(isBlue(paper.pixel(398, 498)));
}

// Barcodes printed on the PDF queue and rasterised at 600 dpi read back.
TEST_F(PrintGraphicTest, PrintedBarcodesReadBack)
{
    // Each row holds the symbology, the text given and the text the scanner should report. In the
    // first, twelve digits gain a check digit: weights 1 and 3 give 20 + 69 = 89, and 1 more makes
    // 90.
    const std::vector<std::tuple<int, QString, std::string>> codes = {
        {14, "400638133393", "4006381333931"},
        {6, "Kod 128", "Kod 128"},
        {3, "POLNAR", "POLNAR1"}}; // zbar keeps the Code 39 check character
    int y = 50;
    for (const auto &[symbology, text, read] : codes) {
        auto code = std::make_unique<TSiReportElement>(&report);
        code->Kind = TSiReportElement::kBarcode;
        // A barcode element carries its symbology number in PenStyle.
        code->PenStyle = symbology;
        code->PenWidth = 8;
        code->SetOption4(true);
        auto out = std::make_unique<TVystPrvek>(code.get(), 100, y, 400, 60);
        out->SetText(text);
        store->AddElement(std::move(out), 0);
        elements.push_back(std::move(code));
        y += 120;
    }
    bool cancel = false;
    ASSERT_EQ(PrintGraphic(*store, 1, 1, cancel, QStringLiteral("carove kody"), 1), plat::PrintStatus::Sent);
    waitUntilQueueIsIdle("pdf");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString prefix = dir.filePath(QStringLiteral("kody"));
    // The part of the paper the codes are on, with a quiet zone around them, at 600 dpi.
    const QPoint corner((PageSetup().MarginLeft + 100) * 6 - 100, (PageSetup().MarginTop + 50) * 6 - 100);
    // At 600 dpi a unit is 6 pixels. With margins of 50 and 70 the first code starts at (900,
    // 720), so the crop begins at (800, 620). Its width of 2600 is the code's 400 units, or 2400
    // pixels, plus 100 on either side.
    toolOutput(QStringLiteral("pdftoppm"),
               {"-r", "600", "-x", QString::number(corner.x()), "-y", QString::number(corner.y()), "-W",
                "2600", "-H", "1800", "-png", "-singlefile", outputPdf(), prefix});
    const QImage paper(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(paper.isNull());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(std::get<1>(codes[i]).toStdString());
        // The codes stand 120 units apart, which is 720 pixels, so strip i begins 100 pixels above
        // code i. Its height of 560 is the code's 360 plus 100 above and below, which keeps the
        // neighbouring codes out.
        const std::vector<ScannedSymbol> symbols = scanWithZbar(paper.copy(0, int(i) * 720, 2600, 560));
        ASSERT_EQ(symbols.size(), 1u);
        EXPECT_EQ(symbols[0].data, std::get<2>(codes[i]));
    }
}

// After the designer hands back a text, the report's pages are gone with the elements
// they showed: printing them starts no job and reads no freed element.
TEST_F(PrintGraphicTest, NewTemplateTextLeavesNothingToPrint)
{
    QFile file(qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/templates/writer_form.pts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TPredloha text;
    text.SetBytes(file.readAll());
    report.SetPredloha(text);
    // Every element goes onto page 0, so the range printed below would have a page if the pages
    // outlived the change of template.
    for (int i = 0; i < report.Sections.Count(); ++i)
        for (const auto &element : report.Sections.Get(i)->Elements)
            Output(report).AddElement(std::make_unique<TVystPrvek>(element.get(), element->X, element->Y,
                                                                   element->Width, element->Height),
                                      0);
    // The bytes are the same as before, and still the elements are replaced and the output
    // emptied.
    report.SetPredloha(text);
    const int before = jobCount();
    bool cancel = false;
    EXPECT_EQ(PrintGraphic(Output(report), 1, 9999, cancel, QStringLiteral("po zmene"), 1),
              plat::PrintStatus::Sent);
    waitUntilQueueIsIdle("pdf");
    EXPECT_EQ(jobCount(), before);
}

} // namespace

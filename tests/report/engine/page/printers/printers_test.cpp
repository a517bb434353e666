#include "platform/text/cp1250.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/printers/Printers.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/support/PrintQueues.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <cups/cups.h>
#include <gtest/gtest.h>

// These tests talk to the private print servers that the test run starts: CUPS_SERVER
// names the one with the "pdf" and "text" queues. ctest runs every test in a process of
// its own, so a test may point the process at the server without queues.

namespace
{

int indexOfQueue(const QString &queue)
{
    return int(GetPrinterNames().indexOf(queue));
}

class Printers : public ::testing::Test
{
protected:
    PageSetupGuard guard;
};

TEST_F(Printers, ListsTheServersQueuesWithTheDefaultCurrent)
{
    const QStringList names = GetPrinterNames();
    EXPECT_EQ(names.size(), 2);
    EXPECT_TRUE(names.contains(QStringLiteral("pdf")));
    EXPECT_TRUE(names.contains(QStringLiteral("text")));
    EXPECT_EQ(GetCurrentPrinterIndex(), indexOfQueue(QStringLiteral("pdf")));
    EXPECT_FALSE(PageSetup().PrinterReady) << "not ready before the first printout";
}

// A process that started on a server without queues has no current printer; it takes
// the default queue as soon as the server has one.
TEST_F(Printers, AProcessThatKnewNoPrinterTakesTheDefaultQueueOnceThereIsOne)
{
    const QByteArray withQueues = qgetenv("CUPS_SERVER");
    const QByteArray empty = qgetenv("POLNAR_CUPS_EMPTY_SERVER");
    ASSERT_FALSE(empty.isEmpty());
    qputenv("CUPS_SERVER", empty);
    cupsSetServer(empty.constData());
    EXPECT_EQ(CurrentPrinter().printerName(), QString());
    EXPECT_EQ(GetCurrentPrinterIndex(), -1);

    qputenv("CUPS_SERVER", withQueues);
    cupsSetServer(withQueues.constData());
    EXPECT_EQ(CurrentPrinter().printerName(), QStringLiteral("pdf"));
    EXPECT_EQ(GetCurrentPrinterIndex(), indexOfQueue(QStringLiteral("pdf")));
}

TEST_F(Printers, TextOnlyPrinterIsKnownByItsMakeAndModel)
{
    EXPECT_TRUE(IsTextOnlyPrinter(indexOfQueue(QStringLiteral("text")), QString()));
    EXPECT_EQ(GetCurrentPrinterIndex(), indexOfQueue(QStringLiteral("text")))
        << "the text queue is now current";
    EXPECT_FALSE(IsTextOnlyPrinter(indexOfQueue(QStringLiteral("pdf")), QStringLiteral("LPT1:")));
    EXPECT_FALSE(IsTextOnlyPrinter(99, QString())) << "outside the list: the default queue, the PDF one";
    EXPECT_EQ(GetCurrentPrinterIndex(), indexOfQueue(QStringLiteral("pdf")));
}

TEST_F(Printers, DeviceIsTheMakeAndModelAndPortTheDeviceAddress)
{
    const QString dir = qEnvironmentVariable("POLNAR_CUPS_DIR");
    QFile portFile(dir + QStringLiteral("/text-port"));
    ASSERT_TRUE(portFile.open(QIODevice::ReadOnly));
    const QString textPort = QString::fromLatin1(portFile.readAll().trimmed());

    QString device;
    QString port;
    GetPrinterDeviceAndPort(indexOfQueue(QStringLiteral("text")), device, port);
    EXPECT_EQ(device, QStringLiteral("Generic Text-Only Printer"));
    EXPECT_EQ(port, QStringLiteral("socket://127.0.0.1:") + textPort);
    GetPrinterDeviceAndPort(indexOfQueue(QStringLiteral("pdf")), device, port);
    EXPECT_EQ(device, QStringLiteral("Generic PDF Printer"));
    EXPECT_EQ(port, QStringLiteral("file://") + dir + QStringLiteral("/out.pdf"));
    GetPrinterDeviceAndPort(-1, device, port);
    EXPECT_EQ(device, QStringLiteral("Generic PDF Printer")) << "outside the list: the current printer";
}

TEST_F(Printers, SelectingMakesThePrinterReadyAtItsResolution)
{
    SelectPrinter(indexOfQueue(QStringLiteral("pdf")));
    ASSERT_TRUE(PageSetup().PrinterReady);
    EXPECT_EQ(GetPrinterDpiX(), 1200);
    EXPECT_EQ(GetPrinterDpiY(), 1200);
    EXPECT_FLOAT_EQ(PageSetup().PrinterScaleX, 12.0f);
    EXPECT_FLOAT_EQ(PageSetup().PrinterScaleY, 12.0f);
    // A4 with an imageable area of 18 36 577 806 points.
    EXPECT_EQ(GetPrintingOffsetX(), 300);
    EXPECT_EQ(GetPrintingOffsetY(), 600);
    EXPECT_EQ(GetPhysicalPageWidth(), 9917); // 595 x 842 points
    EXPECT_EQ(GetPhysicalPageHeight(), 14033);
    EXPECT_EQ(ToPrintableX(50), 25);
    EXPECT_EQ(ToPrintableY(70), 20);

    SelectPrinter(-2);
    EXPECT_TRUE(PageSetup().PrinterReady) << "-2 only resets the scales";
    EXPECT_EQ(PageSetup().PrinterScaleX, 1.0f);
    EXPECT_EQ(PageSetup().PrinterScaleY, 1.0f);

    SelectPrinter(-1);
    EXPECT_TRUE(PageSetup().PrinterReady);
    EXPECT_FLOAT_EQ(PageSetup().PrinterScaleX, 12.0f);

    for (int outside : {2, 3, 1000}) {
        SelectPrinter(outside);
        EXPECT_FALSE(PageSetup().PrinterReady) << outside;
        EXPECT_EQ(PageSetup().PrinterScaleX, 1.0f);
        EXPECT_EQ(GetPrinterDpiX(), 100);
    }
}

TEST_F(Printers, MarginsFitWhenNoneLiesInTheUnprintableBorder)
{
    SelectPrinter(indexOfQueue(QStringLiteral("pdf")));
    CurrentPrinter().setCopyCount(3);
    // Borders 25 left, 50 top, 25 right, 50 bottom in portrait.
    struct Case {
        int orientation, left, top, right, bottom;
        bool fits;
    };
    const Case cases[] = {
        {0, 50, 70, 50, 70, true},
        {0, 25, 50, 25, 50, true},
        {0, 10, 70, 50, 70, false},
        {0, 50, 49, 50, 70, false},
        {0, 50, 70, 24, 70, false},
        {0, 50, 70, 50, 49, false},
        // In landscape the long borders are left and right.
        {1, 50, 25, 50, 25, true},
        {1, 25, 50, 25, 50, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MarginsFitPrinter(c.orientation, c.left, c.top, c.right, c.bottom), c.fits)
            << c.orientation << ": " << c.left << " " << c.top << " " << c.right << " " << c.bottom;
    EXPECT_EQ(CurrentPrinter().copyCount(), 1);

    ASSERT_FALSE(MarginsFitPrinter(0, 10, 70, 50, 70));
    int left = 10, top = 70, right = 50, bottom = 70;
    ClampMarginsToPrinter(left, top, right, bottom);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({25, 70, 50, 70}));

    ASSERT_FALSE(MarginsFitPrinter(1, 0, 0, 0, 0));
    left = top = right = bottom = 0;
    ClampMarginsToPrinter(left, top, right, bottom);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({50, 25, 50, 25}));
    EXPECT_EQ(GetPhysicalPageWidth() > GetPhysicalPageHeight(), true) << "landscape paper lies wide";
}

TEST_F(Printers, OrientationIsSetOnlyOnAReadyPrinter)
{
    SetPrinterOrientation(1);
    EXPECT_EQ(CurrentPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    SelectPrinter(-1);
    SetPrinterOrientation(1);
    EXPECT_EQ(CurrentPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    SetPrinterOrientation(0);
    EXPECT_EQ(CurrentPrinter().pageLayout().orientation(), QPageLayout::Portrait);
}

// Where the content of a landscape page lands on the paper, read back from what the
// PDF queue printed: its top-left corner at the paper's bottom-left, so the paper's
// left border is the page's top border.
TEST_F(Printers, LandscapeContentIsTurnedCounterClockwiseOnThePaper)
{
    const QString out = qEnvironmentVariable("POLNAR_CUPS_DIR") + QStringLiteral("/out.pdf");
    ASSERT_TRUE(QFile::resize(out, 0)) << "no output of an earlier run";
    SelectPrinter(indexOfQueue(QStringLiteral("pdf")));
    SetPrinterOrientation(1);
    QPrinter &printer = CurrentPrinter();
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("landscape"));
    {
        QPainter painter(&printer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(12);
        painter.setFont(font);
        // Inside the printable area, just past its top-left corner.
        painter.drawText(GetPrintingOffsetX() + 100, GetPrintingOffsetY() + 300, QStringLiteral("ROHVLEVO"));
    }
    waitUntilQueueIsIdle("pdf");

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), out, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">ROHVLEVO"));
    const QRegularExpressionMatch pageMatch = page.match(html);
    const QRegularExpressionMatch wordMatch = word.match(html);
    ASSERT_TRUE(pageMatch.hasMatch() && wordMatch.hasMatch()) << html.toStdString();
    const double paperWidth = pageMatch.captured(1).toDouble();
    const double paperHeight = pageMatch.captured(2).toDouble();
    EXPECT_LT(paperWidth, paperHeight) << "printed on portrait A4";
    const double wordLeft = wordMatch.captured(1).toDouble();
    const double wordBottom = wordMatch.captured(4).toDouble();
    EXPECT_LT(wordLeft, paperWidth / 4) << "near the paper's left edge";
    EXPECT_GT(wordBottom, paperHeight * 3 / 4) << "near the paper's bottom edge";
    // The text starts 100 pixels (6 points) into the page's printable area, whose left
    // border is the paper's 36-point bottom border.
    EXPECT_NEAR(wordBottom, paperHeight - 36 - 6, 1.0);
    EXPECT_GT(wordMatch.captured(3).toDouble() - wordLeft, 0) << "a word of some width";
}

// The text queue hands a raw job to its socket device unchanged: what text-only
// printing sends arrives byte for byte at the listener a test puts on that socket.
TEST_F(Printers, TextQueueDeliversARawJobByteForByte)
{
    const int listener = listenOnTextQueue();
    ASSERT_GE(listener, 0) << "the text queue's port is taken";

    QByteArray sent = plat::toCp1250(u"Přihláška porostů\r\nČerpání ULČ\r\n");
    sent += QByteArray("\x1b@\x0c\x00\xff", 5);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, "text", "raw", 0, nullptr);
    ASSERT_GT(job, 0) << cupsLastErrorString();
    ASSERT_EQ(cupsStartDocument(CUPS_HTTP_DEFAULT, "text", job, "raw", CUPS_FORMAT_RAW, 1),
              HTTP_STATUS_CONTINUE);
    ASSERT_EQ(cupsWriteRequestData(CUPS_HTTP_DEFAULT, sent.constData(), size_t(sent.size())),
              HTTP_STATUS_CONTINUE);
    ASSERT_EQ(cupsFinishDocument(CUPS_HTTP_DEFAULT, "text"), IPP_STATUS_OK) << cupsLastErrorString();

    const QByteArray received = receiveOneConnection(listener);
    ::close(listener);
    EXPECT_EQ(received.toHex(' '), sent.toHex(' '));
    waitUntilQueueIsIdle("text");
}

// A machine without printers: everything runs on the fallbacks.
TEST_F(Printers, WithoutPrintersEverythingUsesTheFallbacks)
{
    const QByteArray empty = qgetenv("POLNAR_CUPS_EMPTY_SERVER");
    ASSERT_FALSE(empty.isEmpty());
    qputenv("CUPS_SERVER", empty);
    cupsSetServer(empty.constData());
    ASSERT_TRUE(GetPrinterNames().isEmpty());

    PageSetup().PageWidth = 850;
    PageSetup().PageHeight = 1200;
    for (int index : {-1, 0}) {
        SelectPrinter(index);
        EXPECT_FALSE(PageSetup().PrinterReady);
        EXPECT_TRUE(MarginsFitPrinter(0, 0, 0, 0, 0));
        EXPECT_EQ(GetPrinterDpiX(), 100);
        EXPECT_EQ(GetPrinterDpiY(), 100);
        EXPECT_EQ(GetPrintingOffsetX(), 50);
        EXPECT_EQ(GetPrintingOffsetY(), 72);
        EXPECT_EQ(GetPhysicalPageWidth(), 850);
        EXPECT_EQ(GetPhysicalPageHeight(), 1200);
        EXPECT_EQ(ToPrintableX(50), 0);
        EXPECT_EQ(ToPrintableY(70), -2);
    }
    EXPECT_FALSE(IsTextOnlyPrinter(0, QString()));
    EXPECT_EQ(GetCurrentPrinterIndex(), -1);
}

} // namespace

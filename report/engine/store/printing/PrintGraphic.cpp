#include "report/engine/store/printing/PrintGraphic.h"

#include "platform/gfx/RecordingPlayer.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/TSestVystup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cups/cups.h>

namespace
{

int roundToInt(double value)
{
    return int(std::nearbyint(value));
}

void processEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Where the printable area and the background land on the printer, in its pixels
// from the printable area's corner.
struct PrinterPlacement {
    double offsetX, offsetY; // the margins, from the printable area (1/100 inch)
    double scaleX, scaleY;   // printer pixels per 1/100 inch

    QRectF rect(double left, double top, double right, double bottom) const
    {
        const int l = roundToInt((left + offsetX) * scaleX);
        const int t = roundToInt((top + offsetY) * scaleY);
        const int r = roundToInt((right + offsetX) * scaleX) + 1;
        const int b = roundToInt((bottom + offsetY) * scaleY) + 1;
        return QRectF(l, t, r - l, b - t);
    }
};

// Sends the finished document to the current printer's queue; false when the server
// refuses it.
bool submit(const QString &file, const QString &title, int serverCopies)
{
    cups_option_t *options = nullptr;
    int count = 0;
    if (serverCopies > 1)
        count = cupsAddOption("copies", QByteArray::number(serverCopies).constData(), count, &options);
    const int job =
        cupsPrintFile(CurrentPrinter().printerName().toUtf8().constData(),
                      QFile::encodeName(file).constData(), title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    return job > 0;
}

// One document of the pages, sent as one job; false when it was cancelled or refused.
// The pages are drawn into a file first and the job is started only once they are
// all there: a cancelled document never reaches the queue, where every job costs paper.
bool printDocument(TSestVystup &store, const PrinterPlacement &at, int first, int last, bool &cancel,
                   const QString &title, int serverCopies)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/tisk-XXXXXX.pdf"));
    if (!file.open())
        return false;
    QPrinter document(QPrinter::HighResolution);
    document.setOutputFormat(QPrinter::PdfFormat);
    document.setOutputFileName(file.fileName());
    document.setResolution(CurrentPrinter().resolution());
    document.setPageLayout(CurrentPrinter().pageLayout());
    document.setFullPage(true);
    document.setDocName(title);

    const TPageSetup &setup = PageSetup();
    QPainter painter;
    if (!painter.begin(&document))
        return false;
    // The painter counts from the paper's corner; the pages from the printable area's.
    painter.translate(GetPrintingOffsetX(), GetPrintingOffsetY());
    const QRectF page = at.rect(0, 0, store.SheetWidth(), store.SheetHeight());
    for (int index = first; index <= last && !cancel; ++index) {
        if (index > first)
            document.newPage();
        processEvents();
        store.SelectPage(index - 1);
        if (store.PrintBackground()) {
            const TRect &b = store.BackgroundRect();
            painter.drawImage(at.rect(b.Left - setup.MarginLeft, b.Top - setup.MarginTop,
                                      b.Right - setup.MarginLeft, b.Bottom - setup.MarginTop),
                              *store.BackgroundPicture());
        }
        plat::playRecording(painter, page, store.PageMetafile());
        processEvents();
    }
    painter.end();
    return !cancel && submit(file.fileName(), title, serverCopies);
}

} // namespace

bool PrintGraphic(TSestVystup &store, int startPage, int endPage, bool &cancel, const QString &title,
                  int copies)
{
    cancel = false;
    SelectPrinter(-1);
    SetPrinterOrientation(PageSetup().PageOrientation);
    const TPageSetup &setup = PageSetup();
    const PrinterPlacement at{double(ToPrintableX(setup.MarginLeft)), double(ToPrintableY(setup.MarginTop)),
                              GetPrinterDpiX() / 100.0, GetPrinterDpiY() / 100.0};

    const int first = std::max(startPage, 1);
    const int last = std::min(endPage, store.PageCount());
    // Every job costs a sheet: a range without pages starts none.
    if (first > last)
        return true;

    QPrinter &printer = CurrentPrinter();
    printer.setCopyCount(copies);
    const bool printerCopies = printer.supportsMultipleCopies() && printer.copyCount() != 1;
    printer.setCopyCount(1);
    const int sendings = printerCopies ? 1 : std::max(copies, 1);
    for (int i = 0; i < sendings; ++i)
        if (!printDocument(store, at, first, last, cancel, title, printerCopies ? copies : 1))
            return false;
    return true;
}

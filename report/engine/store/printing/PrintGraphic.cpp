#include "report/engine/store/printing/PrintGraphic.h"

#include "platform/gfx/RecordingPlayer.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/TSestVystup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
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

// The side option of a job for the duplex mode the current printer is set to.
const char *sidesOf(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexLongSide:
        return CUPS_SIDES_TWO_SIDED_PORTRAIT;
    case QPrinter::DuplexShortSide:
        return CUPS_SIDES_TWO_SIDED_LANDSCAPE;
    default:
        return CUPS_SIDES_ONE_SIDED;
    }
}

// Sends the finished document to the current printer's queue on the paper, in the
// orientation and with the sides the printer is set to: the queue would otherwise fit
// the pages onto its own default paper.
plat::PrintStatus submit(const QString &file, const QString &title, int serverCopies)
{
    cups_option_t *options = nullptr;
    int count = 0;
    if (serverCopies > 1)
        count = cupsAddOption("copies", QByteArray::number(serverCopies).constData(), count, &options);
    const QPageLayout layout = CurrentPrinter().pageLayout();
    count = cupsAddOption(CUPS_MEDIA, layout.pageSize().key().toUtf8().constData(), count, &options);
    count = cupsAddOption(CUPS_ORIENTATION,
                          layout.orientation() == QPageLayout::Landscape ? CUPS_ORIENTATION_LANDSCAPE
                                                                         : CUPS_ORIENTATION_PORTRAIT,
                          count, &options);
    count = cupsAddOption(CUPS_SIDES, sidesOf(CurrentPrinter().duplex()), count, &options);
    const QString queue = CurrentPrinter().printerName();
    const int job = cupsPrintFile(queue.toUtf8().constData(), QFile::encodeName(file).constData(),
                                  title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    return job > 0 ? plat::PrintStatus::Sent : plat::WhyNotTaken(queue);
}

// Which pages print and where they land on the current printer, readied for them.
struct GraphicRun {
    PrinterPlacement at;
    int first, last;
};

GraphicRun prepareRun(const TSestVystup &store, int startPage, int endPage)
{
    SelectPrinter(-1);
    SetPrinterOrientation(PageSetup().PageOrientation);
    const TPageSetup &setup = PageSetup();
    return GraphicRun{{double(ToPrintableX(setup.MarginLeft)), double(ToPrintableY(setup.MarginTop)),
                       GetPrinterDpiX() / 100.0, GetPrinterDpiY() / 100.0},
                      std::max(startPage, 1),
                      std::min(endPage, store.PageCount())};
}

// Draws the pages of the run, `times` over, into the PDF file `fileName` on the
// current printer's paper; false when cancelled or the file could not be written.
bool drawDocument(TSestVystup &store, const GraphicRun &run, int times, bool &cancel, const QString &title,
                  const QString &fileName)
{
    QPrinter document(QPrinter::HighResolution);
    document.setOutputFormat(QPrinter::PdfFormat);
    document.setOutputFileName(fileName);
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
    const QRectF page = run.at.rect(0, 0, store.SheetWidth(), store.SheetHeight());
    bool firstPage = true;
    for (int copy = 0; copy < times && !cancel; ++copy)
        for (int index = run.first; index <= run.last && !cancel; ++index) {
            if (!firstPage)
                document.newPage();
            firstPage = false;
            processEvents();
            store.SelectPage(index - 1);
            if (store.PrintBackground()) {
                const TRect &b = store.BackgroundRect();
                painter.drawImage(run.at.rect(b.Left - setup.MarginLeft, b.Top - setup.MarginTop,
                                              b.Right - setup.MarginLeft, b.Bottom - setup.MarginTop),
                                  *store.BackgroundPicture());
            }
            plat::playRecording(painter, page, store.PageMetafile());
            processEvents();
        }
    return painter.end() && !cancel;
}

// One document of the pages, sent as one job. The pages are drawn into a file first
// and the job is started only once they are all there: a cancelled document never
// reaches the queue, where every job costs paper.
plat::PrintStatus printDocument(TSestVystup &store, const GraphicRun &run, bool &cancel, const QString &title,
                                int serverCopies)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/tisk-XXXXXX.pdf"));
    if (!file.open())
        return plat::PrintStatus::Failed;
    if (!drawDocument(store, run, 1, cancel, title, file.fileName()))
        return cancel ? plat::PrintStatus::Cancelled : plat::PrintStatus::Failed;
    return submit(file.fileName(), title, serverCopies);
}

// Replaces `target` by the whole of `source`, or leaves it as it was.
bool copyWhole(const QString &source, const QString &target)
{
    QFile from(source);
    QSaveFile to(target);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = from.readAll();
    return to.write(bytes) == bytes.size() && to.commit();
}

} // namespace

plat::PrintStatus PrintGraphic(TSestVystup &store, int startPage, int endPage, bool &cancel,
                               const QString &title, int copies)
{
    cancel = false;
    const GraphicRun run = prepareRun(store, startPage, endPage);
    // Every job costs a sheet: a range without pages starts none.
    if (run.first > run.last)
        return plat::PrintStatus::Sent;

    QPrinter &printer = CurrentPrinter();
    printer.setCopyCount(copies);
    const bool printerCopies = printer.supportsMultipleCopies() && printer.copyCount() != 1;
    printer.setCopyCount(1);
    const int sendings = printerCopies ? 1 : std::max(copies, 1);
    for (int i = 0; i < sendings; ++i)
        if (const plat::PrintStatus status =
                printDocument(store, run, cancel, title, printerCopies ? copies : 1);
            status != plat::PrintStatus::Sent)
            return status;
    return plat::PrintStatus::Sent;
}

bool PrintGraphicToFile(TSestVystup &store, int startPage, int endPage, bool &cancel, const QString &title,
                        int copies, const QString &fileName)
{
    cancel = false;
    const GraphicRun run = prepareRun(store, startPage, endPage);
    if (run.first > run.last)
        return true;
    // Drawn aside first, so that a cancelled or failed document leaves no file.
    QTemporaryFile drawn(QDir::tempPath() + QStringLiteral("/tisk-XXXXXX.pdf"));
    return drawn.open() && drawDocument(store, run, std::max(copies, 1), cancel, title, drawn.fileName()) &&
           copyWhole(drawn.fileName(), fileName);
}

#include "report/engine/store/printing/PrintGraphic.h"

#include "platform/gfx/RecordingPlayer.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/TSestVystup.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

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

// One document of the pages; false when it was cancelled.
bool printDocument(TSestVystup &store, QPrinter &printer, const PrinterPlacement &at, int first, int last,
                   bool &cancel, const QString &title)
{
    const TPageSetup &setup = PageSetup();
    printer.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter counts from the paper's corner; the pages from the printable area's.
    painter.translate(GetPrintingOffsetX(), GetPrintingOffsetY());
    const QRectF page = at.rect(0, 0, store.SheetWidth(), store.SheetHeight());
    for (int index = first; index <= last && !cancel; ++index) {
        if (index > first)
            printer.newPage();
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
    if (cancel)
        printer.abort();
    painter.end();
    return !cancel && printer.printerState() != QPrinter::Aborted;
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
    printer.setFullPage(true);
    printer.setCopyCount(copies);
    const bool printerCopies = printer.supportsMultipleCopies() && printer.copyCount() != 1;
    if (!printerCopies)
        printer.setCopyCount(1);
    const int sendings = printerCopies ? 1 : std::max(copies, 1);
    for (int i = 0; i < sendings; ++i)
        if (!printDocument(store, printer, at, first, last, cancel, title))
            return false;
    return true;
}

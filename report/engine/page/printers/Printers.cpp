/*
 * Keeps one printer object for the whole process and derives the report's printer metrics from it.
 * SelectPrinter chooses the queue and sets PrinterReady in the page setup, the flag that decides
 * whether the metric functions ask the printer or answer with fallbacks. Sizes and offsets are
 * computed afresh at each call from the printer's present layout, so they follow a change of queue
 * or orientation at once. Positions and margins are in 1/100 inch, paper metrics in device pixels,
 * and the resolution converts between them.
 */
#include "report/engine/page/printers/Printers.h"

#include "report/engine/page/PageSetup.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>
#include <memory>

namespace
{

constexpr int kFallbackDpi = 100;
constexpr int kFallbackOffsetX = 50;
constexpr int kFallbackOffsetY = 72;

// The make-and-model names of the text-only drivers: the English and Czech names of
// the Windows driver and that of the print server's own.
const QStringList kTextOnlyModels = {QStringLiteral("Generic / Text Only"),
                                     QStringLiteral("Obecná nebo jen textová"),
                                     QStringLiteral("Generic Text-Only Printer")};

// The default queue, else the first; empty while the server has none or cannot be reached.
QString defaultQueueName()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    if (!name.isEmpty())
        return name;
    const QStringList names = GetPrinterNames();
    return names.isEmpty() ? QString() : names.front();
}

// The one printer object, created at the first call and shared by all callers, so an orientation
// or copy count set through one function holds for the others.
QPrinter &platformPrinter()
{
    static const std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A process that started without a print server, or on one without queues, has no
    // current printer: it gets one as soon as the server has a queue.
    if (printer->printerName().isEmpty()) {
        const QString name = defaultQueueName();
        if (!name.isEmpty())
            printer->setPrinterName(name);
    }
    return *printer;
}

// Makes the queue at `index` current; the default queue for an index outside the list.
void switchPrinter(int index)
{
    // The name is set only when it differs, which leaves the settings of a queue that is already
    // current alone. With no queue at all nothing changes.
    const QStringList names = GetPrinterNames();
    const QString name = index >= 0 && index < names.size() ? names[index] : defaultQueueName();
    if (!name.isEmpty() && platformPrinter().printerName() != name)
        platformPrinter().setPrinterName(name);
}

// Unlike switchPrinter, this leaves the current printer as it is and falls back to it, not to the
// default queue.
QString printerNameAt(int index)
{
    const QStringList names = GetPrinterNames();
    return index >= 0 && index < names.size() ? names[index] : platformPrinter().printerName();
}

// The paper and its printable part in device pixels, as the current printer has them now.
struct PaperPixels {
    QRect full;
    QRect printable;
};

// Works on a copy of the page layout, so the printer's own orientation and margins stay. The copy
// is put in standard mode with the smallest margins the printer allows, which makes its paint
// rectangle the printable area; in full-page mode the margins would be ignored.
PaperPixels paperPixels()
{
    QPrinter &printer = platformPrinter();
    const int dpi = printer.resolution();
    QPageLayout portrait = printer.pageLayout();
    const bool landscape = portrait.orientation() == QPageLayout::Landscape;
    portrait.setOrientation(QPageLayout::Portrait);
    portrait.setMode(QPageLayout::StandardMode);
    portrait.setMargins(portrait.minimumMargins());
    const QRect full = portrait.fullRectPixels(dpi);
    const QRect printable = portrait.paintRectPixels(dpi);
    if (!landscape)
        return {full, printable};
    // The queue reports its borders for portrait paper only; in landscape the content
    // is turned a quarter counter-clockwise, so the paper's left border is on top and
    // its bottom border on the left.
    const int fromBottom = full.height() - printable.bottom() - 1;
    // Portrait paper of 850 x 1100 with borders left 10, top 20, right 30, bottom 40 becomes 1100
    // x 850 with left 40, top 10, right 20, bottom 30. The 1 subtracted above is needed because
    // QRect::bottom() is the last row inside the rectangle.
    return {QRect(0, 0, full.height(), full.width()),
            QRect(fromBottom, printable.left(), printable.height(), printable.width())};
}

struct Borders {
    int left, top, right, bottom; // 1/100 inch
};

// Right and bottom are what remains of the paper after the printable part and the left or top
// offset. Integer division rounds down: 100 pixels at 600 dpi give 16.
Borders printerBorders()
{
    const int dpiX = GetPrinterDpiX();
    const int dpiY = GetPrinterDpiY();
    const PaperPixels paper = paperPixels();
    const int offsetX = paper.printable.left();
    const int offsetY = paper.printable.top();
    return {offsetX * 100 / dpiX, offsetY * 100 / dpiY,
            (paper.full.width() - paper.printable.width() - offsetX) * 100 / dpiX,
            (paper.full.height() - paper.printable.height() - offsetY) * 100 / dpiY};
}

QString deviceUriOf(const QString &queue)
{
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest)
        return {};
    const char *uri = cupsGetOption("device-uri", dest->num_options, dest->options);
    // The address points into the destination's options, so it is copied before the destination is
    // freed. A queue unknown to the server, or one without the option, gives an empty string.
    const QString result = uri ? QString::fromUtf8(uri) : QString();
    cupsFreeDests(1, dest);
    return result;
}

} // namespace

QStringList GetPrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

int GetCurrentPrinterIndex()
{
    return int(GetPrinterNames().indexOf(platformPrinter().printerName()));
}

QPrinter &CurrentPrinter()
{
    return platformPrinter();
}

void SelectPrinter(int index)
{
    TPageSetup &setup = PageSetup();
    // The scales are reset first so that each early return below leaves them at 1.0. An index
    // below -1 also leaves PrinterReady as it was.
    setup.PrinterScaleX = 1.0f;
    setup.PrinterScaleY = 1.0f;
    if (index < -1)
        return;
    const int count = int(GetPrinterNames().size());
    setup.PrinterReady = count > 0 && index < count;
    if (!setup.PrinterReady)
        return;
    if (index >= 0)
        switchPrinter(index);
    // PrinterReady must already be true here, or the resolution would be the fallback 100 and the
    // scale 1.0. A 600 dpi printer gives 6.0.
    setup.PrinterScaleX = float(GetPrinterDpiX() / 100.0);
    setup.PrinterScaleY = float(GetPrinterDpiY() / 100.0);
}

int GetPrinterDpiX()
{
    return PageSetup().PrinterReady ? platformPrinter().resolution() : kFallbackDpi;
}

int GetPrinterDpiY()
{
    return PageSetup().PrinterReady ? platformPrinter().resolution() : kFallbackDpi;
}

int GetPrintingOffsetX()
{
    return PageSetup().PrinterReady ? paperPixels().printable.left() : kFallbackOffsetX;
}

int GetPrintingOffsetY()
{
    return PageSetup().PrinterReady ? paperPixels().printable.top() : kFallbackOffsetY;
}

int GetPhysicalPageWidth()
{
    return PageSetup().PrinterReady ? paperPixels().full.width() : PageSetup().PageWidth;
}

int GetPhysicalPageHeight()
{
    return PageSetup().PrinterReady ? paperPixels().full.height() : PageSetup().PageHeight;
}

int ToPrintableX(int x)
{
    // With no printer ready the offset is 50 pixels at 100 dpi, so 80 becomes 30. A position
    // inside the border comes out negative.
    return x - GetPrintingOffsetX() * 100 / GetPrinterDpiX();
}

int ToPrintableY(int y)
{
    return y - GetPrintingOffsetY() * 100 / GetPrinterDpiY();
}

void SetPrinterOrientation(int orientation)
{
    if (PageSetup().PrinterReady)
        platformPrinter().setPageOrientation(orientation > 0 ? QPageLayout::Landscape
                                                             : QPageLayout::Portrait);
}

bool MarginsFitPrinter(int orientation, int left, int top, int right, int bottom)
{
    if (!PageSetup().PrinterReady)
        return true;
    // The orientation has to be set before the borders are read, because they turn with the paper.
    // It stays set after the call.
    SetPrinterOrientation(orientation);
    platformPrinter().setCopyCount(1);
    const Borders border = printerBorders();
    return left >= border.left && top >= border.top && right >= border.right && bottom >= border.bottom;
}

// Uses the borders of the orientation the printer has now, so the wanted orientation must be set
// beforehand.
void ClampMarginsToPrinter(int &left, int &top, int &right, int &bottom)
{
    if (!PageSetup().PrinterReady)
        return;
    const Borders border = printerBorders();
    left = std::max(left, border.left);
    top = std::max(top, border.top);
    right = std::max(right, border.right);
    bottom = std::max(bottom, border.bottom);
}

bool IsTextOnlyPrinter(int printerIndex, const QString & /*port*/)
{
    // The switch outlasts the call: the queue asked about remains the current printer.
    switchPrinter(printerIndex);
    const QPrinterInfo info(platformPrinter());
    return !info.isNull() && IsTextOnlyModel(info.makeAndModel());
}

bool IsTextOnlyModel(const QString &makeAndModel)
{
    // The whole name must match, including upper and lower case.
    return kTextOnlyModels.contains(makeAndModel);
}

void GetPrinterDeviceAndPort(int index, QString &device, QString &port)
{
    const QString name = printerNameAt(index);
    device = QPrinterInfo::printerInfo(name).makeAndModel();
    port = WithoutCredentials(deviceUriOf(name));
}

QString WithoutCredentials(const QString &deviceUri)
{
    const qsizetype schemeEnd = deviceUri.indexOf(QStringLiteral("://"));
    if (schemeEnd < 0)
        return deviceUri;
    const qsizetype authority = schemeEnd + 3;
    qsizetype authorityEnd = deviceUri.indexOf(u'/', authority);
    if (authorityEnd < 0)
        authorityEnd = deviceUri.size();
    // The search runs backwards from the last character before the path, so an @ in the path is
    // not taken for the separator, and one inside the password is removed with the rest. Without
    // an @ in the authority part the address is returned unchanged.
    const qsizetype at = deviceUri.lastIndexOf(u'@', authorityEnd - 1);
    if (at < authority)
        return deviceUri;
    return deviceUri.left(authority) + deviceUri.mid(at + 1);
}

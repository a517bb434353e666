#pragma once
// The printers: the print queues of the machine's print server, one of them the
// current printer of the process (the default queue, else the first, from the time
// the server first has one; until then there is none and its name is empty). The printer
// metrics are those of the current printer once SelectPrinter has made it ready
// (PrinterReady in the page setup); until then everything answers with the
// fallbacks that keep preview and layout going without any printer: 100 dpi,
// offsets 50 and 72 pixels, the paper as large as the page setup's.

#include <QString>
#include <QStringList>

class QPrinter;

// The queues, in the order their indexes count.
QStringList GetPrinterNames();
// The index of the current printer in that list; -1 when there is none.
int GetCurrentPrinterIndex();
// The current printer; a printout goes through it. Its name is empty only while no
// queue has ever been known.
QPrinter &CurrentPrinter();

// Sets both scales to 1.0; an index below -1 stops there. Otherwise makes the printer
// at `index` (-1: the current one) current and ready, with its resolution as scales;
// without printers, or with an index past the list, the printer is not ready.
void SelectPrinter(int index);

int GetPrinterDpiX();
int GetPrinterDpiY();
// The unprintable border at the paper's left and top edge, in device pixels.
int GetPrintingOffsetX();
int GetPrintingOffsetY();
// The whole paper, in device pixels.
int GetPhysicalPageWidth();
int GetPhysicalPageHeight();
// A position from the paper's edge (1/100 inch) made relative to the printable area.
int ToPrintableX(int x);
int ToPrintableY(int y);

// Landscape for an orientation above 0, else portrait; only when a printer is ready.
void SetPrinterOrientation(int orientation);
// True when no printer is ready, or when each margin (1/100 inch) is at least the
// printer's unprintable border on that side in that orientation. Sets the printer's
// orientation and its copy count to 1.
bool MarginsFitPrinter(int orientation, int left, int top, int right, int bottom);
// Raises each margin to the printer's border where it is smaller.
void ClampMarginsToPrinter(int &left, int &top, int &right, int &bottom);

// Makes the printer at `printerIndex` current (the default queue for an index outside
// the list) and answers whether it is a text-only printer. A print queue keeps its own
// device, so `port` does not change the answer.
bool IsTextOnlyPrinter(int printerIndex, const QString &port);
// True for the make-and-model names of the text-only drivers.
bool IsTextOnlyModel(const QString &makeAndModel);
// The make and model of the printer at `index` (the current one for an index outside
// the list) and its device, without any user name or password in it.
void GetPrinterDeviceAndPort(int index, QString &device, QString &port);
// A device address with any user name and password taken out.
QString WithoutCredentials(const QString &deviceUri);

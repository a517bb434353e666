#pragma once
// What the application and the designer do with a report: edit its template in the
// designer, preview, print, and save the generated pages as metafiles, RTF or HTML. A report
// component (TSestava) wraps the operations that need data and a template with its
// run: events, preparation, template, page generation, restore; a detail report
// wraps editing; any other report works on the pages it already has.

#include "report/engine/template/TSestError.h"
#include "report/engine/ui/run/WindowPlacement.h"

#include <QString>

class QIODevice;
class QWidget;
class TSestavaTyp;
class TSestava;

// The designer, placed as designed and maximised.
TSestError Edit(TSestavaTyp &report);
// 0 when the designer closed with OK, else 3; 3 with "Nedostatek systémových
// prostředků" when it cannot be created.
TSestError EditPlaced(TSestavaTyp &report, const TWindowPlacement &placement);
// The designer owned by `owner`: 0 on OK, 7 when it cannot be created or the report
// not attached, else 3.
TSestError EditOwned(TSestavaTyp &report, QWidget *owner, bool flag);

// 2 with a warning when no printer is installed, else PrintOn the current printer.
TSestError Print(TSestavaTyp &report);
TSestError PrintOn(TSestavaTyp &report, int printerIndex);
// Prints the pages on the printer (the default one for an index outside the list),
// through the character grid when it is a text-only printer: 2 without printers, 3
// when stopped in the progress box, 6 when nothing could be sent, else 0. The printer current before stays
// current.
TSestError PrintTo(TSestavaTyp &report, int printerIndex, const QString &port);

// The pages as text lines (the report's output range, copies, line spacing and export
// language) into the stream: 0, 3 when stopped, 6 when the stream fails.
TSestError PrintTextToStream(TSestavaTyp &report, QIODevice &stream);
// A report component runs first; the progress box shows while the text is written.
TSestError PrintToStream(TSestavaTyp &report, QIODevice &stream);
// The text into the file (overwritten): 0, 3 when "Přerušit" stopped the copy into
// the file, which then holds what was copied, 6 when it cannot be created or written.
TSestError PrintToFile(TSestavaTyp &report, const QString &fileName);

// The pages of the last run. 7 for a page that does not exist, 6 when it could not be
// written, else 0.
TSestError SaveEmfPageToStream(TSestavaTyp &report, QIODevice &stream, int page);
TSestError SaveEmfPage(TSestavaTyp &report, const QString &fileName, int page);
TSestError SaveWmfPageToStream(TSestavaTyp &report, QIODevice &stream, int page);
TSestError SaveWmfPage(TSestavaTyp &report, const QString &fileName, int page);
// One file per page, numbered from 1 in place of the extension (vystup.emf gives
// vystup1.emf ...): 7 without pages, 6 when a page could not be written, else 0.
TSestError SaveEmfPages(TSestavaTyp &report, const QString &fileName);
TSestError SaveWmfPages(TSestavaTyp &report, const QString &fileName);
// The pages of the last run as one RTF document: 7 without pages, 6 when it could not
// be written whole, else 0.
TSestError SaveRtfToStream(TSestavaTyp &report, QIODevice &stream);
// The document into `fileName` in folder `dir` (none: as `fileName` says): 7 without
// pages, 6 when the file could not be written (then no file is made or changed), else 0.
TSestError SaveRtf(TSestavaTyp &report, const QString &dir, const QString &fileName);

// Page `page` of the last run as an HTML document, its pictures and barcodes as bitmaps
// in folder `dir` named from `pictureName`. 7 for a page that does not exist, 6 when
// the page or a bitmap could not be written, else 0.
TSestError SaveHtmlPageToStream(TSestavaTyp &report, QIODevice &stream, const QString &dir, int page,
                                const QString &pictureName);
// The page into the file `fileName` of folder `dir`.
TSestError SaveHtmlPage(TSestavaTyp &report, const QString &dir, const QString &fileName, int page,
                        const QString &pictureName);
// One file per page: a.html gives a1.html, a2.html ..., the picture name p.bmp gives
// p1_.bmp, p2_.bmp ... 7 without pages, 6 when a page could not be written, else 0.
TSestError SaveHtmlPages(TSestavaTyp &report, const QString &dir, const QString &fileName,
                         const QString &pictureName);

// The preview, placed as designed, maximised, at 100 %.
TSestError Preview(TSestavaTyp &report);
// A report component: the run's code when it failed, else 1 when the preview was
// closed with "Zavřít náhled" and 0 otherwise.
TSestError PreviewPlaced(TSestavaTyp &report, const TWindowPlacement &placement, int zoomPercent);
// The preview window over the pages there are; true when closed with "Zavřít náhled".
bool ShowPreview(TSestavaTyp &report, const TWindowPlacement &placement, int zoomPercent, bool allowEdit);

// One run of a report component: preparation, template, page generation, then the
// data set back on its record, its controls enabled and closed when the run opened
// it, also when an exception passes. A non-zero result fires OnError.
TSestError RunGeneration(TSestava &report);

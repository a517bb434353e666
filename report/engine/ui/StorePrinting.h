#pragma once
// The one way the pages of a store reach the current printer, for the preview and
// for the report's print operation alike, and what the user is told when they do not.

#include "platform/gfx/printing/PrintStatus.h"

#include <QString>

class QWidget;
class TSestVystup;

// The save dialog's filter for a text file of the pages.
QString TextFileFilter();

// Whether the port sends the job into a file instead of the queue: "FILE:", in any case.
bool IsFilePort(const QString &port);

// Prints pages from..to (1-based) on the current printer: through the character grid
// when it is a text-only printer, else as graphic pages. With the port "FILE:" the
// job goes into a file asked for through the save dialog ("Výběr souboru") instead
// of the queue: a PDF file for a graphic printer, the raw job's bytes for a text-only
// one; cancelling that question sets `cancel`. Other ports are ignored. Sent, or
// Cancelled, or why nothing was sent (Failed when the file could not be written).
plat::PrintStatus PrintStorePages(TSestVystup &store, bool textOnly, const QString &port, int from, int to,
                                  bool &cancel, const QString &title, int copies, QWidget *parent = nullptr);

// The message of a print on the printer `printer` that did not get there; empty for
// Sent and Cancelled.
QString PrintFailureText(plat::PrintStatus status, const QString &printer);
// Shows PrintFailureText as an error message when there is one; true when there was.
bool ReportPrintFailure(plat::PrintStatus status, const QString &printer);

// Whether the printer `printer` can take a job now; when not, the user is told why.
bool ConfirmPrinterAvailable(const QString &printer);
// Tells the user why the printer list is empty: no printer on the print server, or no
// print server, naming the current printer when one was known.
void ReportNoPrinter();

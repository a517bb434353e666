#pragma once
// Prints the pages of a page store on the current text-only printer.

#include "platform/gfx/printing/PrintStatus.h"

#include <QString>

class TSestVystup;

// Types pages startPage..endPage (1-based, kept within the store) into the character
// grid and sends each copy as one raw job titled `title` to the current printer: the
// lines as WriteText makes them, in the store's export language, a form feed after
// each page, from the paper's edge. Window events run between elements and pages so
// that the caller's progress box can set `cancel`, which cancels the job being sent
// and sends no further copy. Sent also without pages; else Cancelled, or why the
// print server did not take the job.
plat::PrintStatus PrintText(TSestVystup &store, int startPage, int endPage, bool &cancel,
                            const QString &title, int copies);

// Writes the bytes PrintText would send, every copy, into `fileName` in place of the
// queue; the file appears only when it was written whole. False when cancelled or
// when the file cannot be written; true without pages, and then no file is written.
bool PrintTextToFile(TSestVystup &store, int startPage, int endPage, bool &cancel, int copies,
                     const QString &fileName);

#pragma once
// Prints the pages of a page store on the current graphic printer.

#include "platform/gfx/printing/PrintStatus.h"

#include <QString>

class TSestVystup;

// Prints pages startPage..endPage (1-based, kept within the store) on the current
// printer, `copies` times, as a job titled `title`. Window events run between pages
// so that the caller's progress box can set `cancel`; a cancelled document never
// reaches the print queue. Sent also when no page falls in the range, in which case
// no job is started; else Cancelled, or why the job did not reach the queue.
plat::PrintStatus PrintGraphic(TSestVystup &store, int startPage, int endPage, bool &cancel,
                               const QString &title, int copies);

// Draws the same pages as PrintGraphic would print, every copy one after the other,
// as one PDF file `fileName` on the current printer's paper in place of the queue.
// The file appears only when it was written whole. False when cancelled or when the
// file cannot be written; true without pages, and then no file is written.
bool PrintGraphicToFile(TSestVystup &store, int startPage, int endPage, bool &cancel, const QString &title,
                        int copies, const QString &fileName);

#pragma once
// The one way the pages of a store reach the current printer, for the preview and
// for the report's print operation alike.

#include <QString>

class QWidget;
class TSestVystup;

// Prints pages from..to (1-based) on the current printer: through the character grid
// when it is a text-only printer, else as graphic pages. With the port "FILE:" the
// job goes into a file asked for through the save dialog ("Výběr souboru") instead
// of the queue: a PDF file for a graphic printer, the raw job's bytes for a text-only
// one; cancelling that question sets `cancel`. Other ports are ignored. False when
// nothing was sent: cancelled, refused, or the file could not be written.
bool PrintStorePages(TSestVystup &store, bool textOnly, const QString &port, int from, int to, bool &cancel,
                     const QString &title, int copies, QWidget *parent = nullptr);

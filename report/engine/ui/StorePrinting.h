#pragma once
// The one way the pages of a store reach the current printer, for the preview and
// for the report's print operation alike.

#include <QString>

class TSestVystup;

// Prints pages from..to (1-based) on the current printer: through the character grid
// when it is a text-only printer, else as graphic pages. False when nothing was sent:
// cancelled or refused.
bool PrintStorePages(TSestVystup &store, bool textOnly, int from, int to, bool &cancel, const QString &title,
                     int copies);

#pragma once
// Pages of the store saved as metafile files, one file per page.

#include <QString>

class TSestVystup;

// `fileName` with its extension replaced by the page number (from 1) and ".emf" or
// ".wmf": vystup.emf gives vystup1.emf, vystup2.emf and so on.
QString MetafilePageFileName(const QString &fileName, int pageIndex, bool enhanced);

// Writes page `pageIndex` (from 0) into the file. False for a page out of range and
// for any error; a file that failed is removed, never left empty or cut short.
bool SaveMetafilePage(TSestVystup &store, const QString &fileName, int pageIndex, bool enhanced);

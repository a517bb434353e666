#pragma once
// The page store as one RTF document that word processors open: every element an
// absolutely placed frame on its page, a page break between report pages, the
// bytes in Windows-1250. Pictures and barcodes are left out. The store's
// operations themselves (CollectFontsAndColors, SaveRtf, SaveRtfFile) are declared
// with the store.

#include <QRgb>
#include <QString>
#include <QStringList>

// Hundredths of an inch in twips, truncated toward zero: 1 gives 14, 3 give 43.
int Twips(int hundredths);

// The font-table entry of a font name, "\fnil name;", and the colour-table entry of a
// colour, "\redR\greenG\blueB;".
QString RtfFontEntry(const QString &name);
QString RtfColorEntry(QRgb color);

// Where `entry` stands in a table the store collected, ASCII letters compared
// regardless of case; 0 when it is not there.
int RtfEntryIndex(const QStringList &table, const QString &entry);

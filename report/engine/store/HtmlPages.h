#pragma once
// Pages of the store as HTML files: one document per page, every element an absolutely
// positioned block, pictures and barcodes as bitmap files beside it. The names follow
// one rule throughout: a number put in place of a name's extension.

#include <QString>

class TSestVystup;

// `fileName` with its extension (if any) replaced by `replacement`: ("a.html", "1.html")
// gives "a1.html", ("report", "3.bmp") gives "report3.bmp".
QString ReplaceExtension(const QString &fileName, const QString &replacement);
// The file of page `pageIndex` (from 0): a.html gives a1.html, a2.html ...
QString HtmlPageFileName(const QString &fileName, int pageIndex);
// The picture name of page `pageIndex`: p.bmp gives p1_.bmp, so that the bitmap of the
// page's third element is p1_3.bmp.
QString HtmlPagePictureName(const QString &pictureName, int pageIndex);
// The bitmap of element `elementNumber` (from 1, over every element of the page in
// drawing order).
QString HtmlBitmapName(const QString &pictureName, int elementNumber);

// Writes page `pageIndex` into folder `dir` as `fileName`, its bitmaps beside it. False
// for a page out of range and for any error; the page's file is then not written.
bool SaveHtmlPageFile(const TSestVystup &store, const QString &dir, const QString &fileName, int pageIndex,
                      const QString &pictureName);

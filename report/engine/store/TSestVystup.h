#pragma once
// The page store of one report: numbered pages of output elements that page
// generation fills and that every output draws from. A page is never kept as a
// picture: showing, printing or saving a page draws it again from its elements
// into the one reusable page recording, at six units per 1/100 inch.

#include "platform/gfx/Recording.h"
#include "report/engine/page/TRect.h"
#include "report/engine/store/TStranaPrvku.h"
#include "report/engine/template/TSestLanguage.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;
class TZnakovePole;

class TSestVystup
{
public:
    // Device units per 1/100 inch of a rendered page.
    static constexpr int kRenderScale = 6;

    TSestVystup();
    ~TSestVystup();
    TSestVystup(const TSestVystup &) = delete;
    TSestVystup &operator=(const TSestVystup &) = delete;

    // Appends empty pages until page `pageIndex` (0-based) exists, then puts the
    // element there in drawing order.
    void AddElement(std::unique_ptr<TVystPrvek> element, int pageIndex);
    int PageCount() const { return int(m_pages.size()); }
    TStranaPrvku *GetPage(int index) const { return m_pages[std::size_t(index)].get(); }

    // Stores the index, then renders that page.
    void SelectPage(int index);
    // Draws the page into the page recording; an index out of range does nothing.
    void RenderPage(int index);
    // The page rendered last, stretched into `rect` widened by one unit right and down.
    void DrawPage(QPainter &painter, const TRect &rect) const;
    const plat::Recording &PageMetafile() const { return m_pageMetafile; }
    // Writes page `index` as an enhanced (EMF) or placeable Windows metafile (WMF).
    // False, with nothing written, for a page out of range or when writing fails.
    bool SavePageMetafile(QIODevice &stream, int index, bool enhanced);

    // Writes page `index` (from 0) as one HTML document into the stream, its pictures and
    // barcodes as bitmaps into folder `dir`, named from `pictureName` by element number.
    // False, with nothing written and no bitmap left, for a page out of range and for
    // any error.
    bool SaveHtmlPage(QIODevice &stream, const QString &dir, int index, const QString &pictureName) const;

    // Text output: the text elements of the pages typed into a character grid of the
    // paper's height at the store's line spacing, written in its export language.
    // Types one element, moved by the offsets (1/100 inch).
    void PlaceElement(const TVystPrvek &element, TZnakovePole &grid, int offsetX, int offsetY) const;
    // Writes pages startPage..endPage (1-based, kept within the store) `copies` times
    // as lines ending in CR LF, no form feed. Window events run between copies, pages
    // and groups of elements; when `cancel` gets set the page being typed is not written and no
    // further copy follows. False when cancelled or the stream fails; true without pages.
    bool WriteText(QIODevice &stream, int startPage, bool &cancel, const QString &title, int copies,
                   int endPage) const;
    // Creates (or overwrites) the file and writes into it; false also when the file
    // cannot be created.
    bool SaveTextToFile(const QString &fileName, int startPage, bool &cancel, const QString &title,
                        int copies, int endPage) const;
    // Every page, once, not cancellable.
    bool SaveTextFile(const QString &fileName) const;

    // Keeps no page after `endPage` (they are dropped for good) and selects the page
    // before `startPage`.
    void SetOutputRange(int startPage, int endPage, TSestLanguage language, int copies);
    void SetLineSpacing(int code) { m_lineSpacing = code; }
    // `picture` stays the report's; `rect` in 1/100 inch from the paper's corner.
    void SetBackground(const QImage *picture, const TRect &rect, bool print);
    void SetPageSize(int width, int height);
    // Takes the current printable area as the sheet, then drops page `index` when it exists.
    void DeletePage(int index);
    // Takes the current printable area as the sheet and drops every page.
    void Clear();
    int SpaceLeft(int y, int footHeight) const { return PageBottom - footHeight - y; }

    // RTF export (RtfDocument.cpp). The document's font and colour tables: every
    // element's entries, sorted with ASCII letters compared regardless of case, once each.
    void CollectFontsAndColors(QStringList &fonts, QStringList &colors) const;
    // All pages as one RTF document. False for an empty store (nothing is written) and
    // when the stream takes not every byte.
    bool SaveRtf(QIODevice &stream) const;
    // Creates or replaces the file; on any failure false, and no file is made or changed.
    bool SaveRtfFile(const QString &fileName) const;

    int CurrentPage() const { return m_currentPage; }
    int SheetWidth() const { return m_sheetWidth; }
    int SheetHeight() const { return m_sheetHeight; }
    int StartPage() const { return m_startPage; }
    int EndPage() const { return m_endPage; }
    int Copies() const { return m_copies; }
    TSestLanguage ExportLanguage() const { return m_exportLanguage; }
    int LineSpacing() const { return m_lineSpacing; }
    const QImage *BackgroundPicture() const { return m_backgroundPicture; }
    const TRect &BackgroundRect() const { return m_backgroundRect; }
    bool PrintBackground() const { return m_printBackground; }

    // The cursor of page generation, which alone reads and writes it.
    int CurrentY = 0;
    int PageOffset = 0;
    int ColumnX = 0;
    int Column = 1;
    int PageBottom = 0;
    int PageIndex = 0;

private:
    std::vector<std::unique_ptr<TStranaPrvku>> m_pages;
    plat::Recording m_pageMetafile;
    int m_currentPage = 0;
    int m_sheetWidth = 0;
    int m_sheetHeight = 0;
    int m_startPage = 1;
    int m_endPage = 9999;
    int m_copies = 1;
    TSestLanguage m_exportLanguage = slUndefined;
    int m_lineSpacing = -1;
    const QImage *m_backgroundPicture = nullptr;
    TRect m_backgroundRect;
    bool m_printBackground = false;
};

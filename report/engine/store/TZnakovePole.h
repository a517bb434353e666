#pragma once
// The character grid of one text-only page: rows at a fixed number per inch, into
// which the page's texts are typed by their position, and from which the page is
// written as lines of bytes, each ending in CR LF. A grid lives for one print or
// write run and is filled, written and cleared page by page.

#include "report/engine/page/TRect.h"
#include "report/engine/store/TZnakovyRadek.h"
#include "report/engine/template/TSestLanguage.h"

#include <QString>
#include <QStringView>
#include <vector>

class QIODevice;

class TZnakovePole
{
public:
    // A row's strings never grow past this column.
    static constexpr int kMaxColumns = 255;

    // Frees the rows, keeps both values and makes GridHeight × rows per inch div 100
    // empty rows; GridHeight in 1/100 inch.
    void Init(int GridHeight, int LineSpacing);
    // Empties every string; the rows stay.
    void ClearPage();

    int RowCount() const { return int(m_rows.size()); }
    int GridHeight() const { return m_gridHeight; }
    int LineSpacing() const { return m_lineSpacing; }
    // 4 for line spacing 1, 3 for 2, else 6.
    int RowsPerInch() const;

    // The row of a position Y (1/100 inch), halves to even.
    int RowOf(int Y) const;
    // The column (counting from 0) that a position X (1/100 inch) starts in at the
    // pitch of the slot, truncated.
    static int ColumnOf(int X, int Slot);
    // 0 (10 per inch) above 10 points, 1 (12 per inch) for 9 and 10, 2 (17) below.
    static int PitchSlot(int FontSize);

    // Types a text into the grid within the rectangle (1/100 inch), aligned 0 left,
    // 1 right, 2 centre, LineOffset rows below the rectangle's top row. What falls
    // outside the grid is dropped.
    void PlaceText(const TRect &Rect, QStringView Text, int Alignment, int StyleBits, int FontSize,
                   int LineOffset);

    // Clears the page and writes later pages to the stream (not owned).
    void BindStream(QIODevice *Stream);
    void UnbindStream() { m_stream = nullptr; }
    QIODevice *Stream() const { return m_stream; }
    // Writes every row to the bound stream as one line: the strings merged, the first
    // to put a character into a column keeping it, in Windows-1250 converted to the
    // language, then CR LF. False when no stream is bound or it takes not every byte.
    bool WritePage(TSestLanguage Language);

private:
    std::vector<TZnakovyRadek> m_rows;
    int m_gridHeight = 0;
    int m_lineSpacing = -1;
    QIODevice *m_stream = nullptr;
};

/*
 * Collects a page's texts on a character grid and writes the rows out as bytes. Init must come
 * first, since a grid without rows drops every text. Each text goes into one of its row's strings,
 * picked by pitch and style, and the strings are merged only when the page is written. Writing
 * does not empty the grid, so ClearPage has to run before the next page is typed.
 */
#include "report/engine/store/TZnakovePole.h"

#include "platform/text/cp1250.h"
#include "report/engine/store/LetterTable.h"

#include <QIODevice>
#include <algorithm>
#include <cmath>

namespace
{

constexpr int kPitches[] = {10, 12, 17};
constexpr int kStyleBits = 7; // bold, italic, underline; strike-out has no string

// The row's strings in number order as one line: the first to put a character
// into a column keeps it.
QString mergedRow(const TZnakovyRadek &row)
{
    QString line;
    for (const QString &s : row.Strings) {
        if (s.isEmpty())
            continue;
        if (line.size() < s.size())
            line = line.leftJustified(s.size(), u' ');
        // A blank counts as free, so a later string can fill the gap between two words of an
        // earlier one.
        for (qsizetype i = 0; i < s.size(); ++i)
            if (line[i] == u' ')
                line[i] = s[i];
    }
    return line;
}

} // namespace

void TZnakovePole::Init(int GridHeight, int LineSpacing)
{
    m_gridHeight = GridHeight;
    m_lineSpacing = LineSpacing;
    m_rows.clear();
    // RowsPerInch reads the line spacing, which must be set by now. A height of 1100 gives 66 rows
    // at 6 per inch; a negative one gives none.
    m_rows.resize(size_t(std::max(0, GridHeight * RowsPerInch() / 100)));
}

void TZnakovePole::ClearPage()
{
    for (TZnakovyRadek &row : m_rows)
        row.Clear();
}

int TZnakovePole::RowsPerInch() const
{
    switch (m_lineSpacing) {
    case 1:
        return 4;
    case 2:
        return 3;
    default:
        return 6;
    }
}

int TZnakovePole::RowOf(int Y) const
{
    return int(std::nearbyint(double(Y) * RowsPerInch() / 100.0));
}

int TZnakovePole::ColumnOf(int X, int Slot)
{
    return int(std::trunc(double(X) * kPitches[std::clamp(Slot, 0, 2)] / 100.0));
}

int TZnakovePole::PitchSlot(int FontSize)
{
    if (FontSize > 10)
        return 0;
    return FontSize >= 9 ? 1 : 2;
}

void TZnakovePole::PlaceText(const TRect &Rect, QStringView Text, int Alignment, int StyleBits, int FontSize,
                             int LineOffset)
{
    if (Text.isEmpty())
        return;
    const int row = LineOffset + RowOf(Rect.Top);
    const int slot = PitchSlot(FontSize);
    const int start = ColumnOf(Rect.Left, slot);
    const int width = ColumnOf(Rect.Right - Rect.Left, slot);
    const int end = start + width;
    // A rectangle ending past the last column loses its whole text; one that merely starts left of
    // the grid loses only the characters there.
    if (end < 0 || end > kMaxColumns || row < 0 || row >= RowCount())
        return;
    QString &target = m_rows[size_t(row)].Strings[size_t(slot * 8 + (StyleBits & kStyleBits))];
    // Padding comes first because write skips columns beyond the string's size.
    if (target.size() < end)
        target = target.leftJustified(end, u' ');

    const int length = int(Text.size());
    // The text's characters from `first`, `count` of them, into columns from `column` (1-based).
    auto write = [&](int first, int count, int column) {
        for (int i = 0; i < count; ++i, ++column)
            if (column >= 1 && column <= target.size())
                target[column - 1] = Text[first + i];
    };
    const int shown = std::min(length, width);
    switch (Alignment) {
    case 0:
        write(0, shown, start + 1);
        break;
    case 1:
        // Right alignment keeps the end of a text that is too long: 7 characters in 5 columns
        // start at index 2.
        write(length - shown, shown, end - shown + 1);
        break;
    case 2:
        if (length > width)
            write((length - width) / 2, width, start + 1);
        else
            write(0, length, start + (width - length) / 2 + 1);
        break;
    default:
        break;
    }
}

void TZnakovePole::BindStream(QIODevice *Stream)
{
    ClearPage();
    m_stream = Stream;
}

bool TZnakovePole::WritePage(TSestLanguage Language)
{
    if (!m_stream)
        return false;
    QByteArray page;
    for (const TZnakovyRadek &row : m_rows) {
        QByteArray line = plat::toCp1250(mergedRow(row));
        if (!line.isEmpty() && Language != slUndefined)
            line = ConvertText(slCP1250, Language, std::move(line));
        page += line;
        // An empty row still gets its line end, so that the rows below keep their place.
        page += "\r\n";
    }
    return m_stream->write(page) == page.size();
}

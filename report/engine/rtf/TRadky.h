#pragma once
// The laid-out lines of one text: for every line its extent in layout units
// (1/7200 inch) and the x position of each of its characters, so that drawing
// at any scale places the text exactly where the layout measured it.

#include <cstdint>
#include <vector>

struct TRadek {
    std::int32_t Width = 0;   // x at the line's last break point
    std::int32_t Height = 0;  // the tallest character, at least the starting height
    std::int32_t Count = 0;   // characters of the text on the line, end marks included
    std::int32_t XOffset = 0; // where the line starts, from the alignment
    std::vector<std::int32_t> Positions;
    bool Wrapped = false;
    bool FirstOfParagraph = false;
};

class TRadky
{
public:
    int Count() const { return int(m_lines.size()); }
    // The index of the new line.
    int AddLine(std::int32_t Width, std::int32_t Height, std::int32_t XOffset, std::int32_t Count);
    // An index past the end (or before the start) gives line 0; the list must not be empty.
    TRadek &GetLine(int Index);
    const TRadek &GetLine(int Index) const;
    void GrowHeight(int Index, std::int32_t H);
    // In hundredths of an inch; 0 only for the single empty line of an empty text.
    int TotalHeight() const;
    // The heights of lines From..To (layout units); 0 when To < From.
    std::int64_t SumHeights(int From, int To) const;
    // Takes lines from First on while their heights, from a running total of 72,
    // stay within Height (1/100 inch). Last is the last line taken (First - 1 when
    // none), Used the total in hundredths. True when every line to the end fitted.
    bool FitLines(int First, int Height, int &Used, int &Last) const;
    void DeleteFrom(int Index);
    void Assign(const TRadky &Other) { m_lines = Other.m_lines; }
    void Clear() { m_lines.clear(); }

private:
    std::vector<TRadek> m_lines;
};

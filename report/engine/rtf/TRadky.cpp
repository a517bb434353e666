/*
 * Holds line heights in 1/7200 inch and turns their sums into hundredths by dividing by 72. The
 * total height and the fitting test both start from 72 units, so they agree on the same lines, the
 * single zero-width line excepted.
 */
#include "report/engine/rtf/TRadky.h"

#include <algorithm>

int TRadky::AddLine(std::int32_t Width, std::int32_t Height, std::int32_t XOffset, std::int32_t Count)
{
    TRadek line;
    line.Width = Width;
    line.Height = Height;
    line.XOffset = XOffset;
    line.Count = Count;
    m_lines.push_back(std::move(line));
    return int(m_lines.size()) - 1;
}

TRadek &TRadky::GetLine(int Index)
{
    return m_lines[Index >= 0 && Index < Count() ? Index : 0];
}

const TRadek &TRadky::GetLine(int Index) const
{
    return m_lines[Index >= 0 && Index < Count() ? Index : 0];
}

void TRadky::GrowHeight(int Index, std::int32_t H)
{
    TRadek &line = GetLine(Index);
    line.Height = std::max(line.Height, H);
}

int TRadky::TotalHeight() const
{
    if (m_lines.size() == 1 && m_lines.front().Width == 0)
        return 0;
    // Two lines of 1000 units give 2072 / 72 = 28, where the bare sum would be cut to 27.
    return int((72 + SumHeights(0, Count() - 1)) / 72);
}

std::int64_t TRadky::SumHeights(int From, int To) const
{
    std::int64_t sum = 0;
    for (int i = std::max(From, 0); i <= To && i < Count(); ++i)
        sum += m_lines[i].Height;
    return sum;
}

bool TRadky::FitLines(int First, int Height, int &Used, int &Last) const
{
    const std::int64_t limit = std::int64_t(Height) * 72;
    std::int64_t total = 72;
    Last = First - 1;
    bool all = true;
    for (int i = std::max(First, 0); i < Count(); ++i) {
        // A Height of 20 allows 1440 units: with lines of 700, 772 fits and 1472 does not, so one
        // line is taken and Used is 772 / 72 = 10.
        if (total + m_lines[i].Height > limit) {
            all = false;
            break;
        }
        total += m_lines[i].Height;
        Last = i;
    }
    Used = int(total / 72);
    return all;
}

void TRadky::DeleteFrom(int Index)
{
    if (Index >= 0 && Index < Count())
        m_lines.erase(m_lines.begin() + Index, m_lines.end());
}

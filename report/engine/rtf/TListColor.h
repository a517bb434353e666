#pragma once
// The colour table of one RTF text, in order of appearance.

#include <QRgb>
#include <optional>
#include <vector>

class TListColor
{
public:
    void Append(QRgb Color) { m_colors.push_back(Color); }
    // None for an index outside the table.
    std::optional<QRgb> At(int Index) const
    {
        if (Index < 0 || Index >= int(m_colors.size()))
            return std::nullopt;
        return m_colors[Index];
    }
    int Count() const { return int(m_colors.size()); }
    void Clear() { m_colors.clear(); }

private:
    std::vector<QRgb> m_colors;
};

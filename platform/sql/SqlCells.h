#pragma once
// The cells of a result as the server sent them: the text of each value,
// row after row, in blocks that grow without moving what they hold. A list of
// 100,000 rows then takes little more memory than it took on the wire;
// values are made from the text when they are read.

#include <QtGlobal>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace plat
{

class SqlCells
{
public:
    SqlCells() = default;
    explicit SqlCells(int columnCount) : m_columnCount(columnCount) {}

    int columnCount() const { return m_columnCount; }
    int rowCount() const { return m_columnCount > 0 ? int(m_ends.size() / size_t(m_columnCount)) : 0; }

    // The next cell, row after row; raises EDatabaseError past 4 GiB of text.
    void append(std::string_view text);
    void appendNull();

    bool isNull(int row, int column) const { return m_nulls[cellIndex(row, column)]; }
    // The cell's text, copied into `buffer`.
    std::string_view text(int row, int column, std::string &buffer) const;

private:
    size_t cellIndex(int row, int column) const
    {
        return size_t(row) * size_t(m_columnCount) + size_t(column);
    }

    int m_columnCount = 0;
    std::deque<char> m_text;
    // Where each cell's text ends; it starts where the one before ends.
    std::deque<quint32> m_ends;
    std::vector<bool> m_nulls;
};

} // namespace plat

#include "platform/sql/SqlCells.h"

#include "platform/error/EDatabaseError.h"

#include <algorithm>
#include <limits>

namespace plat
{

void SqlCells::append(std::string_view text)
{
    if (m_text.size() + text.size() > std::numeric_limits<quint32>::max())
        throw EDatabaseError(QStringLiteral("The result is too large to hold in memory"));
    m_text.insert(m_text.end(), text.begin(), text.end());
    m_ends.push_back(quint32(m_text.size()));
    m_nulls.push_back(false);
}

void SqlCells::appendNull()
{
    m_ends.push_back(quint32(m_text.size()));
    m_nulls.push_back(true);
}

std::string_view SqlCells::text(int row, int column, std::string &buffer) const
{
    const size_t cell = cellIndex(row, column);
    const size_t begin = cell == 0 ? 0 : m_ends[cell - 1];
    const size_t end = m_ends[cell];
    // std::copy moves the deque's blocks whole; assign would go byte by byte.
    buffer.resize(end - begin);
    std::copy(m_text.begin() + qsizetype(begin), m_text.begin() + qsizetype(end), buffer.begin());
    return buffer;
}

} // namespace plat

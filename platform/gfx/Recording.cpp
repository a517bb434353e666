/*
 * Stores a drawing as a list of small fixed-size operations, with side tables for the tools, text,
 * points and pictures they refer to. The add methods return an index into their table, which the
 * caller puts into an operation's `ref`. Tables only grow until clear empties them together with
 * the operations, so an index stays valid until then.
 */
#include "platform/gfx/Recording.h"

#include <algorithm>

namespace plat
{

namespace
{

// Searches from the front by equality: with two pens in the table, adding the first again returns
// 0, and a new one returns 2.
template <typename T> std::uint32_t indexOfOrAdd(std::vector<T> &table, const T &item)
{
    const auto found = std::find(table.begin(), table.end(), item);
    if (found != table.end())
        return std::uint32_t(found - table.begin());
    table.push_back(item);
    return std::uint32_t(table.size() - 1);
}

} // namespace

void Recording::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void Recording::clear()
{
    m_ops.clear();
    m_pens.clear();
    m_brushes.clear();
    m_fonts.clear();
    m_characters.clear();
    m_advances.clear();
    m_points.clear();
    m_images.clear();
    m_recordings.clear();
}

std::size_t Recording::byteSize() const
{
    std::size_t bytes = m_ops.size() * sizeof(RecordedOp) + m_pens.size() * sizeof(Pen) +
                        m_brushes.size() * sizeof(Brush) + m_characters.size() * sizeof(char16_t) +
                        m_advances.size() * sizeof(std::int32_t) + m_points.size() * sizeof(QPoint);
    for (const RecordedFont &font : m_fonts)
        bytes += sizeof(RecordedFont) + std::size_t(font.name.size()) * sizeof(char16_t);
    for (const QImage &image : m_images)
        bytes += std::size_t(image.sizeInBytes());
    // Counts recursively, and once per entry: a recording nested twice is counted twice, even
    // though both entries share it.
    for (const auto &recording : m_recordings)
        bytes += recording->byteSize();
    return bytes;
}

std::uint32_t Recording::addPen(const Pen &pen)
{
    return indexOfOrAdd(m_pens, pen);
}

std::uint32_t Recording::addBrush(const Brush &brush)
{
    return indexOfOrAdd(m_brushes, brush);
}

std::uint32_t Recording::addFont(const RecordedFont &font)
{
    return indexOfOrAdd(m_fonts, font);
}

// Both tables grow by `count`, which keeps their indexes in step, so `advances` must hold at least
// that many values. After a text of 5 characters, the next one starts at 5.
std::uint32_t Recording::addText(const char16_t *characters, const std::int32_t *advances, std::size_t count)
{
    const auto first = std::uint32_t(m_characters.size());
    m_characters.insert(m_characters.end(), characters, characters + count);
    m_advances.insert(m_advances.end(), advances, advances + count);
    return first;
}

std::uint32_t Recording::addPoints(const QPoint *points, std::size_t count)
{
    const auto first = std::uint32_t(m_points.size());
    m_points.insert(m_points.end(), points, points + count);
    return first;
}

// Pictures are not compared as tools are; adding the same one twice makes two entries.
std::uint32_t Recording::addImage(const QImage &image)
{
    m_images.push_back(image);
    return std::uint32_t(m_images.size() - 1);
}

std::uint32_t Recording::addRecording(std::shared_ptr<const Recording> recording)
{
    m_recordings.push_back(std::move(recording));
    return std::uint32_t(m_recordings.size() - 1);
}

} // namespace plat

#include "tests/platform/data/TestDataSet.h"

using plat::Bookmark;
using plat::RecordBuffer;

TestDataSet::TestDataSet(const plat::FieldDefs &defs, const QList<QVariantList> &rows) : m_defs(defs)
{
    for (const QVariantList &values : rows)
        m_rows.append(Row{++m_lastId, values});
}

TestDataSet::~TestDataSet()
{
    close();
}

QList<QVariantList> TestDataSet::rows() const
{
    QList<QVariantList> result;
    for (const Row &row : m_rows)
        result.append(row.values);
    return result;
}

void TestDataSet::internalOpen()
{
    mutableFieldDefs() = m_defs;
    m_position = -1;
}

void TestDataSet::internalClose()
{
    m_position = -1;
}

TestDataSet::ReadResult TestDataSet::internalRead(ReadMode mode, RecordBuffer &record)
{
    ++m_readCount;
    const int count = int(m_rows.size());
    switch (mode) {
    case ReadMode::Current:
        if (m_position < 0 || m_position >= count || !visible(m_position))
            return ReadResult::NotFound;
        break;
    case ReadMode::Next:
        do {
            if (m_position >= count - 1) {
                m_position = count;
                return ReadResult::Eof;
            }
            ++m_position;
        } while (!visible(m_position));
        break;
    case ReadMode::Prior:
        do {
            if (m_position <= 0) {
                m_position = -1;
                return ReadResult::Bof;
            }
            --m_position;
        } while (!visible(m_position));
        break;
    }
    record.values = m_rows[m_position].values;
    record.bookmark = plat::bookmarkFromNumber(m_rows[m_position].id);
    return ReadResult::Ok;
}

void TestDataSet::internalGotoBookmark(const Bookmark &bookmark)
{
    const int position = positionOf(bookmark);
    if (position >= 0)
        m_position = position;
}

void TestDataSet::internalPost(const RecordBuffer &record, PostMode mode)
{
    if (mode == PostMode::Update) {
        m_rows[m_position].values = record.values;
        return;
    }
    const Row row{++m_lastId, record.values};
    if (mode == PostMode::Append || m_position >= int(m_rows.size())) {
        m_rows.append(row);
        m_position = int(m_rows.size()) - 1;
    } else {
        m_position = std::max(m_position, 0);
        m_rows.insert(m_position, row);
    }
}

void TestDataSet::internalDelete()
{
    m_rows.removeAt(m_position);
    if (m_position >= int(m_rows.size()))
        m_position = int(m_rows.size()) - 1;
}

bool TestDataSet::internalBookmarkValid(const Bookmark &bookmark)
{
    return positionOf(bookmark) >= 0;
}

bool TestDataSet::internalSetRecNo(int recNo)
{
    if (recNo < 1 || recNo > int(m_rows.size()))
        return false;
    m_position = recNo - 1;
    return true;
}

bool TestDataSet::visible(int position)
{
    if (!m_filter)
        return true;
    RecordBuffer record;
    record.values = m_rows[position].values;
    return testInFilterState(record, [this] { return m_filter(*this); });
}

int TestDataSet::positionOf(const Bookmark &bookmark) const
{
    const auto id = plat::bookmarkNumber(bookmark);
    for (int i = 0; id && i < m_rows.size(); ++i) {
        if (m_rows[i].id == *id)
            return i;
    }
    return -1;
}

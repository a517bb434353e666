#include "dbf/handle/DsRecordCache.h"

#include <algorithm>

void TDsRecordCache::Resize(int capacity, int recordSize)
{
    m_capacity = std::max(capacity, 1);
    m_recordSize = recordSize;
    m_bytes.assign(size_t(m_capacity) * size_t(recordSize), 0);
    m_first = 0;
    m_count = 0;
}

void TDsRecordCache::Free()
{
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_capacity = 0;
    m_first = 0;
    m_count = 0;
}

bool TDsRecordCache::IsCached(int32_t recNo) const
{
    return m_count > 0 && recNo >= m_first && int64_t(recNo) < int64_t(m_first) + m_count;
}

std::span<uint8_t> TDsRecordCache::Slot(int32_t recNo)
{
    if (!IsCached(recNo))
        return {};
    return std::span<uint8_t>(m_bytes).subspan(size_t(recNo - m_first) * size_t(m_recordSize),
                                               size_t(m_recordSize));
}

void TDsRecordCache::SetBlock(int32_t first, int count)
{
    m_first = first;
    m_count = std::clamp(count, 0, m_capacity);
}

#pragma once
// A block of consecutive records read from a table in one go.

#include <cstdint>
#include <span>
#include <vector>

class TDsRecordCache
{
public:
    // Makes room for capacity records (at least 1) of recordSize bytes; empties.
    void Resize(int capacity, int recordSize);
    void Free();

    int Capacity() const { return m_capacity; }
    int32_t First() const { return m_first; }
    int Count() const { return m_count; }
    bool IsCached(int32_t recNo) const;

    // The bytes of a record held in the cache; empty when it is not held.
    std::span<uint8_t> Slot(int32_t recNo);
    // The whole block, for loading it from the file; SetBlock then says what it holds.
    std::span<uint8_t> Block() { return m_bytes; }
    void SetBlock(int32_t first, int count);

private:
    std::vector<uint8_t> m_bytes;
    int m_capacity = 0;
    int m_recordSize = 0;
    int32_t m_first = 0;
    int m_count = 0;
};

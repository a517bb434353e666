#pragma once
// What decides whether a record passes: the handle's filter and the key match of
// Locate. A handle owns at most one filter; records it rejects are skipped.

#include <cstdint>
#include <span>

class TDsCustomHandle;

class TDsRecordFilter
{
public:
    virtual ~TDsRecordFilter() = default;
    // record is the raw record, status byte first, of handle's record layout.
    virtual bool Accepts(const TDsCustomHandle &handle, std::span<const uint8_t> record) const = 0;
};

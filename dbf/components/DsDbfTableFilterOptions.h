#pragma once
// How the filter text of a table compares strings: ignoring case, and as
// plain equality (without it the right side of '=' is a mask with '?' and '*').

#include <QFlags>
#include <cstdint>

enum class TFilterOption : std::uint8_t {
    foCaseInsensitive = 0x01,
    foNoPartialCompare = 0x02,
};
Q_DECLARE_FLAGS(TFilterOptions, TFilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFilterOptions)

// The option bits the filter evaluators take.
inline std::uint8_t FilterOptionBits(TFilterOptions options)
{
    return std::uint8_t(options.toInt());
}

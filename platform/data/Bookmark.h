#pragma once
// A bookmark names one record of a data set as an opaque byte string; an empty
// one names none. The back ends of this system all use a 4-byte number (a dBase
// record number, a memory-table identifier, a row of a query).

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace plat
{

using Bookmark = QByteArray;

// Four bytes, least significant first.
Bookmark bookmarkFromNumber(std::int32_t number);
// The number of a 4-byte bookmark; nothing for any other.
std::optional<std::int32_t> bookmarkNumber(const Bookmark &bookmark);

} // namespace plat

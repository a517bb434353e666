#pragma once
// The dBase IV memo file (.dbt) that a new table with memo fields gets: a
// 512-byte header with the next free block (32-bit little-endian) at 0 and the
// block size 512 (16-bit little-endian) at 20, the rest zero, and no blocks.

#include <QString>
#include <array>
#include <cstdint>

inline constexpr int kDbtBlockSize = 512;

std::array<uint8_t, 512> EmptyDbtHeader();
uint32_t DbtNextFreeBlock(const std::array<uint8_t, 512> &header);
// Creates or empties the file (only creates it with NewOnly, failing where a
// file is); false when it cannot be written. A file that was not written in
// full is removed.
enum class DbtCreation { Replace, NewOnly };
bool WriteEmptyDbt(const QString &path, DbtCreation creation = DbtCreation::Replace);

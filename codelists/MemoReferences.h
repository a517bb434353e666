#pragma once
// The memo block numbers that a dBase table's records hold, deleted records
// included, read and moved through the engine's flat layer.

#include <QString>
#include <cstdint>
#include <limits>
#include <optional>

namespace kertu
{

// What firstMemoBlock answers for a table whose records refer to no memo.
inline constexpr int32_t kNoMemoBlock = std::numeric_limits<int32_t>::max();

// The lowest memo block a record of the table refers to; nothing when the
// table cannot be opened or read.
std::optional<int32_t> firstMemoBlock(const QString &tablePath);

// Adds offset to every memo block number of the table. Raises the engine's
// error when the table cannot be opened or written.
void moveMemoReferences(const QString &tablePath, int32_t offset);

} // namespace kertu

#pragma once
// The price list `cenik.dbf` as the code-list updater writes it (every column of
// the server table but `id`, table level 4, ascii_ANSI), filled with generated
// seed kinds and prices for the dBase benchmarks.

#include "dbf/handle/DsDbfApi.h"

#include <QString>
#include <vector>

namespace bench
{

inline constexpr int kCenikFieldCount = 16;

// The rows the generator cycles through: kCenikFieldCount values each, in field
// order. An empty column is an empty text, which the table stores as blanks.
class CenikRows
{
public:
    CenikRows();
    const std::vector<TDsFieldValue> &Row(int i) const { return m_rows[size_t(i) % m_rows.size()]; }

private:
    static constexpr int kRowCount = 4096;
    std::vector<std::vector<TDsFieldValue>> m_rows;
};

// Lays the table down at path, replacing what is there.
TDsResult CreateCenikTable(const QString &path);
// Appends records rows.Row(0), rows.Row(1), ... to the open table, each encoded
// field by field and appended through the flat layer.
TDsResult AppendCenikRecords(TDbfHandle *handle, const CenikRows &rows, int records);
// A new table at path holding records generated records.
TDsResult WriteCenikTable(const QString &path, int records);

} // namespace bench

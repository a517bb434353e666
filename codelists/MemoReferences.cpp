/*
 * Walks the records of a dBase table and hands each memo block number in them to a callback. One
 * caller keeps the lowest number and changes nothing; the other rewrites the number in the record
 * buffer and has the record written back. Both open the table with deleted records shown, and the
 * walk ends at the engine's end-of-file result, any other non-zero result being an error.
 */
#include "codelists/MemoReferences.h"

#include "dbf/file/DsConsts.h"
#include "dbf/file/DsDbfField.h"
#include "dbf/handle/DsDbfApi.h"

#include <QByteArray>
#include <algorithm>
#include <vector>

namespace kertu
{
namespace
{

TDbfOptions everyRecord()
{
    TDbfOptions options;
    // Deleted records still hold block numbers. Skipping them could give too high a lowest block,
    // or leave their numbers unmoved when the others move.
    options.ShowDeleted = true;
    return options;
}

std::vector<int> memoFieldNumbers(const TDbfHandle &table)
{
    std::vector<int> numbers;
    for (int i = 0; i < table.Header().FieldCount(); ++i) {
        if (IsMemoLetter(table.Header().Fields(i)->GetTypeLetter()))
            numbers.push_back(i + 1);
    }
    return numbers;
}

// Calls visit(record, fieldNo, block) for every memo block a record refers to;
// a record for which visit answers true is written back.
template <typename Visit> TDsResult visitMemoBlocks(TDbfHandle &table, Visit visit)
{
    const std::vector<int> fields = memoFieldNumbers(table);
    if (fields.empty())
        return DsErr::Ok;
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(&table)));
    if (const TDsResult r = DbfFirst(&table))
        return r;
    for (;;) {
        TDbfRecInfo info;
        const TDsResult read = DbfNext(&table, record, info);
        if (read == DsErr::EndOfFile)
            return DsErr::Ok;
        if (read)
            return read;
        bool changed = false;
        for (int fieldNo : fields) {
            TDsFieldValue value;
            bool isNull = true;
            if (const TDsResult r = DbfGetField(&table, fieldNo, record, &value, isNull))
                return r;
            const int32_t *block = std::get_if<int32_t>(&value);
            // Zero, a negative number or a null field refers to no memo and is not visited.
            if (!isNull && block && *block > 0)
                changed = visit(std::span<uint8_t>(record), fieldNo, *block) || changed;
        }
        if (changed) {
            if (const TDsResult r = DbfUpdateRecord(&table, record))
                return r;
        }
    }
}

} // namespace

std::optional<int32_t> firstMemoBlock(const QString &tablePath)
{
    const TDbfOptions options = everyRecord();
    TDbfHandlePtr table;
    if (DbfOpenTable(tablePath, true, false, &options, table))
        return std::nullopt;
    // Starting from the marker itself makes a table without references answer kNoMemoBlock with no
    // special case.
    int32_t first = kNoMemoBlock;
    const TDsResult r = visitMemoBlocks(*table, [&first](std::span<uint8_t>, int, int32_t block) {
        first = std::min(first, block);
        return false;
    });
    if (r)
        return std::nullopt;
    return first;
}

// To be run once for a table: records are written back one by one, and a second run would add the
// offset again.
void moveMemoReferences(const QString &tablePath, int32_t offset)
{
    const TDbfOptions options = everyRecord();
    TDbfHandlePtr table;
    DbfCheck(DbfOpenTable(tablePath, false, true, &options, table));
    DbfCheck(visitMemoBlocks(*table, [&](std::span<uint8_t> record, int fieldNo, int32_t block) {
        // The block number as decimal text, right-aligned in the field, as the engine stores it.
        const TDsCustomField &field = *table->Header().Fields(fieldNo - 1);
        const std::span<uint8_t> bytes = record.subspan(field.Offset(), size_t(field.GetLength()));
        // Added in 64 bits, so a large block number cannot overflow before its length is checked.
        const QByteArray number = QByteArray::number(qint64(block) + offset);
        // Checked before the field is blanked, so a number that does not fit leaves the record's
        // bytes alone. Block 12 moved by 40 in a ten-byte field becomes eight blanks and "52".
        if (number.size() > qsizetype(bytes.size()))
            DbfCheck(DsErr::InvalidFieldSize);
        std::fill(bytes.begin(), bytes.end(), uint8_t(' '));
        std::copy(number.begin(), number.end(), bytes.end() - number.size());
        return true;
    }));
}

} // namespace kertu

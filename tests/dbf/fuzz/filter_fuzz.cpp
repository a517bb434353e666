// Sets arbitrary text as a filter expression, on a table handle and on the
// memory tables' record source alike, and judges every record by it when it is
// accepted.
//
// Input: one byte of options (bit 0 case-insensitive, bit 1 no partial
// compare), then the filter text in Windows-1250.
#include "dbf/filter/DsDbFilter.h"
#include "dbf/handle/DsDbfApi.h"
#include "platform/text/cp1250.h"
#include "tests/dbf/filter/filter_records.h"

#include <QTemporaryDir>
#include <vector>

using plat::FieldType;

namespace
{

struct FuzzField {
    const char *name;
    FieldType type;
    int size;
};

// Text, integer, float, date, Boolean and date-time fields.
const FuzzField kFields[] = {{"NAZEV", FieldType::String, 20},   {"KOD", FieldType::Integer, 0},
                             {"CENA", FieldType::Float, 0},      {"OD", FieldType::Date, 0},
                             {"AKTIVNI", FieldType::Boolean, 0}, {"ZMENA", FieldType::DateTime, 0}};

// One record with every field set, one with every field null.
std::vector<TDsFieldValue> fullRecord()
{
    return {std::string("P\x9A"
                        "enice"),
            int32_t(-7),
            120.5,
            QDate(2024, 2, 29),
            true,
            QDateTime(QDate(2024, 5, 1), QTime(10, 30), Qt::UTC)};
}

// A level-7 table holding both records, open read-only.
class FuzzTable
{
public:
    FuzzTable()
    {
        const QString path = m_dir.filePath(QStringLiteral("filter.dbf"));
        TDbfOptions options;
        options.Create = true;
        options.Level = 7;
        {
            const auto created = TDbfHandle::CreateNew(path, &options);
            for (const FuzzField &field : kFields)
                created->AddField(field.name, field.type, false, 0, field.size);
            created->WriteNewHeader();
        }
        TDbfHandlePtr writer;
        DbfOpenTable(path, false, true, nullptr, writer);
        std::vector<uint8_t> record(size_t(DbfGetRecordSize(writer.get())));
        const std::vector<TDsFieldValue> values = fullRecord();
        DbfInitRecord(writer.get(), record);
        for (size_t i = 0; i < values.size(); ++i)
            DbfPutField(writer.get(), int(i + 1), record, &values[i]);
        DbfAppendRecord(writer.get(), record);
        DbfInitRecord(writer.get(), record);
        DbfAppendRecord(writer.get(), record);
        DbfCloseTable(writer);
        DbfOpenTable(path, true, false, nullptr, m_handle);
    }

    TDbfHandle *handle() const { return m_handle.get(); }

private:
    QTemporaryDir m_dir;
    TDbfHandlePtr m_handle;
};

// The same two records as the memory tables' filter reads them.
FilterRecords memoryRecords()
{
    std::vector<FilterTestField> fields;
    for (const FuzzField &field : kFields)
        fields.push_back({QString::fromLatin1(field.name), field.type});
    FilterRecords records(std::move(fields));
    records.addRow({QStringLiteral("Pšenice"), -7, 120.5, filterDay(2024, 2, 29), true,
                    filterDay(2024, 5, 1) + 10.5 / 24});
    records.addRow(std::vector<QVariant>(std::size(kFields)));
    return records;
}

void filterTable(TDbfHandle *handle, const QString &text, uint8_t options)
{
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle)));
    TDbfRecInfo info;
    try {
        DbfSetFilter(handle, text, options);
    } catch (const plat::EDatabaseError &) {
        return;
    }
    DbfFirst(handle);
    while (DbfNext(handle, record, info) == DsErr::Ok) {
    }
}

void filterMemory(FilterRecords &records, const QString &text, uint8_t options)
{
    TDsDbFilter filter(records);
    try {
        filter.SetFilter(text, options);
    } catch (const plat::EDatabaseError &) {
        return;
    }
    records.passing([&filter] { return filter.RecordAccepted(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzTable table;
    static FilterRecords records = memoryRecords();
    if (size < 1)
        return 0;
    const uint8_t options = data[0] & (kDsCaseInsensitive | kDsNoPartialCompare);
    const QString text =
        plat::fromCp1250(std::string_view(reinterpret_cast<const char *>(data + 1), size - 1));
    filterTable(table.handle(), text, options);
    filterMemory(records, text, options);
    return 0;
}

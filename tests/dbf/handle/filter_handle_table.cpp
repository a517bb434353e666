/*
 * Builds a ten-row crop table on disk and returns its path. The rows are held as plain structs,
 * and one record buffer carries each in turn through initialising, filling and appending. Absent
 * values are skipped rather than written, which leaves those fields as the initialised record has
 * them. Failures are reported through EXPECT, so the path comes back even when a step fails.
 */
#include "tests/dbf/handle/filter_handle_table.h"

#include "platform/text/cp1250.h"

#include <gtest/gtest.h>
#include <optional>

using plat::FieldType;

namespace dbftest
{
namespace
{

struct CropRow {
    int kod;
    // Must not be a null pointer, since its text is read to find the length.
    const char16_t *nazev; // empty: null
    std::optional<double> cena;
    QDate od;
    std::optional<bool> aktivni;
    QDateTime zmena;
    bool deleted = false;
};

QDateTime stamp(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

} // namespace

QString makeCropTable(const QString &folder)
{
    const QString path = folder + QStringLiteral("/plodiny.dbf");
    // The putField calls below use 1-based positions in this list, so a column inserted here
    // shifts their numbers.
    EXPECT_EQ(createTable(path, 7,
                          {{"KOD", FieldType::Integer},
                           {"NAZEV", FieldType::String, 20},
                           {"CENA", FieldType::BCD, 2, 8},
                           {"OD", FieldType::Date},
                           {"AKTIVNI", FieldType::Boolean},
                           {"ZMENA", FieldType::DateTime}}),
              DsErr::Ok);
    const CropRow rows[] = {
        {1, u"Pšenice ozimá", 120.5, QDate(2024, 5, 1), true, stamp(2024, 5, 1, 10, 30)},
        {2, u"Ječmen jarní", 95.0, QDate(2024, 3, 15), false, stamp(2024, 3, 15)},
        {3, u"Žito", std::nullopt, QDate(2024, 5, 2), true, stamp(2024, 5, 2, 7, 15)},
        {4, u"Oves", 80.0, QDate(2024, 5, 3), true, stamp(2024, 5, 3), true},
        {5, u"Kmín 'Prima'", 210.0, QDate(2024, 6, 1), std::nullopt, stamp(2024, 6, 1, 12)},
        {6, u"pšenice jarní", 130.0, QDate(2024, 4, 20), false, stamp(2024, 4, 20)},
        {7, u"", 10.0, QDate(), false, QDateTime()},
        {8, u"Lenka", 55.0, QDate(2024, 5, 10), true, stamp(2024, 5, 10)},
        {9, u"Len*?", 60.0, QDate(2024, 5, 11), true, stamp(2024, 5, 11)},
        {10, u"Chmel", 300.0, QDate(2024, 2, 1), true, stamp(2024, 2, 1)},
    };
    TDbfHandlePtr handle = openTable(path);
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
    for (const CropRow &row : rows) {
        // The buffer is shared by the rows: without this reset row 3, which has no price, would
        // keep the 95.0 of row 2.
        EXPECT_EQ(DbfInitRecord(handle.get(), record), DsErr::Ok);
        putField(handle.get(), record, 1, int32_t(row.kod));
        const QString nazev = QString::fromUtf16(row.nazev);
        if (!nazev.isEmpty())
            putField(handle.get(), record, 2, plat::toCp1250String(nazev));
        if (row.cena)
            putField(handle.get(), record, 3, *row.cena);
        if (row.od.isValid())
            putField(handle.get(), record, 4, row.od);
        // Tests presence, not the value: row 2 holds false and is still written, while row 5 is
        // skipped.
        if (row.aktivni)
            putField(handle.get(), record, 5, *row.aktivni);
        if (row.zmena.isValid())
            putField(handle.get(), record, 6, row.zmena);
        EXPECT_EQ(DbfAppendRecord(handle.get(), record), DsErr::Ok);
        if (row.deleted) {
            // The call names no record, so it has to follow the append of its own row; only row 4
            // gets here.
            EXPECT_EQ(DbfDeleteRecord(handle.get()), DsErr::Ok);
        }
    }
    return path;
}

} // namespace dbftest

// The table handle: navigation over deleted and filtered-out records, the record
// cache, appending into the cache, the filter seam and Locate.
#include "tests/dbf/support/dbf_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dbftest;
using plat::FieldType;

namespace
{

// Passes the records whose KOD is in a set.
class KodFilter : public TDsRecordFilter
{
public:
    // An empty list is allowed and makes the filter reject every record.
    explicit KodFilter(std::vector<int> accepted) : m_accepted(std::move(accepted)) {}
    bool Accepts(const TDsCustomHandle &handle, std::span<const uint8_t> record) const override
    {
        TDsFieldValue value;
        // GetData answers true when there is no value to compare, and such a record is rejected.
        if (handle.Header().Fields(0)->GetData(record, &value))
            return false;
        // std::get throws when the variant holds another type, so this filter suits only a first
        // field that decodes to double, as KOD does in the tables made below.
        return std::find(m_accepted.begin(), m_accepted.end(), int(std::get<double>(value))) !=
               m_accepted.end();
    }

private:
    std::vector<int> m_accepted;
};

class DbfHandle : public ::testing::Test
{
protected:
    // A table of `count` records with KOD = record number, NAZEV "Rn", OD 1 May 2024 + n.
    QString makeTable(int count)
    {
        // The count is part of the name, so tables of different sizes can live side by side in one
        // test.
        const QString file = dir.filePath(QStringLiteral("t%1.dbf").arg(count));
        EXPECT_EQ(
            createTable(
                file, 4,
                {{"KOD", FieldType::Integer}, {"NAZEV", FieldType::String, 12}, {"OD", FieldType::Date}}),
            DsErr::Ok);
        // createTable has written only the header; the records go in through a second handle,
        // which closes when this function returns, before the caller opens the file.
        TDbfHandlePtr handle = openTable(file);
        std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
        for (int n = 1; n <= count; ++n) {
            DbfInitRecord(handle.get(), record);
            // Record n is dated n - 1 days after 1 May 2024, so record 3 holds 3 May, the date the
            // Locate test looks for.
            const TDsFieldValue kod = double(n), name = "R" + std::to_string(n),
                                date = QDate(2024, 5, 1).addDays(n - 1);
            DbfPutField(handle.get(), 1, record, &kod);
            DbfPutField(handle.get(), 2, record, &name);
            DbfPutField(handle.get(), 3, record, &date);
            EXPECT_EQ(DbfAppendRecord(handle.get(), record), DsErr::Ok);
        }
        return file;
    }
    // Deleting only marks a record: it keeps its number and still counts. The position is left on
    // the last one deleted. A failed ASSERT leaves this helper but not the test that called it.
    static void deleteRecords(TDbfHandle *handle, std::initializer_list<int> recNos)
    {
        for (int recNo : recNos) {
            DbfSetRecNo(handle, recNo);
            ASSERT_EQ(DbfDeleteRecord(handle), DsErr::Ok);
        }
    }

    QTemporaryDir dir;
};

TEST_F(DbfHandle, DeletedRecordsAreSkippedUnlessShown)
{
    const QString file = makeTable(6);
    {
        TDbfHandlePtr handle = openTable(file);
        // The deleted records lie at both ends, so reading has to skip some before its first
        // result in either direction and also before it reports the end.
        deleteRecords(handle.get(), {1, 2, 3, 6});
    }
    TDbfHandlePtr hidden = openTable(file, true, false, 10, false);
    EXPECT_EQ(readForward(hidden.get()), (std::vector<int>{4, 5}));
    EXPECT_EQ(readBackward(hidden.get()), (std::vector<int>{5, 4}));
    TDbfHandlePtr shown = openTable(file, true, false, 10, true);
    EXPECT_EQ(readForward(shown.get()), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    std::vector<uint8_t> record(size_t(DbfGetRecordSize(hidden.get())));
    TDbfRecInfo info;
    DbfSetRecNo(hidden.get(), 2);
    // A deleted record read in place has its own result and still fills info. That differs from a
    // record rejected by a filter, which is reported as EndOfFile.
    EXPECT_EQ(DbfGetRecord(hidden.get(), record, info), DsErr::RecordDeleted);
    EXPECT_TRUE(info.Deleted);
    EXPECT_EQ(info.Status, kRecordDeleted);
    DbfSetRecNo(shown.get(), 2);
    EXPECT_EQ(DbfGetRecord(shown.get(), record, info), DsErr::Ok);
    int32_t count = 0;
    DbfGetRecordCount(hidden.get(), count);
    EXPECT_EQ(count, 6) << "the count includes deleted records";
}

TEST_F(DbfHandle, EndsOfTheTable)
{
    TDbfHandlePtr handle = openTable(makeTable(3));
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
    TDbfRecInfo info;
    DbfSetRecNo(handle.get(), 3);
    EXPECT_EQ(DbfNext(handle.get(), record, info), DsErr::EndOfFile);
    int32_t recNo = 0;
    DbfGetRecNo(handle.get(), recNo);
    // Running off the end leaves the position at the record count plus one, here 4, so that the
    // following DbfPrior lands on record 3 and does not miss it.
    EXPECT_EQ(recNo, 4);
    EXPECT_EQ(DbfPrior(handle.get(), record, info), DsErr::Ok);
    EXPECT_EQ(info.RecNo, 3);
    // DbfFirst stands before record 1, not on it. That is why DbfPrior and DbfGetRecord both
    // answer BeginOfFile, and why a DbfNext loop started here includes record 1.
    DbfFirst(handle.get());
    EXPECT_EQ(DbfPrior(handle.get(), record, info), DsErr::BeginOfFile);
    EXPECT_EQ(DbfGetRecord(handle.get(), record, info), DsErr::BeginOfFile);
    // Setting a position beyond the table is accepted; only reading there reports the end.
    // DbfPrior then goes to record 3, not to 49.
    DbfSetRecNo(handle.get(), 50);
    EXPECT_EQ(DbfGetRecord(handle.get(), record, info), DsErr::EndOfFile);
    EXPECT_EQ(DbfPrior(handle.get(), record, info), DsErr::Ok)
        << "a position past the end reads back from the last";
    EXPECT_EQ(info.RecNo, 3);
    // Four bytes cannot hold a record whose NAZEV alone takes twelve, so the call is refused.
    std::vector<uint8_t> tooSmall(4);
    EXPECT_EQ(DbfNext(handle.get(), tooSmall, info), DsErr::InvalidParameter);
}

TEST_F(DbfHandle, CacheLoadsBlocksInTheReadingDirection)
{
    TDbfHandlePtr handle = openTable(makeTable(25), true, false, 10);
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
    TDbfRecInfo info;
    DbfLast(handle.get());
    ASSERT_EQ(DbfPrior(handle.get(), record, info), DsErr::Ok);
    // Reading backwards, the block ends with the wanted record: 25 - 10 + 1 = 16, so records 16 to
    // 25 are loaded and further steps back stay in the cache.
    EXPECT_EQ(handle->Cache().First(), 16);
    EXPECT_EQ(handle->Cache().Count(), 10);
    DbfFirst(handle.get());
    ASSERT_EQ(DbfNext(handle.get(), record, info), DsErr::Ok);
    EXPECT_EQ(handle->Cache().First(), 1);
    EXPECT_EQ(handle->Cache().Count(), 10);
    // The next record, 22, lies outside the cached 1 to 10, so a block is loaded starting with it.
    // Only 22 to 25 remain, which gives four records.
    DbfSetRecNo(handle.get(), 21);
    ASSERT_EQ(DbfNext(handle.get(), record, info), DsErr::Ok);
    EXPECT_EQ(handle->Cache().First(), 22);
    EXPECT_EQ(handle->Cache().Count(), 4) << "the block ends with the file";
    // Fields decode from the record last copied out of the cache.
    EXPECT_EQ(handle->Header().Fields(0)->AsInteger(), 22);
    EXPECT_EQ(handle->Header().Fields(1)->AsString(), "R22");
}

TEST_F(DbfHandle, AppendGrowsOrRestartsTheCachedBlock)
{
    struct Case {
        int readFrom; // 0: read the last block backwards
        int first, count;
    };
    // A new record joins the cached block only if it follows the block directly and there is room.
    // Reading 95 forward caches 95 to 100, and record 101 makes seven. Reading backwards from the
    // end fills the block with 91 to 100, and reading from 1 caches 1 to 10, so in both cases the
    // block restarts with 101 alone.
    const Case cases[] = {{0, 101, 1}, {95, 95, 7}, {1, 101, 1}};
    const QString original = makeTable(100);
    for (const Case &c : cases) {
        const QString file = dir.filePath(QStringLiteral("append.dbf"));
        // Each case needs a table of exactly 100 records, and QFile::copy does not overwrite an
        // existing file.
        QFile::remove(file);
        QFile::copy(original, file);
        TDbfHandlePtr handle = openTable(file, false, true, 10);
        std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
        TDbfRecInfo info;
        if (c.readFrom == 0) {
            DbfLast(handle.get());
            DbfPrior(handle.get(), record, info);
        } else {
            // DbfNext moves before it reads, so the position is set one lower; for readFrom 1 that
            // is 0, before the first record.
            DbfSetRecNo(handle.get(), c.readFrom - 1);
            DbfNext(handle.get(), record, info);
        }
        // The buffer still holds the record just read, so the appended one is a copy of it.
        ASSERT_EQ(DbfAppendRecord(handle.get(), record), DsErr::Ok);
        EXPECT_EQ(handle->Cache().First(), c.first) << c.readFrom;
        EXPECT_EQ(handle->Cache().Count(), c.count) << c.readFrom;
        int32_t recNo = 0;
        DbfGetRecNo(handle.get(), recNo);
        // Appending makes the new record current, which lets the DbfGetRecord below read it
        // without moving.
        EXPECT_EQ(recNo, 101);
        EXPECT_EQ(DbfGetRecord(handle.get(), record, info), DsErr::Ok);
        const auto bytes = fileBytes(file);
        EXPECT_EQ(bytes.back(), 0x1A);
        // 101 records, a 32-byte header, three 32-byte field descriptors, the byte that ends the
        // descriptors and the end mark 0x1A. The sum is right only if the new record overwrites
        // the old end mark and a new one follows it.
        EXPECT_EQ(int(bytes.size()), DbfGetRecordSize(handle.get()) * 101 + 32 + 3 * 32 + 1 + 1);
    }
}

TEST_F(DbfHandle, UpdateWritesTheCurrentRecord)
{
    const QString file = makeTable(3);
    {
        TDbfHandlePtr handle = openTable(file);
        std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
        TDbfRecInfo info;
        DbfSetRecNo(handle.get(), 2);
        // The whole record is read first, since the update writes the whole buffer: KOD and OD
        // keep their values because their bytes are already in it.
        ASSERT_EQ(DbfGetRecord(handle.get(), record, info), DsErr::Ok);
        const TDsFieldValue name = std::string("Zmeneno");
        DbfPutField(handle.get(), 2, record, &name);
        ASSERT_EQ(DbfUpdateRecord(handle.get(), record), DsErr::Ok);
        EXPECT_EQ(handle->Header().Fields(1)->AsString(), "Zmeneno") << "the cache holds the update";
    }
    // A new handle starts with its own cache, so this reads what reached the file.
    TDbfHandlePtr reopened = openTable(file, true, false);
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(reopened.get())));
    TDbfRecInfo info;
    DbfSetRecNo(reopened.get(), 2);
    ASSERT_EQ(DbfGetRecord(reopened.get(), record, info), DsErr::Ok);
    EXPECT_EQ(reopened->Header().Fields(1)->AsString(), "Zmeneno");
    // Still three records: the update replaced record 2 and appended nothing.
    EXPECT_EQ(readForward(reopened.get()).size(), 3u);
}

TEST_F(DbfHandle, RecordFilterSkipsRejectedRecords)
{
    // With two records per block, 2 and 5 lie in different blocks, so the search for the next
    // accepted record has to load more of the table.
    TDbfHandlePtr handle = openTable(makeTable(6), true, false, 2);
    // The handle takes ownership of the filter, and a later call replaces it.
    handle->SetRecordFilter(std::make_unique<KodFilter>(std::vector<int>{2, 5}));
    EXPECT_EQ(readForward(handle.get()), (std::vector<int>{2, 5}));
    EXPECT_EQ(readBackward(handle.get()), (std::vector<int>{5, 2}));
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
    TDbfRecInfo info;
    DbfSetRecNo(handle.get(), 3);
    EXPECT_EQ(DbfGetRecord(handle.get(), record, info), DsErr::EndOfFile);

    // Nothing passes, so the search must stop at the end of the table and not go on looking.
    handle->SetRecordFilter(std::make_unique<KodFilter>(std::vector<int>{}));
    EXPECT_TRUE(readForward(handle.get()).empty());

    EXPECT_EQ(DbfSetFilter(handle.get(), QStringLiteral("KOD > 1"), kDsCaseInsensitive), DsErr::Ok);
    EXPECT_EQ(handle->FilterText(), QStringLiteral("KOD > 1"));
    EXPECT_EQ(handle->FilterOptions(), kDsCaseInsensitive);
    EXPECT_EQ(DbfClearFilter(handle.get()), DsErr::Ok);
    EXPECT_TRUE(handle->FilterText().isEmpty());
    // All six records return, although the last KodFilter set above accepted none.
    EXPECT_EQ(readForward(handle.get()).size(), 6u) << "clearing removes the record filter too";
}

TEST_F(DbfHandle, Locate)
{
    TDbfHandlePtr handle = openTable(makeTable(8), false, true, 3);
    deleteRecords(handle.get(), {4});
    struct Case {
        const char *fields;
        QVariant values;
        uint8_t options;
        TDsResult result;
        int recNo; // after the call
    };
    // Unknown field names are dropped before values are paired with fields, so "NIC;NAZEV" takes
    // one value and finds R3, while "NIC" alone finds nothing. Two known fields with a single
    // value are an InvalidParameter. The partial key "R" finds record 1 although the position is
    // 2, so the search begins at the start of the table.
    const Case cases[] = {
        {"KOD", 5, 0, DsErr::Ok, 5},
        {"kod", QStringLiteral("7"), 0, DsErr::Ok, 7},
        {"KOD;NAZEV", QVariantList{6, QStringLiteral("R6")}, 0, DsErr::Ok, 6},
        {"KOD;NAZEV", QVariantList{6, QStringLiteral("R7")}, 0, DsErr::RecordNotFound, 2},
        {"KOD;NAZEV", 6, 0, DsErr::InvalidParameter, 2},
        {"NIC;NAZEV", QStringLiteral("R3"), 0, DsErr::Ok, 3},
        {"NIC", 1, 0, DsErr::RecordNotFound, 2},
        {"KOD", 4, 0, DsErr::RecordNotFound, 2},
        {"NAZEV", QStringLiteral("r8"), 0, DsErr::RecordNotFound, 2},
        {"NAZEV", QStringLiteral("r8"), kDsCaseInsensitive, DsErr::Ok, 8},
        {"NAZEV", QStringLiteral("R"), 0, DsErr::RecordNotFound, 2},
        {"NAZEV", QStringLiteral("R"), kDsPartialKey, DsErr::Ok, 1},
        {"OD", QDate(2024, 5, 3), 0, DsErr::Ok, 3},
        {"OD", QVariant(), 0, DsErr::RecordNotFound, 2},
    };
    for (const Case &c : cases) {
        // Each case starts from record 2, so a recNo of 2 afterwards shows that a failed Locate
        // did not move.
        DbfSetRecNo(handle.get(), 2);
        EXPECT_EQ(DbfLocate(handle.get(), QString::fromLatin1(c.fields), c.values, c.options), c.result)
            << c.fields << " " << c.values.toString().toStdString();
        int32_t recNo = 0;
        DbfGetRecNo(handle.get(), recNo);
        EXPECT_EQ(recNo, c.recNo) << c.fields << " " << c.values.toString().toStdString();
    }
}

} // namespace

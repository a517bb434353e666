// Moving through records: Bof and Eof, counts and record numbers.
#include "platform/error/EDatabaseError.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace plat;

namespace
{

FieldDefs numberDefs()
{
    FieldDefs defs;
    defs.add("N", FieldType::Integer);
    return defs;
}

// Values run from 1 to count, so N equals the record number in an unfiltered set and both can be
// checked against the same figure. A count of 0 gives no rows.
QList<QVariantList> numbers(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QVariantList{i});
    return rows;
}

int current(const DataSet &data)
{
    return data.fieldByName("N").asInteger();
}

} // namespace

TEST(DataSetNavigation, WalksForwardAndBackWithBofAndEof)
{
    TestDataSet data(numberDefs(), numbers(3));
    data.open();
    EXPECT_TRUE(data.bof());
    EXPECT_FALSE(data.eof());
    EXPECT_EQ(current(data), 1);

    QList<int> forward;
    // next() on record 3 raises Eof but stays on that record, so the loop collects 1, 2, 3 and the
    // cursor still reads 3 afterwards.
    for (; !data.eof(); data.next())
        forward.append(current(data));
    EXPECT_EQ(forward, (QList<int>{1, 2, 3}));
    EXPECT_EQ(current(data), 3);

    QList<int> backward;
    for (data.last(); !data.bof(); data.prior())
        backward.append(current(data));
    EXPECT_EQ(backward, (QList<int>{3, 2, 1}));
    EXPECT_EQ(current(data), 1);

    // Reaching the first record by moving back is not yet Bof; trying to pass it is.
    data.last();
    data.prior();
    data.prior();
    EXPECT_EQ(current(data), 1);
    EXPECT_FALSE(data.bof());
    data.prior();
    EXPECT_TRUE(data.bof());
    EXPECT_EQ(current(data), 1);
}

TEST(DataSetNavigation, MoveByStopsAtTheEndsAndCountsTheSteps)
{
    TestDataSet data(numberDefs(), numbers(5));
    data.open();
    EXPECT_EQ(data.moveBy(2), 2);
    EXPECT_EQ(current(data), 3);
    // From record 3 of 5 just two steps are possible. The result is the distance really moved, and
    // running out of records raises Eof.
    EXPECT_EQ(data.moveBy(10), 2);
    EXPECT_TRUE(data.eof());
    EXPECT_EQ(current(data), 5);
    EXPECT_EQ(data.moveBy(-3), -3);
    EXPECT_EQ(current(data), 2);
    // The sign gives the direction: from record 2 a request for -5 gets one step back, hence -1,
    // and Bof.
    EXPECT_EQ(data.moveBy(-5), -1);
    EXPECT_TRUE(data.bof());
    EXPECT_EQ(data.moveBy(0), 0);
}

TEST(DataSetNavigation, EmptyDataSetIsAtBothEnds)
{
    TestDataSet data(numberDefs());
    data.open();
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(data.bof());
    EXPECT_TRUE(data.eof());
    // Moves on an empty set do nothing and raise nothing. Record number 0 and an empty bookmark
    // stand for "no record", and the field reads as null.
    data.next();
    data.last();
    EXPECT_TRUE(data.bof() && data.eof());
    EXPECT_EQ(data.recordCount(), 0);
    EXPECT_EQ(data.recNo(), 0);
    EXPECT_TRUE(data.bookmark().isEmpty());
    EXPECT_TRUE(data.fieldByName("N").isNull());
}

TEST(DataSetNavigation, RecordCountAndRecordNumbersComeFromTheBackEnd)
{
    TestDataSet data(numberDefs(), numbers(4));
    data.open();
    EXPECT_EQ(data.recordCount(), 4);
    data.last();
    EXPECT_EQ(data.recNo(), 4);
    data.setRecNo(2);
    EXPECT_EQ(current(data), 2);
    EXPECT_EQ(data.recNo(), 2);
    // Valid numbers here are 1 to 4. One outside that range is ignored without an exception, and
    // the cursor stays on record 2.
    for (int outside : {0, 5, -1}) {
        data.setRecNo(outside);
        EXPECT_EQ(current(data), 2) << outside;
    }
}

TEST(DataSetNavigation, ClosedDataSetRefusesNavigation)
{
    TestDataSet data(numberDefs(), numbers(2));
    EXPECT_THROW(data.first(), EDatabaseError);
    EXPECT_THROW(data.recordCount(), EDatabaseError);
    // Unlike first() and recordCount(), these two answer on a closed set: no bookmark is valid and
    // the list of records is empty.
    EXPECT_FALSE(data.bookmarkValid(bookmarkFromNumber(1)));
    EXPECT_TRUE(data.readAllRecords().isEmpty());
}

TEST(DataSetNavigation, ReadingAllRecordsKeepsTheCurrentRecord)
{
    TestDataSet data(numberDefs(), numbers(4));
    // The filter leaves 1, 2 and 4, so index 2 of the records read below holds 4.
    data.setFilter([](TestDataSet &set) { return set.fieldByName("N").asInteger() != 3; });
    data.open();
    data.next();
    const QList<RecordBuffer> records = data.readAllRecords();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[2].values[0].toInt(), 4);
    EXPECT_EQ(current(data), 2);
    // Reading the records must not disturb the cursor: from 2 the next step skips the filtered 3
    // and lands on 4.
    data.next();
    EXPECT_EQ(current(data), 4);
}

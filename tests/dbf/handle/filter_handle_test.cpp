// Filter expressions on a table handle: reading in either direction skips the
// records on which the expression does not give true; a refused text raises
// and leaves the filter in force as it was.

#include "dbf/handle/DsExpressionFilter.h"
#include "platform/data/EDatabaseError.h"
#include "platform/text/cp1250.h"
#include "tests/dbf/handle/filter_handle_table.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace dbftest;

namespace
{

class FilterHandle : public ::testing::Test
{
protected:
    FilterHandle() : path(makeCropTable(dir.path())) {}

    // Declared before path because members are initialised in declaration order and path's
    // initialiser writes the table into this folder. The other way round, makeCropTable would get
    // a folder that is not constructed yet.
    QTemporaryDir dir;
    QString path;
};

struct FilterCase {
    const char16_t *text;
    uint8_t options;
    // Record numbers expected when reading from the start; the test derives the backward order by
    // reversing them.
    std::vector<int> forward;
};

TEST_F(FilterHandle, ReadingSkipsRecordsTheExpressionRejects)
{
    // An ending '*' matches any rest of the text unless kDsNoPartialCompare is given. So 'Len*'
    // finds records 8 and 9, while 'Len*?' with that option is compared literally and finds only
    // record 9.
    const FilterCase cases[] = {
        {u"KOD > 5", 0, {6, 7, 8, 9, 10}},
        {u"(KOD > 2) AND (KOD < 6)", 0, {3, 5}}, // 4 is deleted
        {u"NAZEV = 'P*'", 0, {1}},
        {u"NAZEV = 'P*'", kDsCaseInsensitive, {1, 6}},
        {u"NAZEV = 'p*'", kDsCaseInsensitive | kDsNoPartialCompare, {}},
        {u"NAZEV = 'PŠENICE JARNÍ'", kDsCaseInsensitive | kDsNoPartialCompare, {6}},
        {u"NAZEV = 'Len*'", 0, {8, 9}},
        {u"NAZEV = 'Len*?'", kDsNoPartialCompare, {9}},
        {u"NAZEV <> 'Lenka'", 0, {1, 2, 3, 5, 6, 7, 9, 10}}, // a null differs from every text
        // Czech order: "ch" sorts after "h", so Chmel lies between Hz and I
        {u"(NAZEV > 'Hz') AND (NAZEV < 'I')", 0, {10}},
        {u"UPPER(NAZEV) = 'PŠENICE*'", 0, {1, 6}},
        // the null price of record 3 gives the error value: skipped, nothing raised
        {u"CENA > 90", 0, {1, 2, 5, 6, 10}},
        {u"CENA = 120.5", 0, {1}},
        {u"OD >= '2.5.2024'", 0, {3, 5, 8, 9}},
        {u"ZMENA < '1.5.2024 10:31'", 0, {1, 2, 6, 10}},
        {u"AKTIVNI = TRUE", 0, {1, 3, 8, 9, 10}},
        {u"AKTIVNI <> NULL", 0, {1, 2, 3, 6, 7, 8, 9, 10}},
        {u"NAZEV = NULL", 0, {7}},
        {u"FIELD('NAZEV') = ' '", kDsNoPartialCompare, {7}},
        // KOD 3 divides by zero: that record is skipped, the others are judged
        {u"100 / (KOD - 3) > 0", 0, {5, 6, 7, 8, 9, 10}},
        // always the error value (a Boolean AND a number): accepted, passes nothing
        {u"KOD = 5 AND KOD = 3", 0, {}},
    };
    // Three records per cached block make the ten-record table span several blocks, so skipping is
    // also tried across block borders. The one handle serves every case, each filter replacing the
    // one before.
    TDbfHandlePtr handle = openTable(path, true, false, 3);
    for (const FilterCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        ASSERT_EQ(DbfSetFilter(handle.get(), text, c.options), DsErr::Ok) << text.toStdString();
        EXPECT_EQ(readForward(handle.get()), c.forward) << text.toStdString();
        std::vector<int> backward(c.forward.rbegin(), c.forward.rend());
        EXPECT_EQ(readBackward(handle.get()), backward) << text.toStdString();
    }
    ASSERT_EQ(DbfClearFilter(handle.get()), DsErr::Ok);
    // Record 4 is still missing after the clearing: it is deleted, not filtered out.
    EXPECT_EQ(readForward(handle.get()), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10}));
}

TEST_F(FilterHandle, ShownDeletedRecordsAreFilteredToo)
{
    // The last argument shows deleted records. The same expression gives 3 and 5 in the table of
    // cases above; here record 4 joins them, while 2 and 6 still fail it.
    TDbfHandlePtr handle = openTable(path, true, false, 10, true);
    DbfSetFilter(handle.get(), u"(KOD > 2) AND (KOD < 6)"_qs, 0);
    EXPECT_EQ(readForward(handle.get()), (std::vector<int>{3, 4, 5}));
}

TEST_F(FilterHandle, ReadingInPlaceReportsARejectedRecordAsTheEnd)
{
    TDbfHandlePtr handle = openTable(path, true, false);
    DbfSetFilter(handle.get(), u"CENA > 90"_qs, 0);
    std::vector<uint8_t> record(size_t(DbfGetRecordSize(handle.get())));
    TDbfRecInfo info;
    DbfSetRecNo(handle.get(), 2);
    EXPECT_EQ(DbfGetRecord(handle.get(), record, info), DsErr::Ok);
    // DbfGetRecord reads where the position stands and does not move on to a record that passes.
    // Record 2 costs 95 and is returned; the null price of record 3 gives no true result, so the
    // answer is EndOfFile although later records would pass.
    DbfSetRecNo(handle.get(), 3);
    EXPECT_EQ(DbfGetRecord(handle.get(), record, info), DsErr::EndOfFile) << "a null price";
}

TEST_F(FilterHandle, RefusedTextRaisesAndKeepsTheFilterInForce)
{
    TDbfHandlePtr handle = openTable(path, true, false);
    ASSERT_EQ(DbfSetFilter(handle.get(), u"NAZEV = 'p*'"_qs, kDsCaseInsensitive), DsErr::Ok);
    // In turn: an operator without its right side, an unknown field, an unclosed parenthesis, and
    // a leftover word after a complete expression.
    for (const QString &text : {u"KOD >"_qs, u"NEZNAMY = 1"_qs, u"(KOD = 1"_qs, u"KOD = 1 NAZEV"_qs}) {
        try {
            // The options passed here differ from those in force, so the checks below also notice
            // a refusal that had already overwritten them.
            DbfSetFilter(handle.get(), text, 0);
            ADD_FAILURE() << "accepted " << text.toStdString();
        } catch (const plat::EDatabaseError &e) {
            EXPECT_EQ(e.message(), u"Invalid filter expression."_qs);
        }
        EXPECT_EQ(handle->FilterText(), u"NAZEV = 'p*'"_qs);
        EXPECT_EQ(handle->FilterOptions(), kDsCaseInsensitive);
        EXPECT_EQ(readForward(handle.get()), (std::vector<int>{1, 6})) << text.toStdString();
    }
    // An empty text is no filter at all.
    ASSERT_EQ(DbfSetFilter(handle.get(), QString(), kDsCaseInsensitive), DsErr::Ok);
    EXPECT_TRUE(handle->FilterText().isEmpty());
    // Nine of the ten records, as the deleted one stays hidden.
    EXPECT_EQ(readForward(handle.get()).size(), 9u);
}

TEST_F(FilterHandle, DeeplyNestedTextIsRefused)
{
    TDbfHandlePtr handle = openTable(path, true, false);
    // nested(2) gives UPPER(UPPER(NAZEV)) = 'L*'.
    const auto nested = [](int depth) {
        return u"UPPER("_qs.repeated(depth) + u"NAZEV"_qs + u")"_qs.repeated(depth) + u" = 'L*'"_qs;
    };
    ASSERT_EQ(DbfSetFilter(handle.get(), nested(200), 0), DsErr::Ok);
    EXPECT_EQ(readForward(handle.get()), (std::vector<int>{8, 9}));
    try {
        // The nesting limit must lie somewhere from 200, which has to work, to below 20000, which
        // has to end in the ordinary exception. A recursive parser without a limit could exhaust
        // the stack here.
        DbfSetFilter(handle.get(), nested(20000), 0);
        ADD_FAILURE() << "accepted";
    } catch (const plat::EDatabaseError &e) {
        EXPECT_EQ(e.message(), u"Invalid filter expression."_qs);
    }
    EXPECT_EQ(handle->FilterText(), nested(200));
}

TEST_F(FilterHandle, JudgesTheRecordUnderTestNotTheCurrentOne)
{
    TDbfHandlePtr handle = openTable(path, true, false);
    std::vector<uint8_t> current(size_t(DbfGetRecordSize(handle.get())));
    TDbfRecInfo info;
    DbfFirst(handle.get());
    // Makes record 1, Pšenice ozimá, the current one and copies its bytes.
    ASSERT_EQ(DbfNext(handle.get(), current, info), DsErr::Ok);

    // This record exists only in the buffer and is not appended, so its name can reach the filter
    // through the span alone.
    std::vector<uint8_t> other(current.size());
    DbfInitRecord(handle.get(), other);
    const TDsFieldValue name = plat::toCp1250String(u"Čočka");
    DbfPutField(handle.get(), 2, other, &name);

    const TDsExpressionFilter filter(handle->Header(), u"NAZEV = 'Čočka'"_qs, kDsNoPartialCompare);
    // If Accepts looked at the handle's current record instead of the bytes passed in, it would
    // see Pšenice ozimá and this check would fail.
    EXPECT_TRUE(filter.Accepts(*handle, other));
    EXPECT_FALSE(filter.Accepts(*handle, current));
}

} // namespace

// Bookmarks as opaque byte strings, and locating records by key fields.
#include "platform/error/EDatabaseError.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/support/QtPrinters.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace plat;

namespace
{

FieldDefs applicationDefs()
{
    FieldDefs defs;
    defs.add("ROK", FieldType::String, 4);
    defs.add("CISLO_PRIH", FieldType::String, 5);
    defs.add("PODNIK", FieldType::String, 4);
    defs.add("NAZEV", FieldType::String, 30);
    defs.add("VYMERA", FieldType::Float);
    defs.add("DATUM", FieldType::Date);
    defs.add("ID", FieldType::Integer);
    return defs;
}

class Applications : public ::testing::Test
{
protected:
    Applications()
        : data(applicationDefs(), {
                                      {"2005", "1", "A1", "Novák", 12.5, QDate(2005, 3, 1), 10},
                                      {"2006", "1", "A1", "Chalupa", 3.0, QDate(2006, 3, 1), 11},
                                      {"2006", "2", "B7", "Hrubý", 7.25, QDate(2006, 5, 3), 12},
                                      {"2006", "1", "B7", "novák", 1.0, QVariant(), 13},
                                  })
    {
        data.open();
    }

    int currentId() const { return data.fieldByName("ID").asInteger(); }

    TestDataSet data;
};

} // namespace

TEST_F(Applications, BookmarkReturnsToItsRecord)
{
    data.moveBy(2);
    const Bookmark third = data.bookmark();
    EXPECT_FALSE(third.isEmpty());
    data.first();
    data.gotoBookmark(third);
    EXPECT_EQ(currentId(), 12);
    EXPECT_FALSE(data.bof() || data.eof());
    EXPECT_TRUE(data.bookmarkValid(third));
}

TEST_F(Applications, BookmarkOfADeletedRecordIsNoLongerValid)
{
    data.next();
    const Bookmark second = data.bookmark();
    data.deleteRecord();
    EXPECT_FALSE(data.bookmarkValid(second));
    EXPECT_FALSE(data.bookmarkValid(Bookmark()));
}

TEST_F(Applications, BookmarksCompareByRecordOrderWithEmptyFirst)
{
    const Bookmark first = data.bookmark();
    data.last();
    const Bookmark last = data.bookmark();
    EXPECT_LT(data.compareBookmarks(first, last), 0);
    EXPECT_GT(data.compareBookmarks(last, first), 0);
    EXPECT_EQ(data.compareBookmarks(last, last), 0);
    EXPECT_LT(data.compareBookmarks(Bookmark(), first), 0);
    EXPECT_EQ(data.compareBookmarks(Bookmark(), Bookmark()), 0);
    // 256 must sort after 1 although its first byte is smaller.
    EXPECT_GT(data.compareBookmarks(bookmarkFromNumber(256), bookmarkFromNumber(1)), 0);
}

TEST_F(Applications, InsertedRecordHasNoBookmarkUntilPosted)
{
    data.append();
    EXPECT_TRUE(data.bookmark().isEmpty());
    data.fieldByName("ID").setAsInteger(20);
    data.post();
    EXPECT_FALSE(data.bookmark().isEmpty());
}

TEST(BookmarkBytes, NumbersRoundTripThroughFourBytes)
{
    for (const std::int32_t number : {0, 1, 255, 256, 65536, -1, std::numeric_limits<std::int32_t>::min()}) {
        const Bookmark bookmark = bookmarkFromNumber(number);
        EXPECT_EQ(bookmark.size(), 4);
        EXPECT_EQ(bookmarkNumber(bookmark), number);
    }
    EXPECT_FALSE(bookmarkNumber(QByteArray("abc")).has_value());
}

TEST_F(Applications, LocateFindsByOneOrSeveralFields)
{
    struct Case {
        const char *fields;
        QVariant values;
        LocateOptions options;
        int expectedId; // 0: not found
    };
    const Case cases[] = {
        {"NAZEV", "Hrubý", {}, 12},
        {"NAZEV", "hrubý", {}, 0},
        {"NAZEV", "hrubý", LocateOption::CaseInsensitive, 12},
        {"NAZEV", "Nov", {}, 0},
        {"NAZEV", "Nov", LocateOption::PartialKey, 10},
        {"NAZEV", "nov", LocateOption::PartialKey, 13},
        {"NAZEV", "NOVÁ", LocateOption::PartialKey | LocateOption::CaseInsensitive, 13}, // the current one
        {"rok;cislo_prih;podnik", QVariantList{"2006", "1", "B7"}, {}, 13},
        {"ROK; CISLO_PRIH", QVariantList{"2006", "2"}, {}, 12},
        {"ROK;CISLO_PRIH", QVariantList{"2007", "1"}, {}, 0},
        // Other types match when the key converts to the field's value.
        {"ID", 12, {}, 12},
        {"ID", "13", {}, 13},
        {"ID", "x", {}, 0},
        {"VYMERA", "7,25", {}, 12},
        {"VYMERA", 3, {}, 11},
        {"DATUM", QDate(2006, 5, 3), {}, 12},
        {"DATUM", "1.3.2006", {}, 11},
        {"DATUM", QVariant(), {}, 13},
    };
    for (const Case &c : cases) {
        data.last();
        const bool found = data.locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.expectedId != 0) << c.fields << " " << c.values.toString().toStdString();
        // Not found leaves the record where it was.
        EXPECT_EQ(currentId(), c.expectedId ? c.expectedId : 13) << c.fields;
    }
}

TEST_F(Applications, LocateTriesTheCurrentRecordFirst)
{
    data.moveBy(3);
    ASSERT_EQ(currentId(), 13);
    EXPECT_TRUE(data.locate("ROK", "2006"));
    EXPECT_EQ(currentId(), 13);
    data.first();
    EXPECT_TRUE(data.locate("ROK", "2006"));
    EXPECT_EQ(currentId(), 11);
}

TEST_F(Applications, LocateComparesTextsByCzechRules)
{
    // Case-insensitively "CH" is the letter ch, so "CHALUPA" is Chalupa.
    EXPECT_TRUE(data.locate("NAZEV", "CHALUPA", LocateOption::CaseInsensitive));
    EXPECT_EQ(currentId(), 11);
    // Accents count even when case does not.
    EXPECT_FALSE(data.locate("NAZEV", "hruby", LocateOption::CaseInsensitive));
}

TEST_F(Applications, LocateNamesAnUnknownFieldOrAShortKeyList)
{
    try {
        data.locate("ROK;NENI", QVariantList{"2006", "1"});
        ADD_FAILURE();
    } catch (const EDatabaseError &error) {
        EXPECT_EQ(error.message(), "Field 'NENI' not found");
    }
    EXPECT_THROW(data.locate("ROK;CISLO_PRIH", "2006"), EDatabaseError);
    EXPECT_EQ(currentId(), 10);
}

TEST_F(Applications, LocatePostsAPendingEditFirst)
{
    data.edit();
    data.fieldByName("NAZEV").setAsString("Zelený");
    EXPECT_TRUE(data.locate("NAZEV", "Zelený"));
    EXPECT_EQ(data.state(), DataSetState::Browse);
    EXPECT_EQ(currentId(), 10);
}

TEST(LocateEmpty, AnEmptyDataSetFindsNothing)
{
    TestDataSet data(applicationDefs());
    data.open();
    EXPECT_FALSE(data.locate("NAZEV", "Novák"));
}

// Locate on a table handle compares its keys with the field values directly:
// a quote, '*' or '?' in a key is just a character, text follows the Czech
// collation, and numbers and dates compare by value.

#include "tests/dbf/handle/filter_handle_table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dbftest;

namespace
{

struct LocateCase {
    const char *fields;
    QVariant values;
    uint8_t options;
    int found; // 0: not found
};

class Locate : public ::testing::Test
{
protected:
    Locate() : handle(openTable(makeCropTable(dir.path()), true, false, 4)) {}

    // The record Locate moves to, or 0 when it finds none and stays put.
    int locate(const LocateCase &c)
    {
        const int32_t before = 2;
        DbfSetRecNo(handle.get(), before);
        const TDsResult result = DbfLocate(handle.get(), QString::fromLatin1(c.fields), c.values, c.options);
        int32_t recNo = 0;
        DbfGetRecNo(handle.get(), recNo);
        if (result == DsErr::RecordNotFound) {
            EXPECT_EQ(recNo, before) << "a failed Locate stays where it was";
            return 0;
        }
        EXPECT_EQ(result, DsErr::Ok);
        return recNo;
    }

    void check(std::initializer_list<LocateCase> cases)
    {
        for (const LocateCase &c : cases)
            EXPECT_EQ(locate(c), c.found)
                << c.fields << " = " << c.values.toString().toStdString() << " options " << int(c.options);
    }

    QTemporaryDir dir;
    TDbfHandlePtr handle;
};

TEST_F(Locate, QuotesAndWildcardsInAKeyAreOrdinaryCharacters)
{
    check({
        {"NAZEV", u"Kmín 'Prima'"_qs, 0, 5},
        {"NAZEV", u"Kmín 'P"_qs, kDsPartialKey, 5},
        {"NAZEV", u"Len*?"_qs, 0, 9},
        {"NAZEV", u"Len??"_qs, 0, 0}, // "Lenka" is no match
        {"NAZEV", u"Len*"_qs, 0, 0},
        {"NAZEV", u"Len*"_qs, kDsPartialKey, 9},
        {"NAZEV", u"Len"_qs, kDsPartialKey, 8},
        {"NAZEV", u"*"_qs, kDsPartialKey, 0},
    });
}

TEST_F(Locate, TextFollowsTheCzechCollation)
{
    check({
        {"NAZEV", u"Pšenice ozimá"_qs, 0, 1},
        {"NAZEV", u"PŠENICE OZIMÁ"_qs, 0, 0},
        {"NAZEV", u"PŠENICE OZIMÁ"_qs, kDsCaseInsensitive, 1},
        {"NAZEV", u"psenice ozima"_qs, kDsCaseInsensitive, 0}, // accents still count
        {"NAZEV", u"pšenice"_qs, kDsPartialKey, 6},
        {"NAZEV", u"PŠENICE"_qs, kDsCaseInsensitive | kDsPartialKey, 1},
        {"NAZEV", u"PŠENICE J"_qs, kDsCaseInsensitive | kDsPartialKey, 6},
        {"NAZEV", u"žito"_qs, kDsCaseInsensitive, 3},
        {"NAZEV", u"Pšenice ozimá a jarní"_qs, kDsPartialKey, 0}, // a key longer than the text
        {"NAZEV", u"Oves"_qs, 0, 0},                              // deleted
        {"NAZEV", u""_qs, 0, 7},                                  // a null name reads as empty
    });
}

TEST_F(Locate, NumbersDatesAndBooleansCompareByValue)
{
    check({
        {"KOD", 5, 0, 5},
        {"KOD", 5.0, 0, 5},
        {"KOD", u"5"_qs, 0, 5},
        {"KOD", 5.4, 0, 0}, // never rounded onto an integer field
        {"KOD", 4, 0, 0},   // deleted
        {"CENA", 120.5, 0, 1},
        {"CENA", u"120.5"_qs, 0, 1},
        {"CENA", u"sto"_qs, 0, 0},
        {"CENA", QVariant(), 0, 3}, // a null key finds a null price
        {"OD", QDate(2024, 5, 2), 0, 3},
        {"OD", QDateTime(QDate(2024, 5, 2), QTime(13, 0)), 0, 3},
        {"OD", u"2.5.2024"_qs, 0, 3},
        {"OD", QDate(2024, 5, 4), 0, 0},
        {"ZMENA", QDateTime(QDate(2024, 5, 1), QTime(10, 30)), 0, 1},
        {"ZMENA", QDateTime(QDate(2024, 5, 1), QTime(10, 31)), 0, 0},
        {"ZMENA", QDate(2024, 5, 1), 0, 0},  // midnight only
        {"ZMENA", QDate(2024, 3, 15), 0, 2}, // which record 2 holds
        {"AKTIVNI", false, 0, 2},
        {"AKTIVNI", QVariant(), 0, 5},
    });
}

TEST_F(Locate, SeveralFieldsMustAllMatch)
{
    check({
        {"NAZEV;KOD", QVariantList{u"Pšenice ozimá"_qs, 1}, 0, 1},
        {"NAZEV;KOD", QVariantList{u"Pšenice ozimá"_qs, 6}, 0, 0},
        {"NAZEV;KOD", QVariantList{u"pšenice"_qs, 6}, kDsCaseInsensitive | kDsPartialKey, 6},
        {"KOD;OD;AKTIVNI", QVariantList{8, QDate(2024, 5, 10), true}, 0, 8},
        {"KOD;OD;AKTIVNI", QVariantList{8, QDate(2024, 5, 10), false}, 0, 0},
        {"NEZNAMY;CENA", 60, 0, 9}, // a name that is no field takes no value
    });
}

TEST_F(Locate, OnlyRecordsTheFilterPassesAreFound)
{
    DbfSetFilter(handle.get(), u"KOD > 5"_qs, 0);
    check({
        {"NAZEV", u"PŠENICE"_qs, kDsCaseInsensitive | kDsPartialKey, 6},
        {"KOD", 1, 0, 0},
    });
}

} // namespace

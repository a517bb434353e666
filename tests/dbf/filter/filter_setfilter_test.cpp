// Setting a filter checks the text's grammar without reading any record; the
// records are judged one by one afterwards, and only the Boolean true passes.

#include "dbf/filter/DsDbFilter.h"
#include "platform/data/EDatabaseError.h"
#include "tests/dbf/filter/filter_records.h"

#include <gtest/gtest.h>

namespace
{

using FT = plat::FieldType;

// Partners with a code, a name, a price and a divisor; some values missing.
class FilterSet : public ::testing::Test
{
protected:
    // The four rows serve every test: Agro and agro differ in letter case alone, Bohemia has no
    // price, Chmel has the code 0 that makes a division fail, and agro has no code. NAZEV must
    // stay field 0, because passing() reports records by that field.
    FilterSet() : records({{u"NAZEV"_qs, FT::String}, {u"KOD"_qs, FT::Integer}, {u"CENA"_qs, FT::Float}})
    {
        records.addRow({u"Agro"_qs, 1, 150.0});
        records.addRow({u"Bohemia"_qs, 2, QVariant()});
        records.addRow({u"Chmel"_qs, 0, 80.0});
        records.addRow({u"agro"_qs, QVariant(), 300.0});
    }

    // Moves the source's current row before each RecordAccepted call; the filter reads that same
    // source, so the row reaches it without an argument.
    QStringList passing()
    {
        return records.passing([this] { return filter.RecordAccepted(); });
    }

    FilterRecords records;
    // Declared after records, so the source is built before the filter that reads it and destroyed
    // after it.
    TDsDbFilter filter{records};
};

class BadFilter : public FilterSet, public ::testing::WithParamInterface<const char16_t *>
{
};

TEST_P(BadFilter, IsRefusedWhenSet)
{
    try {
        filter.SetFilter(QString::fromUtf16(GetParam()), 0);
        FAIL() << "accepted";
    } catch (const plat::EDatabaseError &e) {
        EXPECT_EQ(e.message(), u"Invalid filter expression."_qs);
    }
    // The fixture's filter starts empty, so a refused text must leave it empty, not half set.
    EXPECT_TRUE(filter.IsEmpty());
}

// Blanks alone are refused here, while an empty text clears the filter. A known field name after a
// complete comparison (KOD = 1 NAZEV) is refused too, though OnlyTheBooleanTruePasses shows an
// unknown name in that place being accepted.
INSTANTIATE_TEST_SUITE_P(Grammar, BadFilter,
                         ::testing::Values(u"KOD =", u"(KOD = 1", u"UNKNOWNNAME = 1", u"KOD = 1 NAZEV",
                                           u"KOD = 1 'x'", u"TRIM = 'x'", u"COPY(NAZEV, 1)",
                                           u"COPY(NAZEV, 1, 2, 3)", u"1.2.3 = KOD", u"KOD = - 5", u"* 2",
                                           u")", u"   ", u"KOD = 1 AND", u"POS('a' NAZEV"));

// Nesting of brackets and calls: a few hundred levels work, a depth that would
// exhaust the stack is refused like any other bad text.
QString nested(const QString &open, int depth, const QString &inner)
{
    // For example, nested("(0 + ", 2, "2") gives (0 + (0 + 2)), which still evaluates to 2 at
    // whatever depth.
    return open.repeated(depth) + inner + u")"_qs.repeated(depth);
}

TEST_F(FilterSet, NestingIsBounded)
{
    struct Case {
        QString text;
        bool accepted;
    };
    // The accepted texts all select Bohemia: its code is 2, and its upper-cased name begins with
    // BOH.
    const Case cases[] = {
        {nested(u"("_qs, 200, u"KOD = 2"_qs), true},
        {nested(u"UPPER("_qs, 200, u"NAZEV"_qs) + u" = 'BOH*'"_qs, true},
        {u"KOD = "_qs + nested(u"(0 + "_qs, 200, u"2"_qs), true},
        {nested(u"("_qs, 20000, u"KOD = 2"_qs), false},
        {nested(u"UPPER("_qs, 20000, u"NAZEV"_qs) + u" = 'BOH*'"_qs, false},
        {u"KOD = "_qs + nested(u"(0 + "_qs, 20000, u"2"_qs), false},
        {u"("_qs.repeated(20000), false},
    };
    for (const Case &c : cases) {
        // KOD = 1 selects Agro, so a Bohemia result can't come from this earlier filter, and a
        // refused text can be seen to leave it in place.
        filter.SetFilter(u"KOD = 1"_qs, 0);
        if (c.accepted) {
            ASSERT_NO_THROW(filter.SetFilter(c.text, 0)) << c.text.size();
            EXPECT_EQ(passing(), (QStringList{u"Bohemia"_qs})) << c.text.size();
            continue;
        }
        try {
            filter.SetFilter(c.text, 0);
            ADD_FAILURE() << "accepted " << c.text.left(20).toStdString();
        } catch (const plat::EDatabaseError &e) {
            EXPECT_EQ(e.message(), u"Invalid filter expression."_qs);
        }
        EXPECT_EQ(filter.Text(), u"KOD = 1"_qs);
    }
}

TEST_F(FilterSet, ValidFilterOnBadDataOnlySkipsThoseRecords)
{
    // a null price, a zero divisor, a name that is not a number: skipped, not raised
    filter.SetFilter(u"CENA > 100"_qs, 0);
    EXPECT_EQ(passing(), (QStringList{u"Agro"_qs, u"agro"_qs}));
    filter.SetFilter(u"100 / KOD > 60"_qs, 0);
    // 100 / 1 is 100 and passes, 100 / 2 is 50 and fails; Chmel divides by zero and agro by null.
    EXPECT_EQ(passing(), (QStringList{u"Agro"_qs}));
    filter.SetFilter(u"STRTOINT(NAZEV) > 0"_qs, 0);
    EXPECT_TRUE(passing().isEmpty());
}

TEST_F(FilterSet, FilterIsSetWithoutReadingAnyRecord)
{
    // With no rows, reading a value would throw from the row lookup, so an untroubled SetFilter
    // shows that it read none.
    FilterRecords empty({{u"NAZEV"_qs, FT::String}});
    TDsDbFilter onEmpty(empty);
    EXPECT_NO_THROW(onEmpty.SetFilter(u"NAZEV = 'A*'"_qs, 0));
    EXPECT_EQ(onEmpty.Text(), u"NAZEV = 'A*'"_qs);
}

TEST_F(FilterSet, DataIndependentErrorsOtherThanGrammarAreNotRefused)
{
    // the grammar is sound; the value is the error value on every record
    for (const QString &text : {u"(KOD = 1) NOT (KOD = 2)"_qs, u"KOD = 1 AND KOD = 2"_qs}) {
        EXPECT_NO_THROW(filter.SetFilter(text, 0)) << text.toStdString();
        EXPECT_TRUE(passing().isEmpty()) << text.toStdString();
    }
}

TEST_F(FilterSet, RefusedFilterLeavesThePreviousInForce)
{
    filter.SetFilter(u"KOD = 2"_qs, DsFilterCaseInsensitive);
    // The refused call passes options 0, so the check below also shows that the old options
    // survive with the old text.
    EXPECT_THROW(filter.SetFilter(u"KOD = "_qs, 0), plat::EDatabaseError);
    EXPECT_EQ(filter.Text(), u"KOD = 2"_qs);
    EXPECT_EQ(filter.Options(), DsFilterCaseInsensitive);
    EXPECT_EQ(passing(), (QStringList{u"Bohemia"_qs}));
}

TEST_F(FilterSet, OnlyTheBooleanTruePasses)
{
    filter.SetFilter(u"KOD"_qs, 0);
    // The codes 1 and 2 are not zero, yet a number doesn't count as true.
    EXPECT_TRUE(passing().isEmpty());
    filter.SetFilter(u"KOD = 1 UNKNOWNNAME"_qs, 0);
    EXPECT_EQ(passing(), (QStringList{u"Agro"_qs}));
}

TEST_F(FilterSet, EmptyOrClearedFilterPassesEverything)
{
    filter.SetFilter(u"KOD = 1"_qs, 0);
    filter.ClearFilter();
    EXPECT_EQ(passing().size(), 4);
    EXPECT_EQ(filter.Options(), 0);
    filter.SetFilter(u"KOD = 1"_qs, 0);
    filter.SetFilter(QString(), 0);
    EXPECT_EQ(passing().size(), 4);
    // An empty filter doesn't evaluate to true although RecordAccepted passes every record, so
    // Evaluate can't replace it when judging records.
    EXPECT_FALSE(filter.Evaluate().isTrue());
}

TEST_F(FilterSet, OptionsApplyToTheRecords)
{
    filter.SetFilter(u"NAZEV = 'a*'"_qs, 0);
    EXPECT_EQ(passing(), (QStringList{u"agro"_qs}));
    filter.SetFilter(u"NAZEV = 'a*'"_qs, DsFilterCaseInsensitive);
    EXPECT_EQ(passing(), (QStringList{u"Agro"_qs, u"agro"_qs}));
    filter.SetFilter(u"NAZEV = 'A*'"_qs, DsFilterNoPartialCompare);
    // Without partial comparison the star is an ordinary character, and no name is literally A*.
    EXPECT_TRUE(passing().isEmpty());
    filter.SetFilter(u"NAZEV = 'AGRO'"_qs, DsFilterNoPartialCompare | DsFilterCaseInsensitive);
    EXPECT_EQ(passing(), (QStringList{u"Agro"_qs, u"agro"_qs}));
}

TEST_F(FilterSet, TokenizeFollowsChangedFields)
{
    // The source now numbers its fields differently; names are resolved anew.
    FilterRecords reordered({{u"KOD"_qs, FT::Integer}, {u"NAZEV"_qs, FT::String}});
    reordered.addRow({2, u"Bohemia"_qs});
    TDsDbFilter other(reordered);
    other.SetFilter(u"KOD = 2"_qs, 0);
    EXPECT_TRUE(other.RecordAccepted());
    reordered.setFields({{u"NAZEV"_qs, FT::String}, {u"KOD"_qs, FT::Integer}});
    reordered.addRow({u"Agro"_qs, 2});
    // The first row still has the old field order, so the check moves to the row added in the new
    // one. Tokenize must then find KOD as field 1, where the value is 2.
    reordered.setCurrent(1);
    other.Tokenize();
    EXPECT_TRUE(other.RecordAccepted());
}

} // namespace

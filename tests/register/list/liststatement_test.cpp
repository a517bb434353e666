/*
 * Covers the path from the user's choices to the rows shown. The first tests compare statement
 * lines, date text and captions as plain strings and need no server. The two fixtures then run the
 * statements on a test database, ListRows for the cancelled and not cancelled lists and
 * FilterSteps for clauses built from the current row of a query.
 */
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "register/list/FilterStep.h"
#include "register/list/ListCaptions.h"
#include "register/list/ListStatement.h"
#include "register/shared/DateToSqlText.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/register/support/RegisterTestSupport.h"

#include <QDate>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

// Puts quotes around the text without escaping, which is enough for the plain years used here and
// keeps these tests off the server.
const TextLiteral kPlainLiteral = [](const QString &text) { return u'\'' + text + u'\''; };

TEST(ListStatement, LinesInTheirOrder)
{
    // With no filter clause its line stays empty and " where " introduces the date condition. With
    // a clause, as below, " AND " takes that place.
    EXPECT_EQ(listStatementLines({}, kPlainLiteral),
              (QStringList{"select * from dunra", "", " where ", " zrusena < '1900-12-31'", ""}));
    // The choices are the filter clause, cancelled or not, the year and the order. The year adds
    // its own " AND " line, and an empty year adds none.
    EXPECT_EQ(listStatementLines({"where ROK = '2006'", true, "2013", "order by DATUM"}, kPlainLiteral),
              (QStringList{"select * from dunra", "where ROK = '2006'", " AND ", " zrusena > '1999-12-31'",
                           " AND rok = '2013'", "order by DATUM"}));
    // The count uses the same conditions as the list, so the totals in the caption belong to the
    // rows shown. The order line is carried along too.
    EXPECT_EQ(countStatementLines({"where ROK = '2006'", false, "", "order by DATUM"}, kPlainLiteral),
              (QStringList{"select count(*) as pocet,sum(vymera) as sumvym from dunra", "where ROK = '2006'",
                           " AND ", " zrusena < '1900-12-31'", "order by DATUM"}));
}

TEST(DateToSqlText, NoLeadingZeros)
{
    EXPECT_EQ(DateToSqlText(QDate(2006, 5, 3)), "2006-5-3");
    EXPECT_EQ(DateToSqlText(QDate(2006, 12, 31)), "2006-12-31");
    // An invalid date becomes the zero date, 30 December 1899.
    EXPECT_EQ(DateToSqlText(QDate()), "1899-12-30");
}

TEST(ListCaptions, CountAndArea)
{
    EXPECT_EQ(controlPanelCaption(0, 0), "Ovládání programu     Počet: 0     Výměra: 0,00");
    // The area is rounded to two places, 1234567.125 to 1234567,13, and grouped with no-break
    // spaces. The count 1234 stays ungrouped.
    EXPECT_EQ(controlPanelCaption(1234, 1234567.125),
              "Ovládání programu     Počet: 1234     Výměra: 1\u00a0234\u00a0567,13");
    // Without a filter the caption text "Žádný filtr" is not shown.
    EXPECT_EQ(listPanelCaption({"", "Žádný filtr"}), "Seznam přihlášek");
    EXPECT_EQ(listPanelCaption({"where ROK = '2006'", "ROK = 2006"}), "Seznam přihlášek - filtr: ROK = 2006");
}

class ListRows : public polnartest::SqlTest
{
protected:
    // Runs the list statement and returns the ids found. It appends its own order by, so the
    // choices passed in must leave their order empty, or the statement would have two.
    QList<int> ids(const ListChoices &choices)
    {
        const TextLiteral literal = [this](const QString &text) { return db().literal(text); };
        const plat::SqlResult result =
            db().execute(listStatementLines(choices, literal).join(u'\n') + QStringLiteral(" order by id"));
        QList<int> found;
        for (int row = 0; row < result.rowCount(); ++row)
            found.append(result.value(row, result.indexOf(u"id")).toInt());
        return found;
    }
    qint64 count(const ListChoices &choices)
    {
        const TextLiteral literal = [this](const QString &text) { return db().literal(text); };
        return db().execute(countStatementLines(choices, literal).join(u'\n')).value(0, 0).toLongLong();
    }
};

// Not cancelled is before 1900-12-31, cancelled after 1999-12-31; rows between
// the bounds and rows without a date show in neither list.
TEST_F(ListRows, CancelledAndNotCancelled)
{
    using regtest::insertApplication;
    // The dates sit on both sides of each bound. 30 December 1900 still counts as not cancelled,
    // while 31 December 1900 and 31 December 1999 are the bounds themselves and belong to neither
    // list. 1 January 2000 is the first cancelled day.
    const int zeroDate = insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", QDate(1899, 12, 30)}});
    const int early = insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", QDate(1900, 12, 30)}});
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", QDate(1900, 12, 31)}});
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", QDate(1950, 6, 1)}});
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", QDate(1999, 12, 31)}});
    const int cancelled = insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", QDate(2000, 1, 1)}});
    const int cancelled2013 = insertApplication(db(), {{"ROK", "2013"}, {"ZRUSENA", QDate(2013, 4, 2)}});
    insertApplication(db(), {{"ROK", "2006"}});

    EXPECT_EQ(ids({}), (QList<int>{zeroDate, early}));
    EXPECT_EQ(ids({"", true, "", ""}), (QList<int>{cancelled, cancelled2013}));
    EXPECT_EQ(ids({"", true, "2013", ""}), (QList<int>{cancelled2013}));
    EXPECT_EQ(ids({"where ROK = '2006'", true, "", ""}), (QList<int>{cancelled}));
    // The two are zeroDate and early, the same rows that ids({}) gave.
    EXPECT_EQ(count({}), 2);
    // Of the two cancelled rows, just the one from 2000 has ROK 2006.
    EXPECT_EQ(count({"", true, "2006", ""}), 1);
}

// The filter steps run against the real server: each value type finds exactly its rows.
class FilterSteps : public polnartest::SqlTest
{
protected:
    void SetUp() override
    {
        // The base class comes first because the inserts below need db().
        SqlTest::SetUp();
        using regtest::insertApplication;
        const QDate zero(1899, 12, 30);
        // The rows are near misses of each other. 28 February and 1 April lie one day outside
        // March, 12.25 and 125 would match if the decimal part of 12.5 were mishandled, and the
        // two texts differ by a single backslash.
        m_march1 = insertApplication(db(), {{"DATUM", QDate(2006, 3, 1)},
                                            {"VYMERA", 12.5},
                                            {"ZRUSENA", zero},
                                            {"MNOZITEL", R"(O'Brien \ syn)"}});
        m_march31 = insertApplication(db(), {{"DATUM", QDate(2006, 3, 31)},
                                             {"VYMERA", 3.0},
                                             {"ZRUSENA", zero},
                                             {"MNOZITEL", R"(O'Brien \\ syn)"}});
        insertApplication(
            db(),
            {{"DATUM", QDate(2006, 4, 1)}, {"VYMERA", 12.25}, {"ZRUSENA", zero}, {"MNOZITEL", "O'Brien"}});
        insertApplication(db(), {{"DATUM", QDate(2006, 2, 28)}, {"VYMERA", 125.0}, {"ZRUSENA", zero}});
        // The query is opened after the inserts, so that locate can find the rows.
        m_query = std::make_unique<plat::SqlQuery>(&db());
        m_query->setSql("select * from dunra order by id");
        m_query->open();
    }

    // Makes the row current and adds a step on the field.
    FilterState step(const FilterState &filter, int id, const QString &fieldName, const char *op)
    {
        // addFilterStep takes its value from the field of the current row, so the row has to be
        // found first.
        EXPECT_TRUE(m_query->locate("id", id));
        return addFilterStep(filter, m_query->fieldByName(fieldName), fieldName, QString::fromLatin1(op),
                             [this](const QString &text) { return db().literal(text); });
    }

    QList<int> rowsOf(const FilterState &filter)
    {
        // The clause brings its own "where" or is empty, so it can be placed straight after the
        // table name.
        const plat::SqlResult result = db().execute("select id from dunra " + filter.clause + " order by id");
        QList<int> found;
        for (int row = 0; row < result.rowCount(); ++row)
            found.append(result.value(row, 0).toInt());
        return found;
    }

    std::unique_ptr<plat::SqlQuery> m_query;
    int m_march1 = 0;
    int m_march31 = 0;
};

TEST_F(FilterSteps, DateFromAndTo)
{
    // The first step starts the clause with "where". The second appends " AND " to it and ", " to
    // the caption. Both bounds are inclusive, so the rows of 1 and 31 March are found.
    FilterState filter = step({}, m_march1, "DATUM", kFilterFrom);
    filter = step(filter, m_march31, "DATUM", kFilterTo);
    EXPECT_EQ(filter.clause, "where DATUM >= '2006-3-1' AND DATUM <= '2006-3-31'");
    EXPECT_EQ(filter.caption, "DATUM >= 1.3.2006, DATUM <= 31.3.2006");
    EXPECT_EQ(rowsOf(filter), (QList<int>{m_march1, m_march31}));
}

TEST_F(FilterSteps, FloatWithADecimalComma)
{
    const FilterState filter = step({}, m_march1, "VYMERA", kFilterEqual);
    // The statement needs a decimal point, while the caption shows the Czech comma.
    EXPECT_EQ(filter.clause, "where VYMERA = '12.5'");
    EXPECT_TRUE(filter.caption.startsWith("VYMERA = 12,5")) << filter.caption.toStdString();
    EXPECT_EQ(rowsOf(filter), (QList<int>{m_march1}));
}

TEST_F(FilterSteps, IntegerGoesInUnquoted)
{
    const FilterState filter = step({}, m_march31, "id", kFilterEqual);
    EXPECT_EQ(filter.clause, QStringLiteral("where id = %1").arg(m_march31));
    EXPECT_EQ(filter.caption, QStringLiteral("id = %1").arg(m_march31));
    EXPECT_EQ(rowsOf(filter), (QList<int>{m_march31}));
}

TEST_F(FilterSteps, TextWithAQuoteAndABackslash)
{
    // A backslash that was not escaped for the server would find no row or the wrong one. This row
    // has one backslash and the next has two, and each filter must find its own row alone.
    FilterState filter = step({}, m_march1, "MNOZITEL", kFilterEqual);
    EXPECT_EQ(filter.caption, R"(MNOZITEL = O'Brien \ syn)");
    EXPECT_EQ(rowsOf(filter), (QList<int>{m_march1}));
    filter = step({}, m_march31, "MNOZITEL", kFilterEqual);
    EXPECT_EQ(rowsOf(filter), (QList<int>{m_march31}));
}

} // namespace
} // namespace dunra

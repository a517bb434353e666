// The report's data access on a real query: every column type the register's
// reports read, with values and with NULLs.
#include "platform/data/DataSource.h"
#include "platform/sql/SqlQuery.h"
#include "platform/text/DayNumber.h"
#include "report/engine/expr/TextToFloat.h"
#include "report/engine/template/component/TSestava.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/support/PngBytes.h"

#include <QImage>
#include <gtest/gtest.h>

using plat::FieldType;

namespace
{

// The line break and the accented letters must come back from the database unchanged.
const QString kMemo = QStringLiteral("Poznámka o porostu\r\nna dvou řádcích: žluťoučký kůň");

// Each test gets a table of three rows, the first full and the others NULL except for the id.
// Nothing is open after SetUp; a test calls openRows to choose how many rows the report sees.
class ReportDataAccess : public polnartest::SqlTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the queries below already use its db().
        SqlTest::SetUp();
        plat::SqlQuery create(&db());
        create.setSql(QStringLiteral(
            "create table vzorky (id int primary key, velky bigint, castka decimal(12,2), podil double, "
            "den date, okamzik datetime, nazev varchar(40), poznamka text, obrazek blob, hotovo "
            "tinyint(1))"));
        create.execSql();
        plat::SqlQuery insert(&db());
        insert.setSql(
            QStringLiteral("insert into vzorky values (:ID, :VELKY, :CASTKA, :PODIL, :DEN, :OKAMZIK, "
                           ":NAZEV, :POZNAMKA, :OBRAZEK, :HOTOVO)"));
        // The values stand in the order of the names below, since one index serves both lists.
        // 5000000000 does not fit in 32 bits, so a column cut to int would show.
        const QVariantList full{1,
                                qint64(5000000000),
                                12345.67,
                                0.25,
                                QDate(2005, 3, 8),
                                QDateTime(QDate(2005, 3, 8), QTime(12, 0), Qt::UTC),
                                QStringLiteral("Žluťoučký kůň"),
                                kMemo,
                                redPngBytes(),
                                1};
        const QStringList names{"ID",      "VELKY", "CASTKA",   "PODIL",   "DEN",
                                "OKAMZIK", "NAZEV", "POZNAMKA", "OBRAZEK", "HOTOVO"};
        // For id 2 the first parameter is 2 and the other nine are empty variants, which are
        // stored as NULL. Every parameter is set again on each pass, so nothing of the full row
        // carries over.
        for (int id = 1; id <= 3; ++id) {
            for (int i = 0; i < names.size(); ++i)
                insert.setParam(names[i], id == 1 ? full[i] : i == 0 ? QVariant(id) : QVariant());
            ASSERT_EQ(insert.execSql(), 1);
        }
        query.setConnection(&db());
        report.SetDataSource(&source);
        report.SetReportName(QStringLiteral("vzorky"));
    }

    // Opens the rows with ids up to count: 0 gives an empty result, 1 the full row, 2 adds a row
    // of NULLs. The query is closed first because one test opens it several times, and the field
    // lists are loaded only once the new result is open.
    void openRows(int count)
    {
        query.close();
        query.setSql(QStringLiteral("select * from vzorky where id <= %1 order by id").arg(count));
        query.open();
        report.LoadFieldLists();
    }

    // The order matters: source takes the address of query, and members are destroyed in reverse,
    // so the report goes before the source and the query it reads from.
    plat::SqlQuery query;
    plat::DataSource source{&query};
    TSestava report;
};

TEST_F(ReportDataAccess, EveryColumnTypeReadsItsValue)
{
    openRows(1);
    ASSERT_EQ(report.GetFieldCount(), 10);
    // Dates are compared as day numbers, and text gives whatever TextToFloat makes of it. Memo and
    // blob columns have no number and read as 0 without being null.
    const struct {
        int index;
        FieldType type;
        double number;
    } cases[] = {
        {0, FieldType::Integer, 1},
        {1, FieldType::Largeint, 5000000000.0},
        {2, FieldType::Float, 12345.67},
        {3, FieldType::Float, 0.25},
        {4, FieldType::Date, plat::toDayNumber(QDate(2005, 3, 8))},
        {5, FieldType::DateTime, plat::toDayNumber(QDate(2005, 3, 8), QTime(12, 0))},
        {6, FieldType::String, TextToFloat(QStringLiteral("Žluťoučký kůň"))},
        {7, FieldType::Memo, 0},
        {8, FieldType::Blob, 0},
        {9, FieldType::Smallint, 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(report.GetDataType(c.index), c.type) << c.index;
        EXPECT_DOUBLE_EQ(report.GetFloat(c.index), c.number) << c.index;
        EXPECT_FALSE(report.IsNull(c.index)) << c.index;
    }
    QString text;
    report.GetDisplayText(2, text);
    EXPECT_EQ(text, QStringLiteral("12345,67"));
    report.GetDisplayText(6, text);
    EXPECT_EQ(text, QStringLiteral("Žluťoučký kůň"));
    report.GetDisplayText(4, text);
    EXPECT_EQ(text, QStringLiteral("8.3.2005"));

    EXPECT_EQ(report.GetMemoText(7), kMemo);
    // GetValue must carry the whole memo, line break included, in its text.
    TCalcType value;
    report.GetValue(7, value);
    EXPECT_EQ(value.Text, kMemo);
    report.GetValue(1, value);
    EXPECT_EQ(value.Number, 5000000000.0);
    EXPECT_EQ(value.Text, QStringLiteral("5000000000"));

    // The picture is decoded from the blob; its size and a pixel from its middle show that the
    // real image arrived.
    const QImage *picture = report.GetPicture(8);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(7, 3));
    EXPECT_EQ(picture->pixelColor(3, 1), QColor(Qt::red));
}

TEST_F(ReportDataAccess, NullsReadAsNullZeroAndEmpty)
{
    openRows(2);
    // Moves to the second row, where every column but the id is NULL. The loop therefore starts at
    // 1, and the id is checked on its own after it.
    EXPECT_EQ(report.StepData(TSestavaTyp::sdLast), 2);
    for (int index = 1; index < 10; ++index) {
        EXPECT_TRUE(report.IsNull(index)) << index;
        EXPECT_EQ(report.GetFloat(index), 0.0) << index;
        QString text;
        report.GetDisplayText(index, text);
        // Memos and blobs show their kind, as grids do.
        EXPECT_EQ(text, index == 7   ? QStringLiteral("(memo)")
                        : index == 8 ? QStringLiteral("(blob)")
                                     : QString())
            << index;
    }
    EXPECT_FALSE(report.IsNull(0));
    EXPECT_EQ(report.GetMemoText(7), QString());
    // A NULL blob gives a pointer to a null image, not a null pointer, so callers have to test
    // isNull as well.
    ASSERT_NE(report.GetPicture(8), nullptr);
    EXPECT_TRUE(report.GetPicture(8)->isNull());
}

TEST_F(ReportDataAccess, StepsOnNoneOneAndThreeRecords)
{
    // The results are bits: 1 for the first record, 2 for the end, 3 for both. With three records
    // the first step gives 1, the next two land on records 2 and 3 and give 0, and only the step
    // past the last gives 2. With one record that step gives 3, since the only record is also the
    // first.
    const struct {
        int records;
        std::vector<int> walk; // first, next until the end
    } cases[] = {
        {0, {3, 3}},
        {1, {1, 3}},
        {3, {1, 0, 0, 2}},
    };
    for (const auto &c : cases) {
        openRows(c.records);
        std::vector<int> got{report.StepData(TSestavaTyp::sdFirst)};
        while (!(got.back() & TSestavaTyp::kAtEnd))
            got.push_back(report.StepData(TSestavaTyp::sdNext));
        // With no records the first step already reports the end and the loop never runs; this
        // extra step checks that going on from there gives 3 again.
        if (got.size() < c.walk.size())
            got.push_back(report.StepData(TSestavaTyp::sdNext));
        EXPECT_EQ(got, c.walk) << c.records;
    }
}

TEST_F(ReportDataAccess, StepAndDataEventsTakeOverFromTheQuery)
{
    openRows(3);
    std::vector<int> steps;
    // The handler's result becomes the result of StepData, and the query is left where it was.
    report.OnStepData = [&](TSestavaD &, int dir) {
        steps.push_back(dir);
        return 0;
    };
    EXPECT_EQ(report.StepData(TSestavaTyp::sdNext), 0);
    EXPECT_EQ(query.recNo(), 1); // the event moved nothing
    QString text;
    report.GetDisplayText(6, text);
    EXPECT_EQ(text, QStringLiteral("Žluťoučký kůň")); // still the query's field

    int gets = 0;
    // With this handler set too, a step also asks for data, and the field values no longer come
    // from the query although it is still open.
    report.OnGetData = [&](TSestavaD &) { ++gets; };
    EXPECT_EQ(report.StepData(TSestavaTyp::sdNext), 0);
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(steps, (std::vector<int>{2, 2}));
    report.GetDisplayText(6, text);
    EXPECT_EQ(text, QStringLiteral("Položka 7")); // event data print the sample values
    EXPECT_EQ(report.GetFloat(1), 0.0);
}

} // namespace

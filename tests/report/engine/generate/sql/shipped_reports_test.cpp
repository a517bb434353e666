// The register's shipped templates run over generated applications on the server:
// every row printed once in the query's order, totals and group sums as the
// server sums them, the right page number and count on every page.

#include "platform/data/DataSource.h"
#include "platform/sql/SqlQuery.h"
#include "platform/sql/SqlResult.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/IntegerFormat.h"
#include "report/engine/generate/GeneratePages.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/component/TSestava.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/template/TestReport.h"
#include "tests/support/ShippedTemplates.h"

#include <QFile>
#include <gtest/gtest.h>
#include <map>

namespace
{

using E = TSiReportElement;
using Row = std::map<QString, QString>;

// Every selected column that is not a sum is also grouped and sorted on, so no two result rows tie
// and the printed order can be compared exactly. Applications 1 and 85 agree in document, species,
// variety and grade, so they merge: cerpano 1.25 + 8.75 = 10.00, plocha 1.62 + 32.70 = 34.32. Rows
// with an empty document are left out.
const QString kDrawingDownSummary = QStringLiteral(
    "select uzn_list1 as ULC, naz_dru, naz_odru, stupen, sum(mnozstvi1) as cerpano, sum(vymera) as plocha"
    " from tmp1dunra1 where uzn_list1 <> \"\" group by ULC,naz_dru,naz_odru,stupen"
    " order by ULC,naz_dru,naz_odru,stupen");
// Unlike the summary this keeps rows with an empty document, so it yields all 150. Sorting on ULC
// first keeps each group contiguous, which the group heads and sums rely on; vymera differs for
// every application and so settles the remaining ties.
const QString kDrawingDownListing =
    QStringLiteral("select uzn_list1 as ULC, mnozstvi1 as cerpano, vymera, cislo_prih, nazevpodni, mnozitel"
                   " from tmp1dunra1 order by ULC,nazevpodni,mnozitel,vymera");

// Each test calls generate() once the tables are filled, then reads the finished output store back
// through printedBodies() and sectionTexts(). Those texts are compared with a second pass over the
// report's own data or with sums computed by the server, so the expected figures never come from
// the report's own totals.
class ShippedReports : public polnartest::SqlTest
{
protected:
    // 150 applications of 2006 over 12 applicants, 4 species and 7 documents (every
    // ninth without one).
    void SetUp() override
    {
        SqlTest::SetUp();
        QStringList values;
        // All values derive from i, so the data is the same on every run. For i = 10 the row is
        // dated 2006-11-11, belongs to Podnik 10 and Množitel 0, and has number 10, grade S2, Druh
        // 2, Odrůda 4, area 4.95, document UL-4 and drawn amount 12.50.
        for (int i = 1; i <= 150; ++i) {
            // A null QString fills the quoted marker with nothing, so the column gets an empty
            // string and not SQL NULL. That is what the summary's comparison with "" filters out:
            // 16 rows, from 9 to 144.
            const QString document = i % 9 == 0 ? QString() : QStringLiteral("UL-%1").arg(i % 7 + 1);
            // Each arg() call replaces the lowest marker still left, so the calls must stay in the
            // order %1 to %13. Days end at 28 so that every month accepts them, and the applicant
            // is padded to two digits so that text order equals number order.
            values << QStringLiteral("('2006', '2006-%1-%2', 'Podnik %3', 'Množitel %4', '%5', 'S%6', "
                                     "'Druh %7', 'Odrůda %8', %9, %10, %11, '%12', %13)")
                          .arg(i % 12 + 1)
                          .arg(i % 28 + 1)
                          .arg(i % 12, 2, 10, QLatin1Char('0'))
                          .arg(i % 5)
                          .arg(i)
                          .arg(i % 3 + 1)
                          .arg(i % 4)
                          .arg(i % 6)
                          .arg(i * 0.37 + 1.25, 0, 'f', 2)
                          .arg(i % 11 * 10)
                          .arg(i * 12.5, 0, 'f', 2)
                          .arg(document)
                          .arg(i % 13 * 1.25, 0, 'f', 2);
        }
        db().execute(
            QStringLiteral("insert into dunra (ROK, DATUM, NAZEVPODNI, MNOZITEL, CISLO_PRIH, STUPEN, "
                           "NAZ_DRU, NAZ_ODRU, VYMERA, MNOZSTVI, SUMA, UZN_LIST1, MNOZSTVI1) values ") +
            values.join(u','));
        // This copies the rows as they are now, so it must follow the insert. All dates lie in
        // 2006, hence the copy holds all 150 rows.
        db().execute(QStringLiteral("create table tmp1dunra1 select * from dunra where datum >= '2006-1-1'"
                                    " AND datum <= '2006-12-31'"));
        query.setConnection(&db());
        report.SetDataSource(&source);
    }

    // Generates the shipped template over the statement, the query sorted in memory
    // on `sortedFields` when given.
    void generate(const char *file, const QString &statement, const QString &sortedFields = {})
    {
        // The in-memory sort is requested only after open(), when there are fetched rows to
        // rearrange. The statement's own order by has been applied by then, and the sort overrides
        // it.
        query.setSql(statement);
        query.open();
        if (!sortedFields.isEmpty())
            query.setSortedFields(sortedFields);
        // The lists are loaded from the opened query before the loop below looks up the template's
        // field names in them.
        report.LoadFieldLists();
        // The ASSERT macros return from the enclosing function without a value, so this helper has
        // to stay void.
        QFile shipped(QDir(shippedTemplateFolder()).filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        TPredloha text;
        text.SetBytes(shipped.readAll());
        report.SetPredloha(text);
        for (int i = 0; i < report.Sections.Count(); ++i)
            for (const auto &e : report.Sections.Get(i)->Elements) {
                // Values and labels bound to a field must name a column of the statement. Checking
                // this first reports the missing name itself instead of a puzzling difference in
                // the printed rows later.
                if (e->Kind == E::kFieldValue || e->Kind == E::kFieldLabel) {
                    ASSERT_GE(report.IndexOfFieldName(e->SourceName), 0) << e->SourceName.toStdString();
                }
            }
        ASSERT_EQ(GeneratePages(report, true), seDone);
        // With a single page, the page breaks and the page count would hardly be exercised.
        ASSERT_GT(Output(report).PageCount(), 1) << "enough rows for several pages";
    }

    // An output element points back to its template element but is not asked for a section, so the
    // section is found by pointer identity. The template must therefore stay loaded for as long as
    // its output is examined.
    const TOddilSestavy &sectionOf(const E *element) const
    {
        for (int i = 0; i < report.Sections.Count(); ++i)
            for (const auto &e : report.Sections.Get(i)->Elements)
                if (e.get() == element)
                    return *report.Sections.Get(i);
        throw std::runtime_error("element of no section");
    }

    // The field values of every printed body, in page order, by field name.
    std::vector<Row> printedBodies() const
    {
        // The key is the page and the top of the body. Subtracting the element's offset within its
        // section gives the same top for all fields of one body: offsets 5 and 20 printed at 105
        // and 120 both give 100. The map then delivers the bodies page by page and downwards.
        std::map<std::tuple<int, int>, Row> bodies;
        const TSestVystup &store = *report.OutputStore;
        for (int p = 0; p < store.PageCount(); ++p)
            for (int i = 0; i < store.GetPage(p)->Count(); ++i) {
                const TVystPrvek &out = *store.GetPage(p)->GetElement(i);
                // Names are put in upper case so that rows compare equal and at("NAZEVPODNI")
                // works whatever case the template uses. Columns printed through report functions
                // are not collected.
                if (out.Kind() == E::kFieldValue && sectionOf(out.Element).Code == TOddilSestavy::kBody)
                    bodies[{p, out.Top - out.Element->Y}][out.Element->SourceName.toUpper()] = out.GetText();
            }
        std::vector<Row> rows;
        for (const auto &[at, row] : bodies)
            rows.push_back(row);
        return rows;
    }

    // The same fields of every record of the data, in the data's order.
    std::vector<Row> dataRows()
    {
        // The first printed body supplies the field names, so at least one body must have been
        // printed if the data has records. Only fields that the template prints are compared.
        const std::vector<Row> printed = printedBodies();
        std::vector<Row> rows;
        // Stepping to the first record rewinds the data that page generation has already run
        // through. The loop ends at kAtEnd and leaves the data there.
        for (int step = report.StepData(TSestavaTyp::sdFirst); step < TSestavaTyp::kAtEnd;
             step = report.StepData(TSestavaTyp::sdNext)) {
            Row row;
            // GetDisplayText writes into the entry that row[name] has just created, giving the
            // text in display form, as on the page, and not the raw column value.
            for (const auto &[name, text] : printed.front())
                report.GetDisplayText(report.IndexOfFieldName(name), row[name]);
            rows.push_back(row);
        }
        return rows;
    }

    // Texts of the output elements of `kind` in section `code`, by page and top.
    QStringList sectionTexts(int code, int kind) const
    {
        // The left edge is part of the key, so texts on one line come out from left to right. Two
        // texts at exactly the same place would count as one.
        std::map<std::tuple<int, int, int>, QString> texts;
        const TSestVystup &store = *report.OutputStore;
        for (int p = 0; p < store.PageCount(); ++p)
            for (int i = 0; i < store.GetPage(p)->Count(); ++i) {
                const TVystPrvek &out = *store.GetPage(p)->GetElement(i);
                if (out.Kind() == kind && sectionOf(out.Element).Code == code)
                    texts[{p, out.Top, out.Left}] = out.GetText();
            }
        QStringList ordered;
        for (const auto &[at, text] : texts)
            ordered << text;
        return ordered;
    }

    // Every page shows its number and the number of pages.
    void expectPageNumbers() const
    {
        const TSestVystup &store = *report.OutputStore;
        for (int p = 0; p < store.PageCount(); ++p) {
            int shown = 0;
            for (int i = 0; i < store.GetPage(p)->Count(); ++i) {
                const TVystPrvek &out = *store.GetPage(p)->GetElement(i);
                // Index 3 is compared with the page number and index 4 with the page count; other
                // system values are skipped.
                if (out.Kind() != E::kSystemValue ||
                    (out.Element->SourceIndex != 3 && out.Element->SourceIndex != 4))
                    continue;
                const int expected = out.Element->SourceIndex == 3 ? p + 1 : store.PageCount();
                // The template element's text serves as the number format; without one the plain
                // number is expected. Pages are counted from 0 in the store, hence p + 1.
                const QString &format = out.Element->Text;
                EXPECT_EQ(out.GetText(), format.isEmpty() ? QString::number(expected)
                                                          : *plat::formatInteger(format, expected))
                    << "page " << p + 1;
                ++shown;
            }
            // Without this count, a page lacking both values would pass, as nothing on it would
            // have been compared.
            EXPECT_EQ(shown, 2) << "page " << p + 1;
        }
    }

    // Two decimals in Number style, the form in which the templates print their sums.
    static QString money(double value) { return plat::floatToText(value, plat::FloatStyle::Number, 15, 2); }
    // Reads the first column of the first row, so the statement must return a single number.
    double serverValue(const QString &statement) { return db().execute(statement).value(0, 0).toDouble(); }

    // Members are destroyed in reverse order, so the page setup is put back only after the report
    // is gone. The order below matters too: source takes the address of query, and the report is
    // handed source.
    PageSetupGuard paper;
    plat::SqlQuery query;
    plat::DataSource source{&query};
    TSestava report;
};

TEST_F(ShippedReports, ListOfApplicationsInTheListsOwnOrder)
{
    // The server delivers by application number, which would begin with application 1 of Podnik
    // 01. Podnik 00 in front therefore proves that the in-memory sort took effect.
    generate("dunra1.pts", QStringLiteral("select * from dunra order by CISLO_PRIH"),
             QStringLiteral("NAZEVPODNI"));
    const std::vector<Row> printed = printedBodies();
    ASSERT_EQ(printed.size(), 150u);
    EXPECT_EQ(printed, dataRows());
    EXPECT_EQ(printed.front().at("NAZEVPODNI"), "Podnik 00") << "sorted in memory";
    expectPageNumbers();

    // Two functions stand in the report end, the record count before the area sum, in the order of
    // their position on the page.
    EXPECT_EQ(sectionTexts(TOddilSestavy::kReportEnd, E::kFunctionValue),
              (QStringList{"150", money(serverValue(QStringLiteral("select sum(VYMERA) from dunra")))}));
}

TEST_F(ShippedReports, DrawingDownSummaryTotals)
{
    generate("cerpU.pts", kDrawingDownSummary);
    const std::vector<Row> printed = printedBodies();
    // The number of groups is left to the server, which counts the rows of the same statement as a
    // derived table.
    EXPECT_EQ(printed.size(), size_t(serverValue(QStringLiteral("select count(*) from (") +
                                                 kDrawingDownSummary + QStringLiteral(") t"))));
    EXPECT_EQ(printed, dataRows());
    expectPageNumbers();
    // Summing the group sums, not the source table, leaves out the applications without a
    // document, just as the report does.
    EXPECT_EQ(sectionTexts(TOddilSestavy::kReportEnd, E::kFunctionValue),
              (QStringList{money(serverValue(QStringLiteral("select sum(cerpano) from (") +
                                             kDrawingDownSummary + QStringLiteral(") t"))),
                           money(serverValue(QStringLiteral("select sum(plocha) from (") +
                                             kDrawingDownSummary + QStringLiteral(") t")))}));
}

TEST_F(ShippedReports, DrawingDownListingGroupSums)
{
    generate("cerpP.pts", kDrawingDownListing);
    const std::vector<Row> printed = printedBodies();
    ASSERT_EQ(printed.size(), 150u);
    EXPECT_EQ(printed, dataRows());
    expectPageNumbers();

    // There are eight groups, the empty document first and then UL-1 to UL-7, in the same order as
    // the printed listing.
    const plat::SqlResult groups =
        db().execute(QStringLiteral("select ULC, sum(cerpano) from (") + kDrawingDownListing +
                     QStringLiteral(") t group by ULC order by ULC"));
    QStringList heads, sums;
    for (int r = 0; r < groups.rowCount(); ++r) {
        heads << groups.value(r, 0).toString();
        sums << money(groups.value(r, 1).toDouble());
    }
    // The lists must match in length as well, so each group has exactly one head and one sum even
    // when it runs over a page break. Heads are read from section kFirstGroup, sums from the
    // section after it.
    EXPECT_EQ(sectionTexts(TOddilSestavy::kFirstGroup, E::kFieldValue), heads);
    EXPECT_EQ(sectionTexts(TOddilSestavy::kFirstGroup + 1, E::kFunctionValue), sums);
    // The listing filters nothing, so its grand total equals the sum over the whole table.
    EXPECT_EQ(sectionTexts(TOddilSestavy::kReportEnd, E::kFunctionValue),
              QStringList{money(serverValue(QStringLiteral("select sum(mnozstvi1) from tmp1dunra1")))});
}

// A closed query and one without rows both end cleanly with the list's single body
// (empty values from the empty query), its heads, its end and its foot.
TEST_F(ShippedReports, ClosedOrEmptyDataEndCleanly)
{
    QFile shipped(QDir(shippedTemplateFolder()).filePath(QStringLiteral("dunra1.pts")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    TPredloha text;
    text.SetBytes(shipped.readAll());
    // The condition is never true, so once opened the query has columns but no rows.
    query.setSql(QStringLiteral("select * from dunra where 1 = 0"));
    // The closed round has to come first, because nothing closes the query again after the second
    // round opens it.
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "empty" : "closed");
        if (open)
            query.open();
        // Repeated in each round, since opening the query changes what the field lists can be
        // loaded from.
        report.LoadFieldLists();
        report.SetPredloha(text);
        ASSERT_EQ(GeneratePages(report, true), seDone);
        EXPECT_EQ(Output(report).PageCount(), 1);
        // The count and the sum are printed even when there is nothing to count.
        EXPECT_EQ(sectionTexts(TOddilSestavy::kReportEnd, E::kFunctionValue).size(), 2);
        // Eleven columns: the numbers print through report functions for their fixed decimals.
        EXPECT_EQ(sectionTexts(TOddilSestavy::kBody, E::kFieldValue).size(), 8) << "one body";
        EXPECT_EQ(sectionTexts(TOddilSestavy::kBody, E::kFunctionValue).size(), 3) << "one body";
        // Only the opened query is held to empty values; for the closed one just the number of
        // fields is checked.
        if (open) {
            for (const QString &value : sectionTexts(TOddilSestavy::kBody, E::kFieldValue))
                EXPECT_TRUE(value.isEmpty()) << value.toStdString();
        }
        expectPageNumbers();
    }
}

} // namespace

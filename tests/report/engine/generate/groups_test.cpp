// Group breaks: ends with the last record of the group and its aggregates before
// the new head, the group counters, sums per group and per page, a new page per group.

#include "report/engine/generate/GeneratePages.h"
#include "report/engine/store/ReportOutput.h"
#include "tests/report/engine/generate/GenerateTestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

using O = TOddilSestavy;
using E = TSiReportElement;

// SetUp prepares the body, the report end and three sums; a test then adds its groups or page
// sections and calls run last, which sets the records, generates and returns the placed rows.
// Groups have to be added from the outermost inwards, since addGroup numbers them in call order.
class Groups : public ::testing::Test
{
protected:
    // Fields: name, outer group, inner group, amount.
    void SetUp() override
    {
        report.SetFieldNames({"JMENO", "SKUP", "PODSKUP", "MNOZSTVI"});
        report.numeric = {false, false, false, true};
        // The order of these three calls fixes the indexes used by the elements: 0 is the report's
        // sum, 1 the outer group's, 2 the page's.
        report.addFunction(QStringLiteral("Celkem"), QStringLiteral("#MNOZSTVI"), TRadekFunkce::AggregateSum,
                           TRadekFunkce::ResetReport);
        report.addFunction(QStringLiteral("VeSkupine"), QStringLiteral("#MNOZSTVI"),
                           TRadekFunkce::AggregateSum, TRadekFunkce::ResetFirstGroup);
        report.addFunction(QStringLiteral("NaStrane"), QStringLiteral("#MNOZSTVI"),
                           TRadekFunkce::AggregateSum, TRadekFunkce::ResetPage);
        report.show(O::kBody, 10);
        report.field(O::kBody, 0);
        // Counter 5 starts again in each group while counter 2 runs through the report: the fifth
        // record, first of group B, prints n1 and c5.
        report.system(O::kBody, 5, QStringLiteral("n%d"), 200);
        report.system(O::kBody, 2, QStringLiteral("c%d"), 400);
        report.show(O::kReportEnd, 10);
        report.add(O::kReportEnd, E::kFunctionValue, 0, 0, 100, 10, 0);
        report.system(O::kReportEnd, 2, QStringLiteral("c%d"), 400);
    }
    TPolSkup &outerGroup()
    {
        TPolSkup &group = report.addGroup(1, 10, 10);
        report.field(group.HeadSection->Code, 1);
        report.system(group.HeadSection->Code, 6, QStringLiteral("G%d"), 200);
        // The end prints the same field as the head, so a break that had already moved on to the
        // next record would show here as the new group's value.
        report.field(group.EndSection->Code, 1);
        report.add(group.EndSection->Code, E::kFunctionValue, 200, 0, 100, 10, 1);
        return group;
    }
    QStringList run(const std::vector<QStringList> &rows)
    {
        report.rows = rows;
        // A failed generation is recorded, and the rows are still returned, so the test also shows
        // what was placed.
        EXPECT_EQ(GeneratePages(report, true), seDone);
        return placed(Output(report));
    }

    // Declared before the report, so the small paper is set up before the report is built and
    // outlives it.
    SmallPaper paper;
    RowsReport report;
};

// Sections are 10 high, so the tops count them: head of A at 0, its records at 10 to 40, its end
// at 50 with 1 + 2 + 3 + 4 = 10, and head of B at 60. B ends at 90 with 5 + 6 = 11, and the report
// end gives 21 with the number of the last record, c6.
TEST_F(Groups, EndShowsTheLastRecordAndItsSumBeforeTheNewHead)
{
    outerGroup();
    const QStringList pages = run({{"r1", "A", "", "1"},
                                   {"r2", "A", "", "2"},
                                   {"r3", "A", "", "3"},
                                   {"r4", "A", "", "4"},
                                   {"r5", "B", "", "5"},
                                   {"r6", "B", "", "6"}});
    EXPECT_EQ(pages,
              (QStringList{"0 0 A",   "0 0 G1",  "0 10 r1", "0 10 n1", "0 10 c1", "0 20 r2",  "0 20 n2",
                           "0 20 c2", "0 30 r3", "0 30 n3", "0 30 c3", "0 40 r4", "0 40 n4",  "0 40 c4",
                           "0 50 A",  "0 50 10", "0 60 B",  "0 60 G2", "0 70 r5", "0 70 n1",  "0 70 c5",
                           "0 80 r6", "0 80 n2", "0 80 c6", "0 90 B",  "0 90 11", "0 100 21", "0 100 c6"}));
}

// A change of the outer group restarts the inner group's number.
TEST_F(Groups, OuterChangeRestartsTheInnerNumber)
{
    outerGroup();
    TPolSkup &inner = report.addGroup(2, 10, 10);
    report.system(inner.HeadSection->Code, 8, QStringLiteral("H%d"));
    report.text(inner.EndSection->Code, QStringLiteral("konec"));
    const QStringList pages =
        run({{"r1", "A", "x", "1"}, {"r2", "A", "y", "1"}, {"r3", "B", "y", "1"}, {"r4", "B", "y", "1"}});
    // The inner field stays "y" from r2 to r3, so only the change from A to B can close that inner
    // group and open a new one, numbered H1 again at 90.
    EXPECT_EQ(pages.filter(QRegularExpression(QStringLiteral(" (G|H)\\d"))),
              (QStringList{"0 0 G1", "0 10 H1", "0 40 H2", "0 80 G2", "0 90 H1"}));
    // Ends run from the inside out, "konec" at 60 before A at 70, and heads from the outside in, B
    // at 80 before the inner head at 90.
    EXPECT_EQ(pages.filter(QRegularExpression(QStringLiteral(" (r\\d|konec|[AB])$"))),
              (QStringList{"0 0 A", "0 20 r1", "0 30 konec", "0 50 r2", "0 60 konec", "0 70 A", "0 80 B",
                           "0 100 r3", "0 110 r4", "0 120 konec", "0 130 B"}));
}

// The page foot shows the page's sum and number of its last record (the last foot
// too); the record that opens a page is the first of the next sum.
TEST_F(Groups, PageSumsStartWithTheRecordThatOpensThePage)
{
    // With head 40 and foot 30, 220 of the 290 are left, room for four bodies of 50. The first
    // page sums 1 to 4 as 10, and the second 5 + 6 as 11.
    report.Sections.Get(O::kBody)->Height = 50;
    report.show(O::kPageHead, 40);
    report.show(O::kPageFoot, 30);
    report.add(O::kPageFoot, E::kFunctionValue, 0, 0, 100, 10, 2);
    report.system(O::kPageFoot, 2, QStringLiteral("c%d"), 400);
    std::vector<QStringList> rows;
    for (int i = 1; i <= 6; ++i)
        rows.push_back({QStringLiteral("r%1").arg(i), "", "", QString::number(i)});
    const QStringList pages = run(rows);
    // The foot starts at 290 - 30 = 260, so this filter keeps the foot's rows alone.
    EXPECT_EQ(pages.filter(QStringLiteral(" 260 ")),
              (QStringList{"0 260 10", "0 260 c4", "1 260 11", "1 260 c6"}));
}

TEST_F(Groups, NewPagePerGroupLeavesTheEndOnTheOldPage)
{
    // Set through the returned reference, before run generates the pages.
    outerGroup().GroupNewPage = true;
    const QStringList pages =
        run({{"r1", "A", "", "1"}, {"r2", "A", "", "2"}, {"r3", "B", "", "3"}, {"r4", "C", "", "4"}});
    // The first group opens no page of its own, so A stays on page 0. Its end at 30 is printed
    // before the page changes, and B's head is at the top of page 1.
    EXPECT_EQ(pages.filter(QRegularExpression(QStringLiteral(" ([ABC]|r\\d)$"))),
              (QStringList{"0 0 A", "0 10 r1", "0 20 r2", "0 30 A", "1 0 B", "1 10 r3", "1 20 B", "2 0 C",
                           "2 10 r4", "2 20 C"}));
}

} // namespace

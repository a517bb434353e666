// A three-page report with a group and its sums, written as text through the
// character grid, equals byte for byte the file worked out by hand from the rules.

#include "report/engine/generate/GeneratePages.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/store/ReportOutput.h"
#include "tests/report/engine/generate/GenerateTestSupport.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

using O = TOddilSestavy;
using E = TSiReportElement;

// The buffer writes into `bytes`, which is declared first and so outlives it. A failed write is
// recorded but does not end the test, and whatever was written is still returned for comparison.
QByteArray writtenAsText(const TSestVystup &store)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool cancel = false;
    EXPECT_TRUE(store.WriteText(buffer, 1, cancel, QString(), 1, store.PageCount()));
    return bytes;
}

// Between a head and a foot of 50 each, 200 of the 300 remain, four sections a page. Group A fills
// the first page (head, two records, end), the head and three records of B the second, and B's end
// and the report end go to the third. The sums are 30 for A, 15 for B and 45 in all.
TEST(GoldenText, GroupsAndSumsOverThreePages)
{
    SmallPaper paper;
    // Must follow `paper`, whose constructor would otherwise set the height back to 390.
    PageSetup().PageHeight = 400; // 300 printable: 18 rows of a sixth of an inch
    RowsReport report;
    report.SetFieldNames({"JMENO", "SKUP", "MNOZSTVI"});
    report.numeric = {false, false, true};
    // Added first, so elements reach the group sum as function 0 and the report sum as function 1.
    report.addFunction(QStringLiteral("VeSkupine"), QStringLiteral("#MNOZSTVI"), TRadekFunkce::AggregateSum,
                       TRadekFunkce::ResetFirstGroup);
    report.addFunction(QStringLiteral("Celkem"), QStringLiteral("#MNOZSTVI"), TRadekFunkce::AggregateSum,
                       TRadekFunkce::ResetReport);
    report.show(O::kPageHead, 50);
    report.text(O::kPageHead, QStringLiteral("Seznam přihlášek"), 0, 0, 300);
    report.show(O::kBody, 50);
    report.field(O::kBody, 0, 0, 0, 300);
    report.field(O::kBody, 2, 300, 0, 100);
    report.show(O::kReportEnd, 50);
    report.text(O::kReportEnd, QStringLiteral("Úhrn"), 0, 0, 300);
    report.add(O::kReportEnd, E::kFunctionValue, 300, 0, 100, 10, 1);
    report.show(O::kPageFoot, 50);
    // Widened from the default 100 to 200, so that it ends where the page count begins.
    report.system(O::kPageFoot, 3, QStringLiteral("Strana %d"), 0, 0).Width = 200;
    report.system(O::kPageFoot, 4, QStringLiteral("z %d"), 200, 0);
    TPolSkup &group = report.addGroup(1, 50, 50);
    report.text(group.HeadSection->Code, QStringLiteral("Skupina"));
    report.field(group.HeadSection->Code, 1, 100, 0, 100);
    report.text(group.EndSection->Code, QStringLiteral("Celkem"), 0, 0, 300);
    report.add(group.EndSection->Code, E::kFunctionValue, 300, 0, 100, 10, 0);
    // Records of one group stand together, as a group ends when its field changes from one record
    // to the next.
    report.rows = {{"Novák", "A", "10"},
                   {"Dvořák", "A", "20"},
                   {"Svoboda", "B", "5"},
                   {"Černý", "B", "7"},
                   {"Malý", "B", "3"}};
    ASSERT_EQ(GeneratePages(report, true), seDone);

    // Without the variable the path would start at the root, and the assertion below stops the
    // test before an unopened file is read.
    QFile golden(qEnvironmentVariable("POLNAR_SOURCE_DIR") +
                 QStringLiteral("/tests/report/engine/generate/data/groups_golden.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray expected = golden.readAll();
    const QByteArray written = writtenAsText(Output(report));
    EXPECT_EQ(written, expected) << written.toStdString();
}

} // namespace

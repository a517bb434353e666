// Where the sections land: page heads and feet, bodies while they fit, the six
// section flags, body columns, the character-mode snap, the record limits and the
// stops (last page to keep, "Přerušit").

#include "report/engine/generate/GeneratePages.h"
#include "report/engine/generate/GenerationProgress.h"
#include "report/engine/store/ReportOutput.h"
#include "tests/report/engine/generate/GenerateTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

using O = TOddilSestavy;

// Report head 20, page head 40, body 50, report end 25, page foot 30 on a printable
// height of 290: four bodies on page 1 (the fourth exactly fills it).
void standardSections(RowsReport &report)
{
    for (const auto &[code, height, name] :
         {std::tuple{O::kReportHead, 20, "RH"}, {O::kPageHead, 40, "PH"}, {O::kReportEnd, 25, "RE"}}) {
        report.text(code, QString::fromLatin1(name));
        report.show(code, height);
    }
    report.show(O::kBody, 50);
    report.field(O::kBody, 0);
    report.show(O::kPageFoot, 30);
    report.system(O::kPageFoot, 3, QStringLiteral("Strana %d"));
    report.system(O::kPageFoot, 4, QStringLiteral("z %d"), 200);
}

QStringList records(int count)
{
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values << QStringLiteral("r%1").arg(i);
    return values;
}

class Layout : public ::testing::Test
{
protected:
    void SetUp() override { standardSections(report); }
    QStringList run(int count, TSestError expected = seDone)
    {
        report.rows = column(records(count));
        EXPECT_EQ(GeneratePages(report, true), expected);
        return placed(Output(report));
    }

    SmallPaper paper;
    RowsReport report;
};

TEST_F(Layout, HeadsBodiesWhileTheyFitAndFeetAtTheBottom)
{
    EXPECT_EQ(run(6), (QStringList{"0 0 RH", "0 20 PH", "0 60 r1", "0 110 r2", "0 160 r3", "0 210 r4",
                                   "0 260 Strana 1", "0 260 z 2", "1 0 PH", "1 40 r5", "1 90 r6", "1 140 RE",
                                   "1 260 Strana 2", "1 260 z 2"}));
    // The whole rows of page 1: kind, left, top, size and the lines shown.
    const QStringList page1 = placedFull(Output(report)).mid(0, 4);
    EXPECT_EQ(page1, (QStringList{"0 1 0 0 100 10 0 0 RH", "0 1 0 20 100 10 0 0 PH", "0 2 0 60 100 10 0 0 r1",
                                  "0 2 0 110 100 10 0 0 r2"}));
    EXPECT_EQ(Output(report).PageCount(), 2);
}

TEST_F(Layout, SectionFlags)
{
    struct Case {
        const char *name;
        std::function<void(RowsReport &)> set;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"no flag",
         [](RowsReport &) {},
         {"0 0 RH", "0 20 PH", "0 60 r1", "0 110 r2", "0 160 RE", "0 260 Strana 1", "0 260 z 1"}},
        {"report head on its own page",
         [](RowsReport &r) { r.ReportHeadOwnPage = true; },
         {"0 0 RH", "0 260 Strana 1", "0 260 z 2", "1 0 PH", "1 40 r1", "1 90 r2", "1 140 RE",
          "1 260 Strana 2", "1 260 z 2"}},
        {"no page head on page 1",
         [](RowsReport &r) { r.PageHeadSkipFirst = true; },
         {"0 0 RH", "0 20 r1", "0 70 r2", "0 120 RE", "0 260 Strana 1", "0 260 z 1"}},
        {"every body on its own page",
         [](RowsReport &r) { r.BodyOwnPage = true; },
         {"0 0 RH", "0 20 PH", "0 60 r1", "0 260 Strana 1", "0 260 z 2", "1 0 PH", "1 40 r2", "1 90 RE",
          "1 260 Strana 2", "1 260 z 2"}},
        {"report end on its own page",
         [](RowsReport &r) { r.ReportEndOwnPage = true; },
         {"0 0 RH", "0 20 PH", "0 60 r1", "0 110 r2", "0 260 Strana 1", "0 260 z 2", "1 0 PH", "1 40 RE",
          "1 260 Strana 2", "1 260 z 2"}},
        {"report end above the last foot",
         [](RowsReport &r) { r.ReportEndAtBottom = true; },
         {"0 0 RH", "0 20 PH", "0 60 r1", "0 110 r2", "0 235 RE", "0 260 Strana 1", "0 260 z 1"}},
        {"report end at the bottom, no last foot",
         [](RowsReport &r) { r.ReportEndAtBottom = r.PageFootSkipLast = true; },
         {"0 0 RH", "0 20 PH", "0 60 r1", "0 110 r2", "0 265 RE"}},
        {"no last foot",
         [](RowsReport &r) { r.PageFootSkipLast = true; },
         {"0 0 RH", "0 20 PH", "0 60 r1", "0 110 r2", "0 160 RE"}},
        {"invisible page head",
         [](RowsReport &r) { r.Sections.Get(O::kPageHead)->Visible = false; },
         {"0 0 RH", "0 20 r1", "0 70 r2", "0 120 RE", "0 260 Strana 1", "0 260 z 1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RowsReport fresh;
        standardSections(fresh);
        c.set(fresh);
        fresh.rows = column(records(2));
        EXPECT_EQ(GeneratePages(fresh, true), seDone);
        EXPECT_EQ(placed(Output(fresh)), c.expected);
    }
}

} // namespace

// Where the sections land: page heads and feet, bodies while they fit, the six
// section flags, body columns, the character-mode snap, the record limits and the
// stops (last page to keep, "Přerušit").

#include "report/engine/generate/GeneratePages.h"
#include "report/engine/generate/GenerationProgress.h"
#include "report/engine/page/TMirelCanvas.h"
#include "report/engine/store/ReportOutput.h"
#include "tests/report/engine/generate/GenerateTestSupport.h"

#include <QRegularExpression>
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

// "page left top text" of every output element.
QStringList placedAt(const TSestVystup &store)
{
    QStringList rows;
    for (const QString &row : placedFull(store)) {
        const QStringList f = row.split(u' ');
        rows << QStringList{f[0], f[2], f[3], f.mid(8).join(u' ')}.join(u' ');
    }
    return rows;
}

TEST_F(Layout, ThreeBodyColumnsFillARowAndAGroupChangeClosesIt)
{
    report.ColumnCount = 3;
    report.ColumnGap = 20;
    report.rows = column(records(4));
    ASSERT_EQ(GeneratePages(report, true), seDone);
    const QStringList rows = placedAt(Output(report));
    EXPECT_EQ(rows.mid(2, 4), (QStringList{"0 0 60 r1", "0 240 60 r2", "0 480 60 r3", "0 0 110 r4"}));

    RowsReport grouped;
    standardSections(grouped);
    grouped.ColumnCount = 3;
    grouped.ColumnGap = 20;
    TPolSkup &group = grouped.addGroup(1, 10, 10);
    grouped.field(group.HeadSection->Code, 1);
    grouped.text(group.EndSection->Code, QStringLiteral("end"));
    grouped.rows = {{"r1", "A"}, {"r2", "A"}, {"r3", "B"}};
    ASSERT_EQ(GeneratePages(grouped, true), seDone);
    EXPECT_EQ(placedAt(Output(grouped)).mid(2, 7),
              (QStringList{"0 0 60 A", "0 0 70 r1", "0 240 70 r2", "0 0 120 end", "0 0 130 B", "0 0 140 r3",
                           "0 0 190 end"}));
}

// Character mode puts every section's end on the line grid, halves to even:
// 25 on a 10 grid gives 20, 20 + 35 = 55 gives 60.
TEST_F(Layout, CharacterModeSnapsToTheLineGrid)
{
    report.TextMode = true;
    report.LineHeight = 10;
    report.Sections.Get(O::kReportHead)->Height = 25;
    report.Sections.Get(O::kPageHead)->Height = 35;
    EXPECT_EQ(run(1).mid(0, 3), (QStringList{"0 0 RH", "0 20 PH", "0 60 r1"}));
}

struct Progress : GenerationProgress {
    int stopAt = 0;
    QList<int> shown;
    bool hidden = false;
    void ShowProgress(int number) override { shown << number; }
    bool StopRequested() const override { return stopAt > 0 && shown.contains(stopAt); }
    void Hide() override { hidden = true; }
};

TEST_F(Layout, RecordLimitsAndStops)
{
    report.MaxRecords = 3;
    EXPECT_EQ(run(10).filter(QStringLiteral(" r")), (QStringList{"0 60 r1", "0 110 r2", "0 160 r3"}));
    report.MaxRecords = 0;

    // One body for the current record; the data stay where they were.
    report.TiskJedenZaznam = true;
    report.rows = column(records(10));
    report.position = 6;
    ASSERT_EQ(GeneratePages(report, true), seDone);
    EXPECT_EQ(placed(Output(report)).filter(QStringLiteral(" r")), QStringList{"0 60 r7"});
    EXPECT_EQ(report.position, 6);
    report.TiskJedenZaznam = false;

    // Stopped on the record after page 3 was opened: two pages kept, and they say so.
    report.EndPage = 2;
    const QStringList twoPages = run(20);
    EXPECT_EQ(Output(report).PageCount(), 2);
    EXPECT_EQ(twoPages.filter(QStringLiteral(" z ")), (QStringList{"0 260 z 2", "1 260 z 2"}));
    EXPECT_EQ(twoPages.filter(QStringLiteral(" r")).size(), 8);
    EXPECT_TRUE(twoPages.filter(QStringLiteral("RE")).isEmpty());
}

TEST_F(Layout, CancelReturnsThreeAndKeepsThePagesSoFar)
{
    Progress progress;
    progress.stopAt = 3;
    report.rows = column(records(6));
    EXPECT_EQ(GeneratePages(report, true, &progress), seCancelled);
    EXPECT_EQ(progress.shown, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(progress.hidden);
    // No group ends, report end, last foot or page count after "Přerušit".
    EXPECT_EQ(placed(Output(report)), (QStringList{"0 0 RH", "0 20 PH", "0 60 r1", "0 110 r2"}));
}

TEST_F(Layout, EmptyDataPrintOneEmptyBody)
{
    EXPECT_EQ(run(0), (QStringList{"0 0 RH", "0 20 PH", "0 60 ", "0 110 RE", "0 260 Strana 1", "0 260 z 1"}));
}

// Bad input ends cleanly: a page count format that is no integer format, paper
// smaller than its margins, a template without section lines.
TEST_F(Layout, BadInputEndsCleanly)
{
    report.Sections.Get(O::kPageFoot)->Elements.back()->Text = QStringLiteral("%s");
    EXPECT_EQ(run(1).filter(QStringLiteral("260")), (QStringList{"0 260 Strana 1", "0 260 ????"}));

    PageSetup().PageHeight = 90; // printable height -10
    report.EndPage = 3;
    const QStringList cramped = run(50);
    EXPECT_EQ(Output(report).PageCount(), 3);
    EXPECT_FALSE(cramped.filter(QStringLiteral(" r")).isEmpty());
    PageSetup().PageHeight = 390;

    TestReport bare;
    bare.Apply("I,1,6,40,1\nT,1,0,0,100,10,\"Roman 12cpi\",10,0,0,0,0,0,0,0,0,0,0,\"x\"\n");
    EXPECT_EQ(GeneratePages(bare, true), seDone);
    EXPECT_EQ(Output(bare).PageCount(), 0) << "no section is visible";
}

// A page break requested by the report's own event moves one section; with no page
// head to clear the request, it must not move every later section too.
TEST_F(Layout, NewPageMovesOnlyTheNextSection)
{
    struct Requesting : RowsReport {
        void DoTiskOddilu(const TOddilSestavy &section, bool &) override
        {
            if (section.Code == O::kBody && position == 1)
                NewPage();
        }
    } requesting;
    standardSections(requesting);
    requesting.Sections.Get(O::kPageHead)->Visible = false;
    requesting.rows = column(records(3));
    ASSERT_EQ(GeneratePages(requesting, true), seDone);
    EXPECT_EQ(placed(Output(requesting)).filter(QRegularExpression(QStringLiteral(" (r\\d|RE)$"))),
              (QStringList{"0 20 r1", "1 0 r2", "1 50 r3", "1 100 RE"}));
}

// Without a last foot the report end may use the foot's room, but no more.
TEST_F(Layout, ReportEndWithoutLastFootStillHasToFit)
{
    report.PageFootSkipLast = true;
    EXPECT_EQ(run(4).filter(QStringLiteral("RE")), QStringList{"0 260 RE"});
    report.Sections.Get(O::kReportEnd)->Height = 35;
    EXPECT_EQ(run(4).filter(QStringLiteral("RE")), QStringList{"1 40 RE"});
}

// A paint box its program leaves blank is one white picture shared by every record;
// a box the program draws into keeps each record's own picture.
TEST(PaintBoxes, BlankBoxesShareOnePictureAndDrawnBoxesKeepTheirOwn)
{
    struct BoxReport : RowsReport {
        bool drawing = false;
        void DoPaintBox(int, int width, int height, TMirelCanvas &canvas) override
        {
            if (drawing)
                canvas.rectangle(QRect(0, 0, width / 2, height / 2));
        }
    };
    SmallPaper paper;
    for (const bool drawing : {false, true}) {
        BoxReport report;
        report.drawing = drawing;
        report.show(O::kBody, 50);
        report.add(O::kBody, TSiReportElement::kPaintBox, 0, 0, 40, 30).Zoom = 2;
        report.rows = column(records(3));
        ASSERT_EQ(GeneratePages(report, true), seDone);
        std::vector<const QImage *> pictures;
        const TStranaPrvku &page = *Output(report).GetPage(0);
        for (int i = 0; i < page.Count(); ++i)
            pictures.push_back(page.GetElement(i)->Picture());
        ASSERT_EQ(pictures.size(), 3u) << drawing;
        for (const QImage *picture : pictures) {
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->size(), QSize(79, 59));
            EXPECT_EQ(picture->pixel(0, 0), drawing ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
        EXPECT_EQ(pictures[0]->cacheKey() == pictures[2]->cacheKey(), !drawing) << drawing;
    }
}

} // namespace

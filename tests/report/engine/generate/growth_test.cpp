// Growing texts and detail reports: they push down what lies below them in their
// section, not what lies beside them, and continue on the next page under its head.

#include "report/engine/generate/GeneratePages.h"
#include "report/engine/generate/TPosuvy.h"
#include "report/engine/store/ReportOutput.h"
#include "tests/report/engine/generate/GenerateTestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

using O = TOddilSestavy;
using E = TSiReportElement;

struct BandCase {
    const char *name;
    std::vector<std::pair<int, int>> added; // top, bottom
    QStringList bands;                      // "top-bottom:members"
    std::vector<bool> entered;
};

TEST(Bands, AddKeepsBandsOrderedAndNeverWidensThem)
{
    const std::vector<BandCase> cases = {
        {"below the last", {{0, 9}, {20, 29}}, {"0-9:1", "20-29:1"}, {true, true}},
        {"above the first", {{20, 29}, {0, 9}}, {"0-9:1", "20-29:1"}, {true, true}},
        {"top inside", {{0, 19}, {5, 30}}, {"0-19:2"}, {true, true}},
        {"bottom inside", {{10, 19}, {5, 15}}, {"10-19:2"}, {true, true}},
        {"between two", {{0, 9}, {30, 39}, {15, 20}}, {"0-9:1", "15-20:1", "30-39:1"}, {true, true, true}},
        {"around the only band", {{10, 19}, {0, 30}}, {"10-19:1"}, {true, false}},
    };
    E element(nullptr);
    for (const BandCase &c : cases) {
        SCOPED_TRACE(c.name);
        TPosuvy bands(50);
        std::vector<bool> entered;
        for (const auto &[top, bottom] : c.added)
            entered.push_back(bands.Add(&element, top, bottom));
        QStringList made;
        for (int i = 0; i < bands.Count(); ++i)
            made << QStringLiteral("%1-%2:%3")
                        .arg(bands.Band(i).Top)
                        .arg(bands.Band(i).Bottom)
                        .arg(bands.Band(i).Elements.size());
        EXPECT_EQ(made, c.bands);
        EXPECT_EQ(entered, c.entered);
    }
}

TEST(Bands, SlicesBetweenTheBands)
{
    E first(nullptr), second(nullptr), middle(nullptr), last(nullptr);
    first.Y = 10;
    second.Y = 30;
    middle.Y = 25;
    last.Y = 45;
    TPosuvy bands(50);
    bands.Add(&first, 10, 19);
    bands.Add(&second, 30, 39);
    EXPECT_EQ((std::vector<int>{bands.SliceStart(0), bands.SliceStart(1), bands.SliceStart(2)}),
              (std::vector<int>{0, 19, 39}));
    EXPECT_EQ((std::vector<int>{bands.SliceHeight(0), bands.SliceHeight(1), bands.SliceHeight(2)}),
              (std::vector<int>{19, 20, 11}));
    EXPECT_FALSE(bands.BelongsTo(first, 0)) << "a member is no plain element";
    EXPECT_TRUE(bands.BelongsTo(middle, 1));
    EXPECT_FALSE(bands.BelongsTo(middle, 0));
    EXPECT_TRUE(bands.BelongsTo(last, 2));
    bands.MarkPageDone(1);
    EXPECT_TRUE(bands.IsPageDone(1));
    EXPECT_FALSE(bands.IsPageDone(0));
}

class Growth : public ::testing::Test
{
protected:
    // Page head 40 and foot 30 on a printable height of 290; a body of 50 with a
    // growing two-line text at 10 (five ten-letter words, one per line), a text
    // beside it, one above and one below it.
    void SetUp() override
    {
        report.show(O::kPageHead, 40);
        report.text(O::kPageHead, QStringLiteral("PH"));
        report.show(O::kPageFoot, 30);
        report.system(O::kPageFoot, 3, QStringLiteral("Strana %d"));
        report.system(O::kPageFoot, 4, QStringLiteral("z %d"), 200);
        report.show(O::kBody, 50);
        report.text(O::kBody, QStringLiteral("nad"), 0, 0);
        E &growing = report.field(O::kBody, 0, 0, 10, 100, 34);
        growing.SetMultiline(true);
        growing.SetVarHeight(true);
        report.text(O::kBody, QStringLiteral("vedle"), 200, 10);
        report.text(O::kBody, QStringLiteral("pod"), 0, 45);
        report.rows = {{QStringLiteral("aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee")}};
    }

    SmallPaper paper;
    RowsReport report;
};

TEST_F(Growth, FiveLinesInTwoMoveWhatLiesBelow)
{
    ASSERT_EQ(GeneratePages(report, true), seDone);
    const QStringList rows = placedFull(Output(report));
    const QStringList grown = rows.filter(QStringLiteral("aaaa"));
    ASSERT_EQ(grown.size(), 1);
    EXPECT_TRUE(grown[0].startsWith(QStringLiteral("0 2 0 50 100 84 0 4 "))) << grown[0].toStdString();
    // Five lines of a sixth of an inch, from the layout's running start of 72 units,
    // take 84: what lies below moves 84 - 34 = 50 lower; the text beside it stays.
    EXPECT_EQ(placed(Output(report)).filter(QRegularExpression(QStringLiteral(" (nad|vedle|pod)$"))),
              (QStringList{"0 40 nad", "0 50 vedle", "0 135 pod"}));
}

TEST_F(Growth, TooLongContinuesOnTheNextPageUnderItsHead)
{
    report.show(O::kReportHead, 150);
    ASSERT_EQ(GeneratePages(report, true), seDone);
    const QStringList rows = placedFull(Output(report));
    // Three lines fit the 60 left above the foot; the other two go under the next head.
    EXPECT_EQ(rows.filter(QStringLiteral("aaaa")),
              (QStringList{"0 2 0 200 100 51 0 2 aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee",
                           "1 2 0 40 100 34 3 4 aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee"}));
    EXPECT_EQ(
        placed(Output(report)).filter(QRegularExpression(QStringLiteral(" (PH|nad|vedle|pod|Strana .)$"))),
        (QStringList{"0 150 PH", "0 190 nad", "0 200 vedle", "0 260 Strana 1", "1 0 PH", "1 75 pod",
                     "1 260 Strana 2"}));
    EXPECT_EQ(placed(Output(report)).filter(QStringLiteral(" z ")), (QStringList{"0 260 z 2", "1 260 z 2"}));
}

TEST_F(Growth, DetailCrossingPagesGetsTheMastersFootAndHead)
{
    RowsReport master;
    master.show(O::kPageHead, 40);
    master.text(O::kPageHead, QStringLiteral("PH"));
    master.show(O::kPageFoot, 30);
    master.system(O::kPageFoot, 3, QStringLiteral("Strana %d"));
    master.system(O::kPageFoot, 4, QStringLiteral("z %d"), 200);
    master.show(O::kBody, 40);
    master.add(O::kBody, E::kDetail, 0, 10, 100, 10, 0);
    master.text(O::kBody, QStringLiteral("pod"), 0, 25);
    master.rows = {{"m1"}};

    RowsReport detail;
    detail.AttachTo(&master);
    detail.show(O::kBody, 50);
    detail.field(O::kBody, 0);
    detail.rows = column({"d1", "d2", "d3", "d4", "d5"});

    ASSERT_EQ(GeneratePages(master, true), seDone);
    EXPECT_EQ(placed(Output(master)),
              (QStringList{"0 0 PH", "0 50 d1", "0 100 d2", "0 150 d3", "0 200 d4", "0 260 Strana 1",
                           "0 260 z 2", "1 0 PH", "1 40 d5", "1 95 pod", "1 260 Strana 2", "1 260 z 2"}));
    EXPECT_EQ(Output(detail).PageCount(), 0) << "the detail writes into its master's pages";

    // A detail without records prints nothing; the master's section closes up.
    detail.rows.clear();
    ASSERT_EQ(GeneratePages(master, true), seDone);
    EXPECT_EQ(placed(Output(master)).filter(QStringLiteral("pod")), QStringList{"0 65 pod"});
}

// A report end that grows onto a further page: that page gets the last foot, and
// the page count counts it.
TEST_F(Growth, GrowingReportEndCountsItsPages)
{
    report.Sections.Get(O::kBody)->Elements.clear();
    report.Sections.Get(O::kBody)->Height = 20;
    report.show(O::kReportHead, 150);
    report.show(O::kReportEnd, 50);
    E &growing = report.field(O::kReportEnd, 0, 0, 10, 100, 34);
    growing.SetMultiline(true);
    growing.SetVarHeight(true);
    ASSERT_EQ(GeneratePages(report, true), seDone);
    EXPECT_EQ(placed(Output(report)).filter(QStringLiteral("aaaa")).size(), 2) << "split over two pages";
    EXPECT_EQ(placed(Output(report)).filter(QStringLiteral(" 260 ")),
              (QStringList{"0 260 Strana 1", "0 260 z 2", "1 260 Strana 2", "1 260 z 2"}));
}

// Each record of a detail stays in the master's body column it started in.
TEST(DetailColumns, DetailRowsStayInTheMastersColumn)
{
    SmallPaper paper;
    RowsReport master;
    master.ColumnCount = 2;
    master.ColumnGap = 20;
    master.show(O::kBody, 40);
    master.add(O::kBody, E::kDetail, 0, 0, 100, 10, 0);
    master.rows = column({"m1", "m2"});
    RowsReport detail;
    detail.AttachTo(&master);
    detail.show(O::kBody, 10);
    detail.field(O::kBody, 0);
    detail.rows = column({"d1", "d2"});
    ASSERT_EQ(GeneratePages(master, true), seDone);
    QStringList at;
    for (const QString &row : placedFull(Output(master))) {
        const QStringList f = row.split(u' ');
        at << f[2] + u' ' + f[3] + u' ' + f[8];
    }
    EXPECT_EQ(at, (QStringList{"0 0 d1", "360 0 d1", "0 10 d2", "360 10 d2"}));
}

} // namespace

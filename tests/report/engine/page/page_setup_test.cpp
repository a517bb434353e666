#include "report/engine/page/PageSetup.h"
#include "tests/report/engine/page/PageSetupGuard.h"

#include <gtest/gtest.h>

namespace
{

TEST(PageSetup, StartsAsPortraitA4WithTheDefaultMarginsAndNoPrinter)
{
    const TPageSetup fresh;
    EXPECT_EQ(fresh.PageWidth, 826);
    EXPECT_EQ(fresh.PageHeight, 1169);
    EXPECT_EQ(fresh.PageOrientation, 0);
    EXPECT_EQ(fresh.MarginLeft + fresh.MarginRight, 100);
    EXPECT_EQ(fresh.MarginTop + fresh.MarginBottom, 140);
    EXPECT_FALSE(fresh.PrinterReady);
    EXPECT_EQ(fresh.PrinterScaleX, 1.0f);
    EXPECT_EQ(fresh.PrinterScaleY, 1.0f);
}

TEST(PageSetup, GeometryFollowsOrientationAndMargins)
{
    struct Case {
        int orientation;
        int left, right, top, bottom;
        int pageWidth, pageHeight, printWidth, printHeight;
    };
    const Case cases[] = {
        {1, 50, 50, 70, 70, 1169, 826, 1069, 686}, // landscape with the defaults
        {0, 50, 50, 70, 70, 826, 1169, 726, 1029},
        {0, 0, 0, 0, 0, 826, 1169, 826, 1169},
        {1, 100, 20, 30, 400, 1169, 826, 1049, 396},
        {2, 50, 50, 70, 70, 826, 1169, 726, 1029}, // only 1 is landscape
    };
    for (const Case &c : cases) {
        PageSetupGuard guard;
        TPageSetup &setup = PageSetup();
        setup.PageWidth = 826;
        setup.PageHeight = 1169;
        setup.PageOrientation = c.orientation;
        setup.MarginLeft = c.left;
        setup.MarginRight = c.right;
        setup.MarginTop = c.top;
        setup.MarginBottom = c.bottom;
        EXPECT_EQ(GetPageWidth(), c.pageWidth) << c.orientation;
        EXPECT_EQ(GetPageHeight(), c.pageHeight);
        EXPECT_EQ(GetPrintWidth(), c.printWidth);
        EXPECT_EQ(GetPrintHeight(), c.printHeight);
    }
}

TEST(PageSetup, ReportFontsAreTheInstalledFamiliesAndThenTheThreeRomanFonts)
{
    QStringList fonts{QStringLiteral("left over")};
    FillReportFonts(fonts);
    ASSERT_GE(fonts.size(), 4);
    EXPECT_FALSE(fonts.contains(QStringLiteral("left over")));
    EXPECT_EQ(fonts.mid(fonts.size() - 3),
              QStringList({QStringLiteral("Roman 10cpi"), QStringLiteral("Roman 12cpi"),
                           QStringLiteral("Roman 17cpi")}));
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(PageSetup().ReportFonts, fonts);
}

} // namespace

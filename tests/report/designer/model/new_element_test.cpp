/*
 * Checks the helpers used when an element is added: the text by which it refers to its source, the
 * fitting of its rectangle to the raster, and the finished template line. The line depends on the
 * report for display width and alignment and on the settings for defaults.
 */
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/NewElement.h"
#include "tests/report/engine/template/TestReport.h"

#include <gtest/gtest.h>

// A name is written only if reading it finds the same item; otherwise the index is. Commas,
// quotes, line breaks, a leading digit, an empty name or more than 32 characters rule the name
// out. So does a name that leads to another index, as Plodina at 4 found first at 1.
TEST(SourceReference, NamesOnlyWhatReadsBackAsTheSameItem)
{
    const struct {
        const char *name;
        int index, indexOfName;
        const char *written;
    } cases[] = {{"Plodina", 2, 2, "Plodina"},
                 {"Kód, název", 2, 2, "2"},
                 {"Řekl \"ne\"", 1, 1, "1"},
                 {"Dva\nřádky", 1, 1, "1"},
                 {"2rok", 0, 0, "0"},
                 {"", 3, 3, "3"},
                 {"Plodina", 4, 1, "4"}, // a name shared with an earlier field
                 {"Nazev_o_tricetidvou_znacich_xxxx", 5, 5, "Nazev_o_tricetidvou_znacich_xxxx"},
                 {"Nazev_o_tricetitri_znacich_xxxxxx", 5, 5, "5"},
                 {"VÝMĚRA_ŽŤ", 6, 6, "VÝMĚRA_ŽŤ"},
                 {"Ωmega", 6, 6, "6"}, // outside the template's code page
                 {"Plocha€", 7, 7, "Plocha€"}};
    for (const auto &c : cases)
        EXPECT_EQ(SourceReference(QString::fromUtf8(c.name), c.index, c.indexOfName),
                  QString::fromUtf8(c.written))
            << c.name;
}

// Edges are rounded, not the width: 13 and 113 go to 16 and 112, giving 96. With a step of
// 8.333333 they go to 17 and 117, so the width stays 100.
TEST(SnapRectToRaster, PutsBothEdgesOnTheRasterUnlessTooNarrow)
{
    const struct {
        TElementRect before;
        double stepX, stepY;
        TElementRect after;
    } cases[] = {{{13, 4, 100, 20}, 8, 8, {16, 0, 96, 24}},
                 {{13, 8, 100, 16}, 8.333333, 8, {17, 8, 100, 16}},
                 {{1, 8, 3, 16}, 8, 8, {1, 8, 3, 16}}, // would be 0 wide: the axis stays
                 {{16, 1, 40, 2}, 8, 8, {16, 1, 40, 2}}};
    for (const auto &c : cases) {
        const TElementRect r = SnapRectToRaster(c.before, c.stepX, c.stepY);
        EXPECT_EQ(r, c.after) << c.before.X << ',' << c.before.Y << ": " << r.X << ',' << r.Y << ','
                              << r.Width << ',' << r.Height;
    }
}

TEST(NewElementLine, FieldWidthsComeFromTheDisplayWidthWithinHalfTheSheet)
{
    // Fixed widths of 50, 0 and 10 reach the upper limit, the lower limit and the range between.
    struct WidthReport : TestReport {
        int GetDisplayWidth(int index) override { return index == 0 ? 50 : index == 1 ? 0 : 10; }
        Qt::Alignment GetAlignment(int index) override { return index == 2 ? Qt::AlignRight : Qt::AlignLeft; }
    } report;
    report.SetFieldNames({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    const TDesignerSettings settings;
    // Half of 726 is 363, which caps the first field; the second, with display width 0, gets the
    // smallest size of 3.
    EXPECT_EQ(NewElementLine(report, settings, 2, 2, 0, 0, 0, 726),
              QStringLiteral("T,2,0,0,0,363,20,Arial,10,0,0,0,0,1"));
    EXPECT_EQ(NewElementLine(report, settings, 2, 3, 1, 0, 0, 726),
              QStringLiteral("T,3,1,0,0,3,20,Arial,10,0,0,0,0,1"));
    EXPECT_EQ(NewElementLine(report, settings, 7, 2, 2, 5, 6, 726),
              QStringLiteral("S,2,2,5,6,75,20,Arial,10,0,0,1,0,1"));
    // This element takes the default width of 200 from the settings, although field 0 would have
    // given 363.
    EXPECT_EQ(NewElementLine(report, settings, 8, 8, 0, 5, 6, 726),
              QStringLiteral("U,8,0,5,6,200,20,Arial,1,0,0,0,15,0"));
}

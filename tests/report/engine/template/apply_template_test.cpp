/*
 * Template text goes in through Apply or SetPredloha, and the checks read the model that comes
 * out: layout values, sections, groups, functions and elements. Applying a text rebuilds the
 * groups and elements, so one report can take several texts in turn. The page values land in
 * PageSetup(), which is shared between reports and outlives them. A check on the page therefore
 * depends on the last text applied to a report that owns its page. Lines with a D prefix travel on
 * from a master to the details attached to it.
 */
#include "TestReport.h"
#include "report/engine/page/PageSetup.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

TEST(ApplyTemplate, WriterFormTemplateBuildsItsModel)
{
    // An unset variable leaves a path that starts at /templates. The open then fails, and the
    // assertion ends the test before the model is looked at.
    QFile file(qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/templates/writer_form.pts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TPredloha text;
    text.SetBytes(file.readAll());
    TestReport report;
    report.SetFieldNames({QStringLiteral("Plodina"), QStringLiteral("Vymera")});
    report.SetPredloha(text);

    EXPECT_EQ(report.Popis, QStringLiteral("Seznam přihlášek \"vzor\""));
    EXPECT_EQ(report.VersionMajor, 6);
    EXPECT_EQ(report.VersionMinor, 40);
    EXPECT_EQ(report.VersionRevision, 1);
    EXPECT_EQ(PageSetup().PageWidth, 826);
    EXPECT_EQ(PageSetup().MarginTop, 70);
    EXPECT_EQ(report.ColumnCount, 1);

    // Five fixed sections plus a head and an end for the one group make seven. This has to be an
    // assertion that stops the test, because sections are read by index below.
    ASSERT_EQ(report.Sections.Count(), 7);
    EXPECT_TRUE(report.Sections.Get(0)->Visible);
    EXPECT_EQ(report.Sections.Get(0)->Height, 96);
    EXPECT_FALSE(report.Sections.Get(3)->Visible);
    // A hidden section takes no room on the page: VisibleHeight() gives 0 for it.
    EXPECT_EQ(report.Sections.Get(3)->VisibleHeight(), 0);
    EXPECT_FALSE(report.ReportHeadOwnPage);
    EXPECT_FALSE(report.PageHeadSkipFirst);
    EXPECT_TRUE(report.BodyOwnPage);
    EXPECT_TRUE(report.ReportEndOwnPage);
    EXPECT_TRUE(report.ReportEndAtBottom);
    EXPECT_TRUE(report.PageFootSkipLast);

    ASSERT_EQ(report.Groups.Count(), 1);
    const TPolSkup &group = *report.Groups.GetGroup(0);
    EXPECT_EQ(report.Groups.ItemText(0), QStringLiteral("Skupina 1"));
    EXPECT_EQ(group.FieldName, QStringLiteral("Plodina"));
    // The group points at the very object held in the section list and not at a copy, so a change
    // through either is seen by both.
    EXPECT_EQ(group.HeadSection, report.Sections.Get(5));
    EXPECT_EQ(group.HeadSection->Code, 5);
    EXPECT_EQ(group.EndSection->Code, 6);
    EXPECT_EQ(group.EndSection->Height, 24);

    ASSERT_EQ(report.Funkce.Count(), 1);
    const TFunkceParams &suma = report.Funkce.GetFunkce(0)->GetParams();
    EXPECT_EQ(suma.Name, QStringLiteral("Suma"));
    EXPECT_EQ(suma.Description, QStringLiteral("Součet \"ha\""));
    EXPECT_EQ(suma.Expression, QStringLiteral("#Vymera"));
    EXPECT_EQ(suma.ResetLevel, 2);
    EXPECT_EQ(suma.Aggregate, 2);
    EXPECT_EQ(suma.Width, 15);

    // Every element line lands in its section and writes itself back unchanged.
    TPredloha written;
    // The position in this array is the section's index: five letters for the fixed sections 0 to
    // 4, then S0 and U0 for the group's head and end at 5 and 6. The count of 7 asserted above
    // keeps the index inside the array.
    const char *codes[] = {"Z", "H", "T", "K", "P", "S0", "U0"};
    for (int s = 0; s < report.Sections.Count(); ++s) {
        for (const auto &element : report.Sections.Get(s)->Elements)
            written.Lines() << element->SaveToLine(QString::fromLatin1(codes[s]));
    }
    // The first 13 lines of the fixture are not element lines, so they are left out. The loop
    // writes section by section, so the two lists can match only while the fixture keeps its
    // elements in that same section order.
    EXPECT_EQ(written.Lines(), text.Lines().mid(13));
}

TEST(ApplyTemplate, InformationRecordsSetTheLayout)
{
    TestReport report;
    // After version 0,0,0 the page record is short: orientation 1, margins 10, 20, 30 and 40 for
    // left, right, top and bottom, then 5 columns. It carries no paper size.
    report.Apply("I,1,0,0,0\nI,2,1,10,20,30,40,5\n");
    EXPECT_EQ(PageSetup().PageOrientation, 1);
    EXPECT_EQ(PageSetup().MarginLeft, 10);
    EXPECT_EQ(PageSetup().MarginRight, 20);
    EXPECT_EQ(PageSetup().MarginTop, 30);
    EXPECT_EQ(PageSetup().MarginBottom, 40);
    EXPECT_EQ(report.ColumnCount, 5);

    // After version 6,40,1 the record is longer: orientation 0, paper 595 by 842, margins 1 to 4,
    // 2 columns and a gap of 15. The surplus 99 at the end does no harm.
    report.Apply("I,1,6,40,1\nI,2,0,595,842,1,2,3,4,2,15,99\n");
    EXPECT_EQ(PageSetup().PageWidth, 595);
    EXPECT_EQ(PageSetup().PageHeight, 842);
    EXPECT_EQ(PageSetup().MarginBottom, 4);
    EXPECT_EQ(report.ColumnGap, 15);

    TestReport master;
    TestReport detail;
    detail.AttachTo(&master);
    // The record asks for orientation 1 and a 1 by 1 page, but in a detail just the columns (3)
    // and the gap (7) count. The shared page keeps the 595 set by the report above.
    detail.Apply("I,2,1,1,1,1,1,1,1,3,7\n");
    EXPECT_EQ(PageSetup().PageOrientation, 0); // a detail's page is its master's
    EXPECT_EQ(PageSetup().PageWidth, 595);
    EXPECT_EQ(detail.ColumnCount, 3);
    EXPECT_EQ(detail.ColumnGap, 7);

    // An empty description leaves the default title in place. The unknown record 9 and the
    // malformed Ix are passed over without an error.
    report.Apply("I,0,\"\"\nI,9,1\nIx\n");
    EXPECT_EQ(report.Popis, QStringLiteral("Tisková úloha Mirel"));
    // With this flag set, the description in a template no longer replaces the one the report has.
    report.KeepOwnDescription = true;
    report.Apply("I,0,\"Jiný\"\n");
    EXPECT_EQ(report.Popis, QStringLiteral("Tisková úloha Mirel"));
}

TEST(ApplyTemplate, CharacterModeTakesItsCellFromTheCodes)
{
    // The last two codes choose the line height and then the character width: codes 2 and 1 give
    // 33.33 and 8.33. Missing codes act like 0 and 1. In character mode the grid is the cell with
    // its fraction cut off, so 16.67 becomes 16 and not 17, and the grid numbers in the record are
    // ignored. Outside it the grid comes from the record, and a zero or negative step becomes 8.
    // Mode 2 does not count as character mode.
    const struct {
        const char *line;
        bool textMode;
        float charWidth, lineHeight;
        int gridX, gridY;
    } cases[] = {
        {"I,6,1,0,0,0,2", true, 6.0f, 16.666666f, 6, 16},
        {"I,6,1,8,8,2,1", true, 8.333333f, 33.333332f, 8, 33},
        {"I,6,1,8,8,1,3", true, 10.0f, 25.0f, 10, 25},
        {"I,6,1", true, 8.333333f, 16.666666f, 8, 16},
        {"I,6,0,5,0,2,2", false, 0.0f, 0.0f, 5, 8},
        {"I,6,2,-3,12", false, 0.0f, 0.0f, 8, 12},
    };
    for (const auto &c : cases) {
        // A new report for each line keeps the cell and grid of one case from passing as the
        // defaults of the next.
        TestReport report;
        report.Apply(c.line);
        EXPECT_EQ(report.TextMode, c.textMode) << c.line;
        EXPECT_EQ(report.CharWidth, c.charWidth) << c.line;
        EXPECT_EQ(report.LineHeight, c.lineHeight) << c.line;
        EXPECT_EQ(report.GridX, c.gridX) << c.line;
        EXPECT_EQ(report.GridY, c.gridY) << c.line;
    }
}

TEST(ApplyTemplate, BackgroundOfZeroSizeCoversThePage)
{
    TestReport report;
    // The four numbers before the file name are left, top, width and height. Here width and height
    // are 0, so the rectangle takes the 826 by 1169 of the page record.
    report.Apply("I,1,6,40,1\nI,2,0,826,1169,0,0,0,0\nI,7,1,1,0,0,0,0,0,c:\\obr\\pozadi.png\n");
    EXPECT_TRUE(report.BackgroundFromTemplate);
    EXPECT_TRUE(report.TemplateBackgroundPrinted);
    EXPECT_EQ(report.BackgroundRect.Width, 826);
    EXPECT_EQ(report.BackgroundRect.Height, 1169);
    EXPECT_EQ(report.TemplateBackground, QStringLiteral("c:\\obr\\pozadi.png"));
    // A rectangle with a size of its own is kept as written, 70 by 80 at left 5, even though the
    // first flag now turns the template's background off.
    report.Apply("I,7,0,1,1,5,6,70,80,x.png\n");
    EXPECT_FALSE(report.BackgroundFromTemplate);
    EXPECT_EQ(report.BackgroundRect.Left, 5);
    EXPECT_EQ(report.BackgroundRect.Width, 70);
    EXPECT_EQ(report.BackgroundRect.Height, 80);
}

TEST(ApplyTemplate, GroupsTakeTheirPlaceInTheText)
{
    TestReport report;
    report.SetFieldNames({QStringLiteral("Plodina"), QStringLiteral("Odruda")});
    // The S0 line comes before the record of its group and still reaches it. S3 names a fourth
    // group that does not exist, so its element turns up in none of the three.
    report.Apply("S0,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"a\"\n"
                 "I,4,0,odruda,1,20,0,10,1\n"
                 "I,4,99999999999,1,0,5,1,6,0\n"
                 "I,4,7,Nic\n"
                 "U1,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"b\"\n"
                 "S3,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"c\"\n"
                 "S2,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"d\"\n");
    ASSERT_EQ(report.Groups.Count(), 3);
    ASSERT_EQ(report.Sections.Count(), 11);
    // Groups are numbered by their order; the first number of the record (0, 99999999999, 7) does
    // not matter, even when it is too big for an int. "odruda" finds field 1 whatever its letter
    // case. A number in place of the name is the field index itself and leaves the name empty. The
    // unknown "Nic" keeps its name with index 0, and its missing values become 0.
    const struct {
        int fieldIndex;
        const char *fieldName;
        bool newPage;
        int headHeight, endHeight;
        int headElements, endElements;
    } expected[] = {
        {1, "odruda", true, 20, 10, 1, 0}, {1, "", false, 5, 6, 0, 1}, {0, "Nic", false, 0, 0, 1, 0}};
    for (int n = 0; n < 3; ++n) {
        const TPolSkup &group = *report.Groups.GetGroup(n);
        const auto &e = expected[n];
        EXPECT_EQ(group.GroupNo, n);
        EXPECT_EQ(group.FieldIndex, e.fieldIndex) << n;
        EXPECT_EQ(group.FieldName, QString::fromUtf8(e.fieldName)) << n;
        EXPECT_EQ(group.GroupNewPage, e.newPage) << n;
        // Each group adds two sections after the five fixed ones, so group 2 has its head at 9 and
        // its end at 10.
        EXPECT_EQ(group.HeadSection->Code, 5 + 2 * n);
        EXPECT_EQ(group.EndSection->Code, 6 + 2 * n);
        EXPECT_EQ(group.HeadSection->Height, e.headHeight) << n;
        EXPECT_EQ(group.EndSection->Height, e.endHeight) << n;
        EXPECT_EQ(int(group.HeadSection->Elements.size()), e.headElements) << n;
        EXPECT_EQ(int(group.EndSection->Elements.size()), e.endElements) << n;
    }

    // A new text replaces the groups, their sections and the elements.
    report.Apply("T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"x\"\n");
    // The three groups take their six sections with them, from 11 back to the 5 fixed ones.
    EXPECT_EQ(report.Groups.Count(), 0);
    EXPECT_EQ(report.Sections.Count(), 5);
    EXPECT_EQ(report.Sections.Get(2)->Elements.size(), 1u);
    report.Apply("");
    EXPECT_TRUE(report.Sections.Get(2)->Elements.empty());
}

TEST(ApplyTemplate, WithoutSectionRecordsTheFixedSectionsStayHidden)
{
    TestReport report;
    report.Apply("I,1,6,40,1\nT,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"x\"\n");
    for (int code = 0; code < 5; ++code) {
        EXPECT_FALSE(report.Sections.Get(code)->Visible) << code;
        EXPECT_EQ(report.Sections.Get(code)->Height, 0) << code;
    }
    // There is no section 9, so that record is skipped and creates nothing. The second one shows
    // section 2 with height 30.
    report.Apply("I,3,9,1,50,1\nI,3,2,1,30,1\n");
    EXPECT_EQ(report.Sections.Get(2)->VisibleHeight(), 30);
    EXPECT_EQ(report.Sections.Count(), 5);
}

TEST(ApplyTemplate, DetailLinesReachTheirDetail)
{
    TestReport master;
    TestReport first;
    TestReport second;
    first.AttachTo(&master);
    second.AttachTo(&master);
    // The number after D is the place in the order of attachment. The prefix is cut off and the
    // rest becomes a line of that detail's own template, so a bare D0 gives an empty line. D5 has
    // no taker and disturbs nobody.
    master.Apply("T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"master\"\n"
                 "D0,T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"first\"\n"
                 "D0,H,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"page head\"\n"
                 "D1,I,3,2,1,44,0\n"
                 "D5,T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"nobody\"\n"
                 "D0\n");
    EXPECT_EQ(first.Predloha.Lines(),
              (QStringList{QStringLiteral("T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"first\""),
                           QStringLiteral("H,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"page head\""), QString()}));
    // Asserted, because the next line reads the first element and must not do so on an empty list.
    ASSERT_EQ(first.Sections.Get(2)->Elements.size(), 1u);
    EXPECT_EQ(first.Sections.Get(2)->Elements[0]->Text, QStringLiteral("first"));
    EXPECT_TRUE(first.Sections.Get(1)->Elements.empty()); // the page head is the master's
    EXPECT_EQ(second.Sections.Get(2)->Height, 44);
    EXPECT_EQ(master.Sections.Get(2)->Elements.size(), 1u);

    second.AttachTo(nullptr);
    EXPECT_EQ(master.Detaily().Count(), 1);
    {
        // The inner scope destroys a detail that is still attached. It must leave the master's
        // list by itself, or the list would keep a dangling pointer.
        TestReport third;
        third.AttachTo(&master);
        EXPECT_EQ(master.Detaily().Count(), 2);
    }
    EXPECT_EQ(master.Detaily().Count(), 1);
}

TEST(ApplyTemplate, DestroyedMasterLeavesItsDetailsFree)
{
    // The detail is declared outside the block so that it outlives its master. The master's
    // destructor has to clear the link for the check after the block to read null.
    TestReport detail;
    {
        TestReport master;
        detail.AttachTo(&master);
        EXPECT_EQ(detail.MasterSestava(), &master);
    }
    EXPECT_EQ(detail.MasterSestava(), nullptr);
}

} // namespace

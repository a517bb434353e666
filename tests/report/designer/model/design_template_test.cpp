/*
 * Opens report templates as designs and checks what each record becomes, what is written back, and
 * what happens to lines the design cannot hold. Most tests feed text through open(), look at the
 * design, the report and the details, then compare written() with the text expected. The design,
 * the report, PageSetup() and DesignerSettings() are shared state that reading changes, so values
 * to compare are taken before the next read. A second read into the same design comes after
 * ClearDesign().
 */
#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/template/TemplateFields.h"
#include "tests/report/designer/model/DesignTestSupport.h"

#include <array>
#include <limits>

namespace
{

using DesignTemplate = DesignTest;

// Comparing lines first gives a readable difference on failure; the byte comparison then also
// covers text encoding and line ends.
TEST_F(DesignTemplate, WriterFormTemplatesComeBackByteForByte)
{
    for (const char *name : {"writer_form.pts", "designer_every_kind.pts"}) {
        const QByteArray bytes = fixture(name);
        // Without this stop an empty fixture could pass, since nothing would be compared with
        // nothing.
        ASSERT_FALSE(bytes.isEmpty()) << name;
        TPredloha text;
        text.SetBytes(bytes);
        open(text);
        EXPECT_EQ(written().Lines(), text.Lines()) << name;
        EXPECT_EQ(written().Bytes(), bytes) << name;
        // Reading the written design again changes nothing either.
        const TPredloha once = written();
        // The written text is taken before clearing because written() reflects whatever the design
        // holds at the moment of the call.
        design.ClearDesign();
        ReadTemplate(design, once);
        EXPECT_EQ(written().Bytes(), bytes) << name;
    }
}

// One fixture fills every part of the design, so the numbers below are tied to its contents:
// adding an element or a group there changes the counts here.
TEST_F(DesignTemplate, EveryRecordReachesTheDesign)
{
    TPredloha text;
    text.SetBytes(fixture("designer_every_kind.pts"));
    open(text);
    EXPECT_EQ(design.PopisPredlohy,
              QStringLiteral("Přehled \"všech\" prvků, skupin a detailů – žluťoučký kůň"));
    ASSERT_EQ(design.Skupiny.size(), 3u);
    EXPECT_EQ(design.Skupiny[0]->FieldIndex, 0);
    EXPECT_EQ(design.Skupiny[1]->FieldIndex, 1);
    // An empty name beside index 1 means the group is bound to its field by number alone.
    EXPECT_EQ(design.Skupiny[1]->FieldName, QString());
    EXPECT_EQ(design.Skupiny[2]->FieldIndex, 2);
    // Group bands are numbered in pairs after the fixed ones, starting at 5: group g has its
    // header at 5 + 2g and its footer at 6 + 2g, so group 2 gets 9 and 10.
    EXPECT_EQ(design.Skupiny[2]->Header.Index, 9);
    EXPECT_EQ(design.Skupiny[2]->Footer.Index, 10);
    EXPECT_EQ(design.Bands[2].Elements.size(), 7u);
    EXPECT_EQ(design.Bands[3].Elements.size(), 6u);
    EXPECT_EQ(design.ElementCount(), 25);
    EXPECT_EQ(report.Funkce.Count(), 3);
    EXPECT_EQ(report.Funkce.GetFunkce(1)->Name(), QStringLiteral("Počet, kusů"));
    EXPECT_EQ(PageSetup().PageOrientation, 1);
    EXPECT_EQ(report.ColumnCount, 2);
    EXPECT_TRUE(report.ReportEndAtBottom);
    EXPECT_FALSE(report.ReportEndOwnPage);
    EXPECT_EQ(design.SouborPozadi, QStringLiteral("c:\\obr\\pozadí, nové.png"));
    EXPECT_EQ(first.Predloha.Count(), 2);
    EXPECT_EQ(second.Predloha.Lines().value(0), QStringLiteral("I,0,\"Detail druhý\""));
    // Nothing kept aside shows that each line of the fixture was understood rather than just
    // carried through.
    EXPECT_TRUE(design.KeptLines.isEmpty());
}

// Covers the I,6 record with missing, zero, negative and odd values. A step of 0 or -3 becomes 8,
// while a step left out comes from the settings. With ZnakovyRastr at 1 the record's own steps are
// ignored and follow from Roztec: 2 gives 100/17 and 100/6, held as 6 and 17 once rounded, and 1
// gives 100/12 and 100/3, held as 8 and 33. A ZnakovyRastr of 7 reads as 0.
TEST_F(DesignTemplate, ReaderDefaults)
{
    // 5 and 7 differ from each other and from the fallback 8, so a failure shows which source a
    // step came from and whether the axes were swapped.
    DesignerSettings().RastrX = 5;
    DesignerSettings().RastrY = 7;
    DesignerSettings().RastrZobrazovat = false;
    struct Case {
        const char *text;
        int znakovy, mrizkaX, mrizkaY, roztec;
        float krokX, krokY;
        bool zobrazit;
    } cases[] = {
        {"I,6,0,0,0", 0, 8, 8, 1, 8.0f, 8.0f, false},
        {"I,6,0,-3,12,0", 0, 8, 12, 1, 8.0f, 12.0f, false},
        {"I,6", 0, 5, 7, 1, 5.0f, 7.0f, false},
        {"I,0,\"bez rastru\"", 0, 5, 7, 1, 5.0f, 7.0f, false},
        {"I,6,1,0,0,0,2", 1, 6, 17, 2, 5.882353f, 16.666666f, false},
        {"I,6,1,8,8,2,1,1,0", 1, 8, 33, 1, 8.333333f, 33.333332f, true},
        {"I,6,7,9,9,0,0,1,1", 0, 9, 9, 0, 9.0f, 9.0f, true},
    };
    for (const Case &c : cases) {
        // These three calls put the raster back before each case; otherwise a field the record
        // leaves out could show the value of the case before it.
        design.TakeSettingsRaster(DesignerSettings());
        design.ZnakovyRastr = 0;
        design.Roztec = 1;
        open(lines(c.text));
        EXPECT_EQ(design.ZnakovyRastr, c.znakovy) << c.text;
        EXPECT_EQ(design.MrizkaX, c.mrizkaX) << c.text;
        EXPECT_EQ(design.MrizkaY, c.mrizkaY) << c.text;
        EXPECT_EQ(design.Roztec, c.roztec) << c.text;
        EXPECT_FLOAT_EQ(design.KrokX, c.krokX) << c.text;
        EXPECT_FLOAT_EQ(design.KrokY, c.krokY) << c.text;
        EXPECT_EQ(design.ZobrazitRastr, c.zobrazit) << c.text;
    }
}

// Positions and sizes at the integer limits are held where the report's reader holds
// them, and what is written of them reads back the same.
TEST_F(DesignTemplate, LengthsAtTheIntegerLimitsAreHeldAsTheReportHoldsThem)
{
    // The limits are held as qint64 so that one list serves both signs and arg() prints them in
    // full.
    for (const qint64 limit :
         {qint64(std::numeric_limits<int>::min()), qint64(std::numeric_limits<int>::max())}) {
        SCOPED_TRACE(limit);
        const QString records = QStringLiteral("I,1,6,40,1\n"
                                               "I,2,0,%1,%1,%1,%1,%1,%1,1,%1\n"
                                               "I,3,4,1,%1,0\n"
                                               "I,4,0,Plodina,1,%1,1,%1,0\n"
                                               "I,6,0,%1,%1,0,1,1,1\n"
                                               "I,7,1,1,1,%1,%1,%1,%1,\n")
                                    .arg(limit);
        TPredloha text;
        text.SetText(records);
        report.SetPredloha(text);
        // This has to be a copy: reading the design below fills the same PageSetup(), and a
        // reference would compare the new values with themselves.
        const TPageSetup printed = PageSetup();
        // The bound is symmetric, so the lowest integer is held at minus the limit and not at a
        // value whose negation would overflow.
        const int held = limit < 0 ? -kTemplateLengthLimit : kTemplateLengthLimit;

        design.ClearDesign();
        ReadTemplate(design, text);
        const TPageSetup &page = PageSetup();
        // The column gap is kept on the report and not in the page setup, so it is compared with
        // the bound directly.
        EXPECT_EQ((std::array{page.PageWidth, page.PageHeight, page.MarginLeft, page.MarginRight,
                              page.MarginTop, page.MarginBottom, report.ColumnGap}),
                  (std::array{printed.PageWidth, printed.PageHeight, printed.MarginLeft, printed.MarginRight,
                              printed.MarginTop, printed.MarginBottom, held}));
        EXPECT_EQ(page.PageWidth, held);
        EXPECT_EQ(design.Bands[4].Height, report.Sections.Get(4)->Height);
        EXPECT_EQ(design.Bands[4].Height, held);
        ASSERT_EQ(design.Skupiny.size(), 1u);
        EXPECT_EQ(design.Skupiny[0]->Header.Height, report.Groups.GetGroup(0)->HeadSection->Height);
        EXPECT_EQ(design.Skupiny[0]->Footer.Height, report.Groups.GetGroup(0)->EndSection->Height);
        EXPECT_EQ((std::array{design.PozadiX, design.PozadiY, design.PozadiW, design.PozadiH}),
                  (std::array{report.BackgroundRect.Left, report.BackgroundRect.Top,
                              report.BackgroundRect.Width, report.BackgroundRect.Height}));
        // A raster step has no meaning below 1.
        EXPECT_EQ(design.MrizkaX, limit < 0 ? 8 : held);

        const TPredloha once = written();
        design.ClearDesign();
        ReadTemplate(design, once);
        // The comparison is with the first written text, not with the input, because the input's
        // extreme values were already replaced by the held ones.
        EXPECT_EQ(written().Lines(), once.Lines());
    }
}

// A detail's template may carry its own I,2 record, but only the column count and gap (3 and 12)
// are taken from it. Orientation 1, width 100 and margin 1 are passed over, since the paper
// belongs to the whole report.
TEST_F(DesignTemplate, DetailKeepsTheMastersPaperAndReadsItsColumns)
{
    TDesignModel detailDesign(first);
    first.SetPredloha(
        lines("I,1,6,40,1\nI,2,1,100,200,1,2,3,4,3,12\nH,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"x\",0,0,0"));
    ReadTemplate(detailDesign, first.Predloha);
    EXPECT_EQ(PageSetup().PageOrientation, 0);
    EXPECT_EQ(PageSetup().PageWidth, 826);
    EXPECT_EQ(PageSetup().MarginLeft, 50);
    EXPECT_EQ(first.ColumnCount, 3);
    EXPECT_EQ(first.ColumnGap, 12);
    // Its page head is the master's: the line is kept, not designed.
    EXPECT_TRUE(detailDesign.Bands[1].Elements.empty());
    EXPECT_EQ(detailDesign.KeptLines.size(), 1);
}

// Groups are numbered by their order, whatever number the record carries: 7, 3, 0 and 0 become 0
// to 3. The binding is a name or a number: Vymera finds field 1, and 2 means field 2 with no name.
// Nic gives field 0 but keeps its name, and an empty binding gives field 0.
TEST_F(DesignTemplate, GroupsBindTheirFields)
{
    open(lines("I,4,7,Nic,1,20,1,20,0\nI,4,3,Vymera,0,10,0,10,1\nI,4,0,2,1,5,1,5,0\nI,4,0,,1,5,1,5,0"));
    ASSERT_EQ(design.Skupiny.size(), 4u);
    const struct {
        int fieldIndex;
        const char *fieldName;
    } expected[] = {{0, "Nic"}, {1, "Vymera"}, {2, ""}, {0, ""}};
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(design.Skupiny[size_t(g)]->Index, g);
        EXPECT_EQ(design.Skupiny[size_t(g)]->FieldIndex, expected[g].fieldIndex) << g;
        EXPECT_EQ(design.Skupiny[size_t(g)]->FieldName, QString::fromUtf8(expected[g].fieldName)) << g;
    }
    const QStringList text = written().Lines();
    // The name is written when there is one, otherwise the field number, so the empty binding of
    // the last group comes back as 0.
    EXPECT_TRUE(text.contains(QStringLiteral("I,4,0,Nic,1,20,1,20,0")));
    EXPECT_TRUE(text.contains(QStringLiteral("I,4,2,2,1,5,1,5,0")));
    EXPECT_TRUE(text.contains(QStringLiteral("I,4,3,0,1,5,1,5,0")));
}

// Before the removal the groups own bands 5, 6 and 7, 8. Afterwards the second group moves down to
// 5 and 6, and its element is written with the prefix S0 in place of S1.
TEST_F(DesignTemplate, RemovedGroupTakesItsBandsAndRenumbersTheRest)
{
    open(lines("I,4,0,Plodina,1,20,1,20,0\nI,4,1,Vymera,1,20,1,20,0\n"
               "S0,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"a\",0,0,0\n"
               "S1,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"b\",0,0,0"));
    design.RemoveGroup(0);
    ASSERT_EQ(design.Skupiny.size(), 1u);
    EXPECT_EQ(design.Skupiny[0]->Index, 0);
    // The band is the header inside the group itself, not a copy, so a pointer to it must not be
    // used once the group is removed.
    EXPECT_EQ(design.Band(5), &design.Skupiny[0]->Header);
    EXPECT_EQ(design.Band(5)->Index, 5);
    EXPECT_EQ(design.Band(7), nullptr);
    EXPECT_TRUE(
        written().Lines().contains(QStringLiteral("S0,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"b\",0,0,0")));
}

// Lines are kept for different reasons: an unknown record, a group or detail that does not exist,
// a band number this design lacks, or a prefix such as S01 that is not the plain form of a number.
// They stay in the order read, even though valid lines stood between them.
TEST_F(DesignTemplate, LinesTheDesignDoesNotHoldFollowTheDetails)
{
    open(lines("X,1,2\n"
               "I,9,1\n"
               "I,4,0,Plodina,1,20,1,20,0\n"
               "S1,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"chybí skupina\",0,0,0\n"
               "D0,T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"d\",0,0,0\n"
               "D7,T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"chybí detail\",0,0,0\n"
               "S01,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"\",0,0,0\n"
               "I,3,9,1,1,1\n"
               "Q"));
    const QStringList kept{QStringLiteral("X,1,2"),
                           QStringLiteral("I,9,1"),
                           QStringLiteral("S1,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"chybí skupina\",0,0,0"),
                           QStringLiteral("D7,T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"chybí detail\",0,0,0"),
                           QStringLiteral("S01,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"\",0,0,0"),
                           QStringLiteral("I,3,9,1,1,1"),
                           QStringLiteral("Q")};
    EXPECT_EQ(design.KeptLines, kept);
    const TPredloha once = written();
    EXPECT_EQ(once.Lines().mid(once.Count() - kept.size()), kept);
    // The detail's line comes directly before the kept block, which proves that nothing is written
    // between them.
    EXPECT_EQ(once.Lines()[once.Count() - kept.size() - 1],
              QStringLiteral("D0,T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"d\",0,0,0"));
    design.ClearDesign();
    EXPECT_TRUE(design.KeptLines.isEmpty());
    ReadTemplate(design, once);
    // The first writing moves the kept lines to the end; from then on reading and writing change
    // nothing.
    EXPECT_EQ(written(), once);
}

TEST_F(DesignTemplate, ValuesTheReaderOnceChangedStayAsRead)
{
    const QString description(100, u'é');
    // The temporary byte array lives until the end of the whole statement, so its constData()
    // stays valid while the template is opened.
    open(lines(
        QStringLiteral("I,0,\"%1\"\nI,7,1,0,1,5,6,0,0,pozadí.png").arg(description).toUtf8().constData()));
    EXPECT_EQ(design.PopisPredlohy, description);
    // Zero width and height must stay 0 and not be replaced by the size of the picture or a
    // default.
    EXPECT_EQ(design.PozadiW, 0);
    EXPECT_EQ(design.PozadiH, 0);
    EXPECT_TRUE(written().Lines().contains(QStringLiteral("I,7,1,0,1,5,6,0,0,pozadí.png")));
}

// A value is quoted when it holds a comma or begins with a quote, and quotes inside a quoted value
// are doubled. A quote further in, as in a"b, needs no quoting, and an empty value is written as
// nothing.
TEST_F(DesignTemplate, FieldsAreQuotedOnlyWhenTheReaderNeedsIt)
{
    const struct {
        const char *value, *written;
    } cases[] = {{"obr.png", "obr.png"},
                 {"a,b.png", "\"a,b.png\""},
                 {"\"x\".png", "\"\"\"x\"\".png\""},
                 {"a\"b", "a\"b"},
                 {"", ""}};
    for (const auto &c : cases) {
        design.SouborPozadi = QString::fromUtf8(c.value);
        // The functions and groups of the previous case have to go before new ones are added, as
        // the checks below look at index 0. The background name set above outlasts this call,
        // which the I,7 check relies on.
        design.ClearDesign();
        auto function = std::make_unique<TRadekFunkce>(1);
        TFunkceParams params;
        params.Name = QString::fromUtf8(c.value);
        function->SetParams(params);
        report.Funkce.Add(std::move(function));
        auto group = std::make_unique<TDesignGroup>();
        // The leading P keeps the name from being empty, which would be written as a field number
        // and not read back as a name.
        group->FieldName = QStringLiteral("P") + QString::fromUtf8(c.value);
        design.AddGroup(std::move(group));

        const TPredloha text = written();
        const QString value = QString::fromUtf8(c.written);
        EXPECT_TRUE(text.Lines().contains(QStringLiteral("I,7,0,0,0,0,0,0,0,") + value)) << c.value;
        EXPECT_TRUE(text.Lines().contains(QStringLiteral("F,0,%1,\"\",0,\"0\",0,\"\",0,15,2,2").arg(value)))
            << c.value;
        // Every value reads back as it was.
        design.ClearDesign();
        ReadTemplate(design, text);
        EXPECT_EQ(design.SouborPozadi, QString::fromUtf8(c.value));
        EXPECT_EQ(report.Funkce.GetFunkce(0)->Name(), QString::fromUtf8(c.value));
        EXPECT_EQ(design.Skupiny.at(0)->FieldName, QStringLiteral("P") + QString::fromUtf8(c.value));
    }
}

TEST_F(DesignTemplate, FixedBandsWithoutRecordsArePrintedSections)
{
    // An empty template keeps the bands a new design has.
    open(TPredloha());
    EXPECT_TRUE(design.Bands[2].Visible);
    EXPECT_EQ(design.Bands[2].Height, 43);

    // Only band 2 has an I,3 record here. A template with content does not get the new design's
    // bands: band 0, which has no record, becomes hidden with height 0.
    const TPredloha text = lines(
        "I,3,2,1,30,0\nT,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"t\",0,0,0\nZ,1,0,0,0,10,10,Arial,10,0,0,0,0,"
        "238,\"z\",0,0,0");
    open(text);
    EXPECT_FALSE(design.Bands[0].Visible);
    EXPECT_EQ(design.Bands[0].Height, 0);
    EXPECT_EQ(design.Bands[2].Height, 30);
    // Saved and printed again, every section prints as before.
    TestReport saved;
    // A separate report is used so that its sections can come only from the written text.
    saved.SetPredloha(written());
    for (int i = 0; i < TDesignModel::kFixedBands; ++i) {
        EXPECT_EQ(saved.Sections.Get(i)->Visible, report.Sections.Get(i)->Visible) << i;
        EXPECT_EQ(saved.Sections.Get(i)->Height, report.Sections.Get(i)->Height) << i;
    }
}

} // namespace

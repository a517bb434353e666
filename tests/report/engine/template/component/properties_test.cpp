/*
 * Properties are written and read back to show what the setters change on the way: a name gets its
 * extension, a folder its closing slash, and folder and alias push each other out. Writing a
 * template also applies it at once. Creating a report touches the shared page setup too, so values
 * set there beforehand do not survive.
 */
#include "report/engine/template/component/TSestDetail.h"
#include "report/engine/template/component/TSestava.h"
#include "tests/report/engine/page/PageSetupGuard.h"

#include <QDir>
#include <gtest/gtest.h>

namespace
{

TEST(ReportProperties, ReportNameTakesThePtsExtensionOnItsLastComponent)
{
    // The extension is replaced from the last dot of the last path component: "a.b.c" becomes
    // "a.b.pts", while the dot in "/x.y/opis" belongs to a folder and is left alone. An empty name
    // stays empty, so that it still means no template.
    const struct {
        const char *given, *stored;
    } cases[] = {
        {"opis", "opis.pts"},
        {"opis.txt", "opis.pts"},
        {"opis.pts", "opis.pts"},
        {"a.b.c", "a.b.pts"},
        {"/x.y/opis", "/x.y/opis.pts"},
        {"sub.d/a", "sub.d/a.pts"},
        {"", ""},
    };
    for (const auto &c : cases) {
        TSestava report;
        report.SetReportName(QString::fromUtf8(c.given));
        EXPECT_EQ(report.ReportName().toStdString(), c.stored) << c.given;
        QString name;
        report.GetReportName(name);
        EXPECT_EQ(name, report.ReportName());
    }
}

TEST(ReportProperties, FolderAndAliasClearEachOther)
{
    TSestava report;
    EXPECT_TRUE(report.ReportDirIgnore);
    EXPECT_FALSE(report.IsStored);
    report.SetReportDir(QStringLiteral("/x"));
    EXPECT_EQ(report.ReportDir(), QStringLiteral("/x/"));
    // The slash is added just when it is missing, so the folder does not end in two.
    report.SetReportDir(QStringLiteral("/y/"));
    EXPECT_EQ(report.ReportDir(), QStringLiteral("/y/"));

    report.SetReportAlias(QStringLiteral("SESTAVY"));
    EXPECT_EQ(report.ReportAlias(), QStringLiteral("SESTAVY"));
    EXPECT_EQ(report.ReportDir(), QString());

    report.SetReportDir(QString()); // an empty folder clears nothing
    EXPECT_EQ(report.ReportAlias(), QStringLiteral("SESTAVY"));
    report.SetReportDir(QStringLiteral("/z"));
    EXPECT_EQ(report.ReportAlias(), QString());
    report.SetReportAlias(QString()); // nor does an empty alias
    EXPECT_EQ(report.ReportDir(), QStringLiteral("/z/"));
}

TEST(ReportProperties, ParametersAreCopiedAndATemplateIsAppliedWhenWritten)
{
    TSestava report;
    int applied = 0;
    report.OnSetPredloha = [&](TSestava &) { ++applied; };
    QStringList lines{QStringLiteral("Brno")};
    report.SetParametry(lines);
    // Changing the caller's list afterwards must not reach the report.
    lines[0] = QStringLiteral("Praha");
    EXPECT_EQ(report.Parametry, QStringList{QStringLiteral("Brno")});

    TPredloha text;
    text.Lines() << QStringLiteral("I,0,\"Opis\"") << QStringLiteral("I,3,2,1,55,0");
    report.SetPredloha(text);
    // The handler ran once, and it did not replace the applying: description and height are set
    // from the text as well.
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(report.Popis, QStringLiteral("Opis"));
    EXPECT_EQ(report.Sections.Get(2)->Height, 55);
    EXPECT_EQ(report.Predloha, text);
}

TEST(ReportProperties, TheStateOfANewReport)
{
    PageSetupGuard keepPageSetup;
    // Values other than 1 are put in first, or the checks below could not tell a reset by the
    // constructor from a setup that was 1 all along.
    PageSetup().PrinterScaleX = 3.0f;
    PageSetup().PrinterScaleY = 2.0f;
    TSestava report;
    EXPECT_EQ(PageSetup().PrinterScaleX, 1.0f);
    EXPECT_EQ(PageSetup().PrinterScaleY, 1.0f);
    EXPECT_EQ(report.PrintCopies, 1);
    EXPECT_EQ(report.StartPage, 1);
    EXPECT_EQ(report.EndPage, 9999);
    EXPECT_EQ(report.MaxRecords, 0);
    EXPECT_EQ(report.ExportLanguage, slUndefined);
    EXPECT_EQ(report.IniFileName, QStringLiteral("RizaDAD.ini"));
    EXPECT_EQ(report.Popis, QStringLiteral("Tisková úloha Mirel"));
    EXPECT_EQ(report.Sections.Count(), 5);
    // A lower bound, so that more formats can be added without changing the test.
    EXPECT_GE(report.Formaty.Count(), 18);
    EXPECT_FALSE(report.IsDetail());
    EXPECT_FALSE(report.HasDetails());
    EXPECT_EQ(report.DataSource(), nullptr);
    TSestDetail detail;
    // A detail counts as one by its type, even before it has a master.
    EXPECT_TRUE(detail.IsDetail());
}

} // namespace

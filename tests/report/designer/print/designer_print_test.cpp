// The designer's preview and print over a report component whose template is a
// file: the preview shows the design as it is, the printout the file as saved.
#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/model/TDesignModel.h"
#include "report/engine/expr/IdentResolver.h"
#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/run/DesignerFactory.h"
#include "report/engine/ui/run/ReportEntryPoints.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/report/engine/ui/WhenPreviewShown.h"
#include "tests/support/PrintQueues.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// The Z line holds the fixed heading "Puvodni nadpis", which the tests replace in the open design
// and look for in the printed text. The T line names the field PLODINA, so the printout holds a
// value from each record, such as "pšenice".
const char kHarvestTemplate[] = "I,0,\"Sklizen\"\n"
                                "I,1,6,40,1\n"
                                "I,2,0,827,1169,50,50,50,50,1,0\n"
                                "I,3,0,1,40,0\n"
                                "I,3,2,1,30,0\n"
                                "Z,1,0,0,0,400,30,DejaVu Sans,14,0,0,0,0,238,\"Puvodni nadpis\",0,0,0\n"
                                "T,2,PLODINA,0,0,400,30,DejaVu Sans,12,0,0,0,0,238,\"\",0,0,0\n";

// The names have to match the templates: PLODINA stands in the T line above, and VYMERA in the
// expression "#VYMERA" of the summing test. Their order is the order of the values in each row of
// crops.
plat::FieldDefs harvestDefs()
{
    plat::FieldDefs defs;
    defs.add(QStringLiteral("PLODINA"), plat::FieldType::String, 20);
    defs.add(QStringLiteral("VYMERA"), plat::FieldType::Float);
    return defs;
}

// The report works on pointers to other members, so the declaration order matters: crops comes
// before source and source before report, and destruction in reverse order takes the report away
// first.
class DesignerPrint : public ::testing::Test
{
protected:
    // The template is written through a local QFile that closes when this method returns, so the
    // whole text is on disk before a test body opens the designer.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath(QStringLiteral("sklizen.pts")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kHarvestTemplate);
        report.SetDataSource(&source);
        report.ReportDirIgnore = false;
        report.SetReportDir(folder.path());
        report.SetReportName(QStringLiteral("sklizen.pts"));
        report.IniFileName = folder.filePath(QStringLiteral("RizaDAD.ini"));
        crops.open();
        // Resizing to zero drops what an earlier test printed. It also fails on a missing file, so
        // a print queue that has not been set up stops the test here instead of giving empty text
        // later.
        ASSERT_TRUE(QFile::resize(pdfPath(), 0));
        SelectPrinter(indexOfQueue(QStringLiteral("pdf")));
        RegisterDesignerFactory(&ReportDesignerFactory());
    }
    // Clears the factory registered in SetUp(), which would otherwise stay set for later tests in
    // the same process. GoogleTest calls this even when an assertion in SetUp() fails.
    void TearDown() override { RegisterDesignerFactory(nullptr); }
    static QString pdfPath() { return qEnvironmentVariable("POLNAR_CUPS_DIR") + QStringLiteral("/out.pdf"); }
    // The text of the PDF queue's last job, emptied for the next one.
    static QString printedText()
    {
        // Printing goes on in the queue after Print() returns, so the file may be read only once
        // the queue is idle; before that it could be empty or half written.
        waitUntilQueueIsIdle("pdf");
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdfPath(), QStringLiteral("-")});
        pdftotext.waitForFinished(60000);
        // The text is already in the process object's buffer, so the file can be emptied before
        // the output is read. The next call then sees only what was printed after this one.
        EXPECT_TRUE(QFile::resize(pdfPath(), 0));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    // Opens the designer on the report as its edit operation does and acts in it.
    TSestError edit(std::function<void(TFormSestE &)> action)
    {
        // The action has to be registered first, because EditPlaced() returns only when the
        // designer has closed. For the same reason each action must end by closing the designer,
        // directly or through the preview.
        whenModalShown<TFormSestE>(std::move(action));
        return EditPlaced(report, TWindowPlacement{});
    }
    // Changes the first element of the first band, which is the template's heading, in the open
    // design only. The file keeps the old heading until Save().
    static void retitle(TFormSestE &designer, const char *title)
    {
        designer.Design()->Bands[0].Elements[0]->Text = QString::fromUtf8(title);
        designer.RecordChange(6);
    }

    PageSetupGuard guard;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter usePrompter{prompter};
    TestDataSet crops{harvestDefs(),
                      {{QStringLiteral("pšenice"), 54.8},
                       {QStringLiteral("ječmen"), 8765.6},
                       {QStringLiteral("oves"), 7885123.0}}};
    plat::DataSource source{&crops};
    QTemporaryDir folder;
    TSestava report;
};

} // namespace

// One designer session goes through four steps: retitle, print, preview, then save and print
// again. The texts are gathered inside the action and compared after the designer has closed. The
// first printout must have the old heading, the preview and the second printout the new one.
TEST_F(DesignerPrint, PreviewShowsTheDesignPrintTheSavedFile)
{
    QString printedBeforeSaving, printedAfterSaving, previewedTitle;
    QStringList templateAfterPrinting, templateBeforePrinting;
    const TSestError result = edit([&](TFormSestE &designer) {
        retitle(designer, "Novy nadpis");
        // Printing works from the saved file while the design is open, so the report's template
        // lines are copied before and after to prove that the run leaves them as they were.
        templateBeforePrinting = report.Predloha.Lines();
        designer.Print();
        templateAfterPrinting = report.Predloha.Lines();
        printedBeforeSaving = printedText();
        // The installed resolver is shared by the whole process. After a run it must be this
        // report's own again, and the same is checked after the preview.
        EXPECT_EQ(IdentResolver::Installed(), report.Resolver.get());
        // The run went through every record; the data are back on the design's first.
        EXPECT_EQ(crops.recNo(), 1);
        EXPECT_FALSE(crops.eof());
        // The record buttons must agree with the position: on the first of three records button 0
        // is off, while button 2, which steps forward, is on.
        EXPECT_FALSE(designer.BtnFPNL1[0]->isEnabled());
        EXPECT_TRUE(designer.BtnFPNL1[2]->isEnabled());

        whenPreviewShown([&](TFormSestP &preview) {
            // Read while the preview is open: at that moment the report's template holds the
            // unsaved design, so its Z line already has the new heading.
            previewedTitle = report.Predloha.Lines().filter(QStringLiteral("Z,1")).join(u'|');
            preview.ActionEdit->trigger(); // "Oprava předlohy..." back to the designer
        });
        designer.Preview();
        EXPECT_TRUE(designer.isVisible());
        EXPECT_EQ(IdentResolver::Installed(), report.Resolver.get());

        ASSERT_TRUE(designer.Save());
        designer.Print();
        printedAfterSaving = printedText();
        designer.ActionClose->trigger();
    });
    EXPECT_EQ(result, seCancelled); // the designer never answers OK
    EXPECT_TRUE(printedBeforeSaving.contains(QStringLiteral("Puvodni nadpis")))
        << printedBeforeSaving.toStdString();
    EXPECT_TRUE(printedBeforeSaving.contains(QStringLiteral("pšenice")));
    EXPECT_FALSE(printedBeforeSaving.contains(QStringLiteral("Novy nadpis")));
    // A print run that left the file's lines in the report would show up here.
    EXPECT_EQ(templateAfterPrinting, templateBeforePrinting);
    EXPECT_TRUE(previewedTitle.contains(QStringLiteral("Novy nadpis"))) << previewedTitle.toStdString();
    EXPECT_TRUE(printedAfterSaving.contains(QStringLiteral("Novy nadpis")))
        << printedAfterSaving.toStdString();
    // Save() comes after the last change, so closing has nothing to ask about, and the two print
    // runs and the preview ask nothing either.
    EXPECT_TRUE(prompter.prompts().empty());
}

// Leaving the preview through ActionKonec, unlike ActionEdit, goes on to close the designer too,
// so this action never triggers ActionClose itself.
TEST_F(DesignerPrint, ClosingThePreviewClosesTheDesignerThroughItsQuestion)
{
    const TSestError result = edit([&](TFormSestE &designer) {
        retitle(designer, "Novy nadpis");
        // Locked before the preview so that the check after Preview() proves the lock outlasts it.
        designer.LockPrintAction();
        whenPreviewShown([](TFormSestP &preview) { preview.ActionKonec->trigger(); });
        // The answer is queued beforehand because the question comes up while Preview() is still
        // running.
        prompter.answer(1); // "Ne": not saved
        designer.Preview();
        EXPECT_FALSE(designer.ActionPrint->isEnabled());
    });
    EXPECT_EQ(result, seCancelled);
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, QStringLiteral("V předloze sestavy byly provedeny změny. Uložit?"));
    QFile file(folder.filePath(QStringLiteral("sklizen.pts")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // "Nov" is the start of the new heading and does not occur in the original template, so
    // finding it would mean that the refused change was saved.
    EXPECT_FALSE(file.readAll().contains("Nov"));
}

TEST_F(DesignerPrint, TheSheetsFunctionShowsTheSameSumAfterAPreviewAndAPrintRun)
{
    // The body sums the areas of the records.
    QFile file(folder.filePath(QStringLiteral("sklizen.pts")));
    // WriteOnly truncates, so this template replaces the one from SetUp(). The F line defines the
    // function Suma over #VYMERA, and the T line puts its value on the sheet.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("I,0,\"Sklizen\"\nI,1,6,40,1\nI,2,0,827,1169,50,50,50,50,1,0\nI,3,2,1,30,0\n"
               "F,0,Suma,\"Soucet\",0,\"0\",0,\"#VYMERA\",2,15,2,2\n"
               "T,6,Suma,0,0,300,30,DejaVu Sans,12,0,1,0,0,238,\"\",0,0,0\n");
    // Closing flushes the text to disk; the designer is opened while this object is still in scope
    // and would otherwise find buffered data missing.
    file.close();
    const auto shownSum = [](TFormSestE &designer) {
        QString text;
        designer.Design()->Bands[2].Elements[0]->GetDisplayText(text);
        return text;
    };
    QString before, afterPreview, afterPrint, printed;
    int functionsAfterPrint = 0;
    edit([&](TFormSestE &designer) {
        // Two steps lead from the first record to the third, and each record reached is added to
        // the sum: 54.8 + 8765.6 + 7885123.0 = 7893943.4.
        designer.BtnFPNL1[2]->click(); // ">"
        designer.BtnFPNL1[2]->click();
        before = shownSum(designer);
        // The first, second and third records taken in, one for each place of the sample.
        EXPECT_DOUBLE_EQ(report.Funkce.GetFunkce(0)->Value().Number, 54.8 + 8765.6 + 7885123.0);

        whenPreviewShown([](TFormSestP &preview) { preview.ActionEdit->trigger(); });
        designer.Preview();
        afterPreview = shownSum(designer);

        // A function added since the template was read outlives the run too.
        designer.AddFunction(std::make_unique<TRadekFunkce>(2));
        designer.Print();
        printed = printedText();
        afterPrint = shownSum(designer);
        functionsAfterPrint = report.Funkce.Count();
        // Adding the function counts as a change, so closing asks about saving; the answer must be
        // waiting before the close is triggered.
        prompter.answer(1); // "Ne": the added function is not saved
        designer.ActionClose->trigger();
    });
    // Without this check, three empty texts would pass the two comparisons below.
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(afterPreview.toStdString(), before.toStdString());
    EXPECT_EQ(afterPrint.toStdString(), before.toStdString());
    // One function comes from the template's F line and one was added by hand. The print run uses
    // the saved file, which has only the first, and must not bring the count back to 1.
    EXPECT_EQ(functionsAfterPrint, 2);
    EXPECT_FALSE(printed.trimmed().isEmpty());
}

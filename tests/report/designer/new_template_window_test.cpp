// The designer with the new-template wizard: a report with an empty template opens
// the wizard before the window, and a generated design is the window's design, its
// only step, what the preview shows and what is saved.

#include "platform/data/DataSource.h"
#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TDlgNovaSestava.h"
#include "report/designer/TFormLogo.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/TPapir.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/TDesignModel.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/run/DesignerFactory.h"
#include "report/engine/ui/run/ReportEntryPoints.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/report/designer/DesignerWindowTest.h"
#include "tests/report/designer/model/NewTemplateTestSupport.h"
#include "tests/report/engine/generate/GenerateTestSupport.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/report/engine/ui/WhenPreviewShown.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// Every field is a string, even the numeric-looking ones. They are added in the order of
// kNewTemplateFields, which lets the fixture match fields and table entries by index.
plat::FieldDefs wizardFieldDefs()
{
    plat::FieldDefs defs;
    for (const TFixtureField &f : kNewTemplateFields)
        defs.add(QString::fromUtf8(f.name), plat::FieldType::String, 60);
    return defs;
}

QList<QVariantList> wizardRows()
{
    QList<QVariantList> rows;
    // The values stand in field order, so r = 3 gives "2023", "3", "Žadatel 3", "3,5" and "pozn.
    // 3"; the preview check below looks for some of these.
    for (int r = 1; r <= 3; ++r)
        rows.append({QString::number(2020 + r), QString::number(r), QStringLiteral("Žadatel %1").arg(r),
                     QStringLiteral("%1,5").arg(r), QStringLiteral("pozn. %1").arg(r)});
    return rows;
}

// Moves the items of `names` into the chosen list one by one, in that order.
void choose(TDlgNovaSestava &wizard, const QStringList &names)
{
    for (const QString &name : names) {
        const QList<QListWidgetItem *> found = wizard.SrcList->findItems(name, Qt::MatchExactly);
        // A failed ASSERT leaves only this helper; the calling test goes on with the fields chosen
        // so far.
        ASSERT_EQ(found.size(), 1);
        // Each move selects the next available item by itself, so without clearing, that item
        // would travel along with the named one.
        wizard.SrcList->clearSelection();
        found[0]->setSelected(true);
        wizard.IncludeBtn->click();
    }
}

QString layoutName(bool columns)
{
    return columns ? QStringLiteral("columns") : QStringLiteral("rows");
}

// Sets up a report over three rows of test data whose template is an empty file in a temporary
// folder. The designer factory is registered for the life of the fixture, so both the Edit entry
// point and a directly attached window can be tested.
class NewTemplateWindow : public ::testing::Test
{
protected:
    NewTemplateWindow()
    {
        PageSetup() = TPageSetup{};
        DesignerSettings() = TDesignerSettings{};
        QFile empty(folder.filePath(QStringLiteral("nova.pts")));
        // Opening for writing creates the empty file. EXPECT is used because ASSERT returns from
        // the function, which a constructor does not allow.
        EXPECT_TRUE(empty.open(QIODevice::WriteOnly));
        data.open();
        // The index serves both the data set and the table, so this holds only while
        // wizardFieldDefs() adds the fields in table order.
        for (int i = 0; i < data.fieldCount(); ++i) {
            data.field(i).setDisplayWidth(kNewTemplateFields[i].displayWidth);
            data.field(i).setAlignment(kNewTemplateFields[i].alignment);
            data.field(i).setDisplayLabel(QString::fromUtf8(kNewTemplateFields[i].label));
        }
        report.SetDataSource(&source);
        report.ReportDirIgnore = false;
        report.SetReportDir(folder.path());
        report.SetReportName(QStringLiteral("nova.pts"));
        // Keeps the settings file inside the temporary folder; it does not exist until a test
        // writes it.
        report.IniFileName = folder.filePath(QStringLiteral("RizaDAD.ini"));
        RegisterDesignerFactory(&ReportDesignerFactory());
    }
    // The registration is not tied to the fixture's life, so it is taken back here and does not
    // carry over to later tests.
    ~NewTemplateWindow() override { RegisterDesignerFactory(nullptr); }
    // The report as the edit operation gives it to the designer.
    void loadReport()
    {
        ASSERT_TRUE(report.Prepare());
        report.LoadFieldLists();
        ASSERT_EQ(report.LoadTemplate(false), seDone);
        // An empty template is what brings up the wizard, so this guards the starting point of the
        // test that uses it.
        ASSERT_TRUE(report.Predloha.IsEmpty());
    }

    PageSetupGuard keepPage;
    QTemporaryDir folder;
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scoped{prompter};
    TestDataSet data{wizardFieldDefs(), wizardRows()};
    // The source points to `data` and the report to `source`; this order of declaration destroys
    // the report first and the data last.
    plat::DataSource source{&data};
    TSestava report;
};

} // namespace

TEST_F(NewTemplateWindow, AnEmptyTemplateOpensTheWizardBeforeTheWindow)
{
    // Storno: no window, the edit is cancelled.
    bool windowShown = true;
    // These start out different from the expected values, so a wizard that never appears fails the
    // test instead of passing unnoticed.
    QStringList offered;
    bool labelsOn = false;
    bool noticeShown = true;
    // The action is registered before Edit, because Edit does not return until the wizard has been
    // dealt with.
    whenModalShown<TDlgNovaSestava>([&](TDlgNovaSestava &wizard) {
        windowShown = wizard.parentWidget()->isVisible();
        // Read while the wizard is up: no notice may be showing at the same time.
        noticeShown = FormLogo() != nullptr;
        for (int i = 0; i < wizard.SrcList->count(); ++i)
            offered << wizard.SrcList->item(i)->text();
        labelsOn = wizard.CBPopisyPolozek->isChecked() && !wizard.CBSledovatPodle->isChecked();
        wizard.HelpBtn->click();
    });
    EXPECT_EQ(Edit(report), seCancelled);
    EXPECT_FALSE(windowShown);
    EXPECT_FALSE(noticeShown);
    EXPECT_EQ(offered, (QStringList{"ROK", "CISLO", "ZADATEL", "PLOCHA", "POZNAMKA"}));
    EXPECT_TRUE(labelsOn);

    // "&Ručně": the window over an empty sheet. The setting of referring by name is
    // the wizard's start.
    DesignerSettings().SledPodle = true;
    QFile ini(report.IniFileName);
    // The setting is put in the file as well as in memory, so it holds even if Edit loads the
    // settings again. Closing the file writes it out before that.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[EditorSestav]\r\nSledPodle=1\r\n");
    ini.close();
    bool byName = false;
    whenModalShown<TDlgNovaSestava>([&](TDlgNovaSestava &wizard) {
        byName = wizard.CBSledovatPodle->isChecked();
        // Registered from inside the wizard's action, before Escape closes the wizard, since the
        // window comes up only afterwards, within the same Edit call.
        whenModalShown<TFormSestE>([](TFormSestE &window) {
            EXPECT_EQ(window.Papir()->ElementCount(), 0);
            EXPECT_EQ(window.Varianty().Count(), 1);
            // An unmodified window closes without asking to save, which is why no prompts are
            // expected at the end.
            EXPECT_FALSE(window.Zmeneno());
            window.ActionClose->trigger();
        });
        QTest::keyClick(wizard.SrcList, Qt::Key_Escape);
    });
    EXPECT_EQ(Edit(report), seCancelled);
    EXPECT_TRUE(byName);
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(NewTemplateWindow, ADesignAfterThePaperIsTheOnlyStepWhatThePreviewShowsAndWhatIsSaved)
{
    for (const bool columns : {true, false}) {
        SCOPED_TRACE(columns);
        // The previous pass turned the paper to landscape, so each layout starts from the default
        // page again.
        PageSetup() = TPageSetup{};
        loadReport();
        QStringList paperTabs;
        QSize printArea;
        whenModalShown<TDlgNovaSestava>([&](TDlgNovaSestava &wizard) {
            // The paper settings open from the click on BitBtn1 below and hold it until they
            // close, so their action has to be registered first.
            whenModalShown<TSestDlg>([&](TSestDlg &settings) {
                for (int i = 0; i < settings.PageControlSe->count(); ++i)
                    if (settings.PageControlSe->isTabVisible(i))
                        paperTabs << settings.PageControlSe->tabText(i);
                settings.RGOrientaceButtons->button(1)->click(); // landscape
                settings.done(QDialog::Accepted);
            });
            wizard.BitBtn1->click();
            // Read after the paper settings close, so it is already the landscape area: 1169 less
            // two margins of 50 is 1069, and 826 less two of 70 is 686.
            printArea = QSize(GetPrintWidth(), GetPrintHeight());
            // The order differs from the field order and leaves out CISLO, so the choice is a real
            // selection and not just the whole list.
            choose(wizard, {"ZADATEL", "ROK", "PLOCHA", "POZNAMKA"});
            (columns ? wizard.SBSloupec : wizard.SBRadek)->click();
            saveScreenshot(wizard, QStringLiteral("new-template-wizard-filled-") + layoutName(columns));
            wizard.OKBtn->click();
        });
        TFormSestE window;
        // The wizard runs inside this call, so the values it collected can be checked only after
        // it.
        ASSERT_TRUE(window.AttachReport(report, true, false));
        EXPECT_EQ(paperTabs, QStringList{"Papír"});
        EXPECT_EQ(printArea, QSize(1069, 686));

        // The generated design is the only step, and undo cannot take it away.
        const QStringList design = writtenDesign(window);
        EXPECT_EQ(window.Varianty().Count(), 1);
        EXPECT_EQ(window.Varianty().GetCurrent().Lines(), design);
        EXPECT_FALSE(window.ActionUndo->isEnabled());
        // The design differs from the empty file, so it counts as unsaved even though there is no
        // step to undo.
        EXPECT_TRUE(window.Zmeneno());
        EXPECT_TRUE(design.contains(QStringLiteral("I,2,1,826,1169,50,50,70,70,1,0")))
            << design.join(u'\n').toStdString();
        // The title is as wide as the landscape print area, 1069, which shows that the design was
        // made for the paper chosen in the wizard.
        const QString title = QStringLiteral("Z,1,0,0,40,1069,40,Arial,24,0,1,2,0,1,\"Nadpis sestavy\"");
        EXPECT_EQ(design.filter(title).size(), 1);
        // Landscape: the four fields fit one row, with no closing line.
        EXPECT_EQ(window.Papir()->ElementCount(), columns ? 14 : 15);

        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QString layout = layoutName(columns);
        saveScreenshot(window, QStringLiteral("new-template-designer-") + layout);
        QStringList previewed;
        // Registered before Preview() is called. The output is read while the preview is up, and
        // ActionEditExecute then goes back to the designer.
        whenPreviewShown([&](TFormSestP &preview) {
            preview.resize(1320, 760); // the whole landscape width
            saveScreenshot(preview, QStringLiteral("new-template-preview-") + layout);
            previewed = placed(Output(report));
            preview.ActionEditExecute();
        });
        window.Preview();
        // Covers the headings and both ends of the data: "Žadatel 1" comes from the first row,
        // "2023" and "pozn. 3" from the third, and each may be placed only once.
        for (const char *text :
             {"Nadpis sestavy", "Datum:", "Stránka číslo:", "Žadatel 1", "2023", "pozn. 3"})
            EXPECT_EQ(previewed.filter(QString::fromUtf8(text)).size(), 1) << text;

        ASSERT_TRUE(window.Save());
        QFile saved(folder.filePath(QStringLiteral("nova.pts")));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // Comparing raw bytes checks the encoding of the saved file as well as its text.
        EXPECT_TRUE(bytes.contains(QByteArray::fromHex("5374 72E1 6E6B 6120 E8ED 736C 6F3A")))
            << bytes.constData();
        window.hide();
        // The next run starts from an empty template again.
        QFile::resize(saved.fileName(), 0);
    }
}

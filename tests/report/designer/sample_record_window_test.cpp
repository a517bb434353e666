// The sample record of the designer over real data: after a preview and back, and
// after a new template, the record buttons, the row counter and the values shown
// are those of the record the buttons took the data to.

#include "platform/data/DataSource.h"
#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TDlgNovaSestava.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/TOddil.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/TFormSestP.h"
#include "tests/platform/data/TestDataSet.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/ui/WhenPreviewShown.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// In the body: the name, twice the id through a function, and the row number.
const char *const kSampleTemplate = "I,2,0,826,1169,50,50,70,70,1,0\n"
                                    "I,3,0,1,20,0\nI,3,1,1,16,0\nI,3,2,1,60,0\nI,3,3,1,16,0\nI,3,4,1,16,0\n"
                                    "F,0,Dvakrat,\"Dvojnásobek\",0,\"0\",0,\"#ID*2\",0,15,0,2\n"
                                    "T,2,NAZEV,0,0,200,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n"
                                    "T,6,Dvakrat,300,0,100,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n"
                                    "T,5,2,400,0,100,20,Arial,10,0,1,0,0,238,\"\",0,0,0\n";

plat::FieldDefs sampleFields()
{
    // The order matters: each row lists its values in the order in which the fields are added
    // here.
    plat::FieldDefs defs;
    defs.add(QStringLiteral("NAZEV"), plat::FieldType::String, 40);
    defs.add(QStringLiteral("ID"), plat::FieldType::Integer);
    return defs;
}

// Three records are enough for a first, a middle and a last one, each with its own set of enabled
// buttons.
QList<QVariantList> sampleRows()
{
    QList<QVariantList> rows;
    for (int id = 1; id <= 3; ++id)
        rows.append({QStringLiteral("Řádek %1").arg(id), id});
    return rows;
}

// The values are the positions of the buttons in BtnFPNL1.
enum Button { kFirst, kPrior, kNext, kLast };

class SampleRecordWindow : public ::testing::Test
{
protected:
    SampleRecordWindow()
    {
        // The settings are global, so they go back to their defaults before each test. The data is
        // opened before the report gets its source, and the field lists are loaded last.
        DesignerSettings() = TDesignerSettings{};
        data.open();
        report.SetDataSource(&source);
        report.IniFileName = folder.filePath(QStringLiteral("RizaDAD.ini"));
        report.IsStored = true;
        report.LoadFieldLists();
    }
    void attach(TFormSestE &window)
    {
        // Starts from the same template text each time, so a case does not see the design left by
        // the one before it.
        TPredloha text;
        text.SetText(QString::fromUtf8(kSampleTemplate));
        report.SetPredloha(text);
        ASSERT_TRUE(window.AttachReport(report, true, false));
    }
    // The text that the first element of `kind` in the body shows.
    static QString shown(const TFormSestE &window, int kind)
    {
        const TOddil *body = window.FixedBand(TOddil::kBody);
        for (int i = 0; i < body->ElementCount(); ++i)
            if (TSiReportElement &element = *body->GetElement(i)->Element(); element.Kind == kind) {
                // The text comes from the element itself, so it is the value shown for the current
                // record.
                QString text;
                element.GetDisplayText(text);
                return text;
            }
        // A kind that is not in the body gives a text that no record produces, so a lost element
        // fails the comparison.
        return QStringLiteral("none");
    }
    static QString buttonsEnabled(const TFormSestE &window)
    {
        // One digit per button in the order of Button: 0011 means first and prior off, next and
        // last on, as on the first record.
        QString states;
        for (const QToolButton *button : window.BtnFPNL1)
            states += button->isEnabled() ? u'1' : u'0';
        return states;
    }
    // The design's controls made anew, as undo makes them.
    static void rebuildTheDesign(TFormSestE &window)
    {
        // The move is recorded because undo needs a step to take back; the design ends as it
        // began.
        window.FixedBand(TOddil::kBody)->GetElement(0)->MoveBy(8, 0);
        window.RecordChange(kStepMove);
        window.Undo();
    }
    static void previewAndBack(TFormSestE &window)
    {
        // Registered before Preview is called, so that it is in place when the preview appears and
        // can lead straight back to the designer.
        whenPreviewShown([](TFormSestP &preview) { preview.ActionEditExecute(); });
        window.Preview();
    }
    // "Nová předloha" with the name alone, and a row counter put on its body.
    void newTemplate(TFormSestE &window)
    {
        // The answer and the wizard's handler are both set up before the action that needs them.
        prompter.answer(0);
        whenModalShown<TDlgNovaSestava>([](TDlgNovaSestava &wizard) {
            // Takes the first field alone, so the new design has no function element to compare.
            wizard.SrcList->item(0)->setSelected(true);
            wizard.IncludeBtn->click();
            wizard.OKBtn->click();
        });
        window.ActionNewExecute();
        window.ActionCommandExecute(window.ActionRadek);
        window.InsertElement(TOddil::kBody, 400, 0);
    }

    PageSetupGuard keepPage;
    QTemporaryDir folder;
    // Members are destroyed in reverse order. The prompter therefore comes before the scope that
    // refers to it, and the data before the source that points to it.
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter scoped{prompter};
    TestDataSet data{sampleFields(), sampleRows()};
    plat::DataSource source{&data};
    TSestava report;
};

TEST_F(SampleRecordWindow, ButtonsCounterAndValuesStayOnTheRecordAfterAPreviewAndANewTemplate)
{
    struct Case {
        const char *what;
        std::vector<Button> presses;
        bool newTemplate;
        const char *name, *twice, *buttons;
    };
    // The last case walks the records 1, 2, 3, 1, 2 and so ends on the second one with the counter
    // at 5. With last and prior it is the second record at 3. Counter and record number differ
    // there, so one cannot stand in for the other.
    const Case cases[] = {
        {"preview on the first record", {}, false, "Řádek 1", "2", "0011"},
        {"preview on the second record", {kNext}, false, "Řádek 2", "4", "1111"},
        {"preview on the last record", {kLast}, false, "Řádek 3", "6", "1100"},
        {"preview back from the last record", {kLast, kPrior}, false, "Řádek 2", "4", "1111"},
        {"new template on the first record", {}, true, "Řádek 1", "none", "0011"},
        {"new template on the second record", {kNext, kNext, kFirst, kNext}, true, "Řádek 2", "none", "1111"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TFormSestE window;
        attach(window);
        for (Button press : c.presses)
            window.BtnFPNL1[size_t(press)]->click();
        // At the first record the counter shows the first row; each step counts one more.
        const QString counter = QString::number(1 + c.presses.size());
        // Checks the start before the preview, so a later failure points to the way back and not
        // to the buttons.
        ASSERT_EQ(shown(window, TSiReportElement::kFieldValue), QString::fromUtf8(c.name));

        previewAndBack(window);
        if (c.newTemplate)
            newTemplate(window);
        else
            EXPECT_EQ(shown(window, TSiReportElement::kFunctionValue), QString::fromLatin1(c.twice));
        EXPECT_EQ(buttonsEnabled(window), QString::fromLatin1(c.buttons));
        EXPECT_EQ(shown(window, TSiReportElement::kFieldValue), QString::fromUtf8(c.name));
        EXPECT_EQ(shown(window, TSiReportElement::kSystemValue), counter);

        // The values are checked a second time because the new controls have to take up the
        // current record and counter again, not start from the first.
        rebuildTheDesign(window);
        if (!c.newTemplate) {
            EXPECT_EQ(shown(window, TSiReportElement::kFunctionValue), QString::fromLatin1(c.twice));
        }
        EXPECT_EQ(buttonsEnabled(window), QString::fromLatin1(c.buttons));
        EXPECT_EQ(shown(window, TSiReportElement::kFieldValue), QString::fromUtf8(c.name));
        EXPECT_EQ(shown(window, TSiReportElement::kSystemValue), counter);
    }
}

} // namespace

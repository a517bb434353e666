/*
 * Drives the report designer window from the outside, through its widgets, actions and
 * notifications, and checks what then stands in the controls, the design model, the undo history
 * and the template text given to the report for saving. A typical test builds a TFormSestE,
 * attaches the fixture's report, changes an element or band and reads the result back. Calls that
 * open a box or a modal dialog block, so the answer is queued on the prompter, or a callback
 * through whenModalShown, before the call. The installed resolver, CurrentZoom(), PageSetup() and
 * DesignerSettings() are reached through global functions rather than the window, so tests set or
 * compare them explicitly.
 */
#include "report/designer/TDlgNovaSestava.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/TOddil.h"
#include "report/designer/TPapir.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/TSestKonfigDlg.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/TDesignModel.h"
#include "report/engine/expr/IdentResolver.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/run/DesignerFactory.h"
#include "tests/report/designer/DesignerWindowTest.h"
#include "tests/report/designer/WindowFitsScreen.h"
#include "tests/report/engine/template/TestReport.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/report/engine/ui/WhenPreviewShown.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

TEST_F(DesignerWindow, AttachingShowsTheDesignAtOneHundredPercentUnderItsCaption)
{
    // The ini value is in place before the window exists. The checks below still expect combo
    // index 6 and a factor of 1.0, so this stored 3 must not decide the zoom at opening.
    QFile settings(report.IniFileName);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[EditorSestav]\r\nImplMeritko=3\r\n");
    settings.close();

    TFormSestE window;
    attach(window);
    EXPECT_EQ(window.windowTitle(),
              QStringLiteral("Oprava předlohy tiskové sestavy - Seznam žadatelů (/sestavy/seznam.pts)"));
    EXPECT_EQ(window.CBMeritka1->currentIndex(), 6);
    EXPECT_EQ(window.Zoom(), 1.0f);
    EXPECT_EQ(CurrentZoom(), 1.0f);
    // The resolver is installed globally, not per window, so attaching has to put this report's
    // own resolver in place for expressions to read its data.
    EXPECT_EQ(IdentResolver::Installed(), report.Resolver.get());
    // Five fixed bands and the group's two, each holding a control of the design's element.
    ASSERT_EQ(window.Papir()->BandCount(), 7);
    ASSERT_EQ(window.Papir()->ElementCount(), 3);
    // The pointers are compared, not the values: the control works on the design's own element, so
    // a change made through either is seen by the other without copying.
    EXPECT_EQ(window.FixedBand(TOddil::kBody)->GetElement(0)->Element(),
              window.Design()->Bands[TOddil::kBody].Elements[0].get());
    EXPECT_FALSE(window.PageControlPrv->isTabVisible(4)); // no details
    EXPECT_FALSE(window.ActionUndo->isEnabled());
    EXPECT_FALSE(window.EditX->isEnabled());
    // Attaching alone must not count as a change, or closing an untouched window would ask about
    // saving.
    EXPECT_FALSE(window.Zmeneno());
}

TEST_F(DesignerWindow, UndoAndRedoRebuildTheControlsOverTheStepsText)
{
    TFormSestE window;
    attach(window);
    // The body element starts at x 10, so a move by 40 puts it at 50. Undo has to bring back 10
    // and redo 50.
    moveBodyElement(window, 40);
    EXPECT_TRUE(window.Zmeneno());
    EXPECT_EQ(window.ActionUndo->toolTip(), QStringLiteral("Zrušit posun prvku"));

    // The menu items and the toolbar actions are separate objects showing the same history, so
    // both are checked on each side of the undo.
    EXPECT_TRUE(window.MenuZrusitZmeny->isEnabled());
    EXPECT_FALSE(window.MenuZnovuZmeny->isEnabled());
    window.Undo();
    EXPECT_EQ(bodyX(window), 10);
    EXPECT_FALSE(window.ActionUndo->isEnabled());
    EXPECT_TRUE(window.ActionRedo->isEnabled());
    EXPECT_FALSE(window.MenuZrusitZmeny->isEnabled());
    EXPECT_TRUE(window.MenuZnovuZmeny->isEnabled());
    EXPECT_EQ(window.ActionRedo->toolTip(), QStringLiteral("Znovu posun prvku"));
    // The controls are new ones over the re-read elements.
    TSesPrvek *control = window.FixedBand(TOddil::kBody)->GetElement(0);
    // The control is looked up only after the undo, because a pointer taken earlier would refer to
    // a control that the rebuild replaced.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Element(), window.Design()->Bands[TOddil::kBody].Elements[0].get());
    EXPECT_EQ(window.Papir()->ElementCount(), 3);
    EXPECT_EQ(window.Papir()->BandCount(), 7);

    window.Redo();
    EXPECT_EQ(bodyX(window), 50);
    EXPECT_EQ(window.FixedBand(TOddil::kBody)->GetElement(0)->GetElementX(), 50);
}

TEST_F(DesignerWindow, ABandHeightDragIsAStepOfTheDesign)
{
    TFormSestE window;
    attach(window);
    TOddil *head = window.FixedBand(TOddil::kReportStart);
    // The band control takes its new height first and the notification follows with the band
    // number and the same 64. It is the notification that brings the height into the model and
    // records the step.
    head->BandHeight = 64;
    window.NotifyDesign(DesignNote::BandHeight, TOddil::kReportStart, 64, nullptr);
    EXPECT_EQ(window.Design()->Bands[0].Height, 64);
    EXPECT_EQ(window.ActionUndo->toolTip(), QStringLiteral("Zrušit změna výšky oddílu"));
    window.Undo();
    // The band is fetched again instead of read through head, so the check does not depend on the
    // old control outliving the undo. 40 is the height from before the drag.
    EXPECT_EQ(window.FixedBand(TOddil::kReportStart)->BandHeight, 40);
}

TEST_F(DesignerWindow, SavingWritesTheDesignAndTrimsTheHistoryUnlessKept)
{
    for (bool keepSteps : {false, true}) {
        // The first pass saves x 18 into the report's template. Without this reset the second pass
        // would move from 18 to 26 and the expected record below would not be found.
        report.Apply(kDesignerTemplate);
        TFormSestE window;
        attach(window);
        DesignerSettings().UndoSave = keepSteps;
        report.saves = 0;
        moveBodyElement(window, 8);
        // The return value carries the outcome of the save: 0 when the report took the text,
        // kSaveFailed when it did not.
        EXPECT_EQ(window.NotifyDesign(TFormSestE::kSaveThroughOwner, 0, 0, nullptr), 0);
        EXPECT_EQ(report.saves, 1);
        EXPECT_TRUE(report.savedText.contains(
            QStringLiteral("T,2,Plodina,18,0,300,20,Arial,10,0,1,0,0,238,\"\",0,0,0")));
        // The report's template in memory must equal the text that was saved, so that a later load
        // or preview starts from the same lines.
        EXPECT_EQ(report.Predloha.Lines(), report.savedText);
        EXPECT_FALSE(window.Zmeneno());
        // With UndoSave off, saving drops the recorded step, and the tooltip falls back to the
        // general wording. With it on, the move can still be undone after the save.
        EXPECT_EQ(window.ActionUndo->isEnabled(), keepSteps);
        EXPECT_EQ(window.ActionUndo->toolTip(),
                  keepSteps ? QStringLiteral("Zrušit posun prvku") : QStringLiteral("Zrušit změny"));
    }
}

TEST_F(DesignerWindow, AFailedSaveKeepsFlagHistoryAndSays)
{
    TFormSestE window;
    attach(window);
    moveBodyElement(window, 8);
    report.saveResult = seNotSaved;
    // The failure box opens inside the call below, so its answer has to be waiting before the
    // request is made.
    prompter.answer(0);
    EXPECT_EQ(window.NotifyDesign(TFormSestE::kSaveThroughOwner, 0, 0, nullptr), TFormSestE::kSaveFailed);
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].caption, QStringLiteral("Chyba"));
    EXPECT_EQ(prompter.prompts()[0].text, QStringLiteral("Předlohou se nepodařilo uložit."));
    // After a failed save the design still differs from what is stored. The flag must stay set so
    // that closing asks, and the history must stay so that the move can be undone.
    EXPECT_TRUE(window.Zmeneno());
    EXPECT_TRUE(window.ActionUndo->isEnabled());
}

TEST_F(DesignerWindow, SaveAsWritesTheDesignFirstAndRenamesTheCaption)
{
    TFormSestE window;
    attach(window);
    moveBodyElement(window, 8);
    // A change that records no step still reaches the saved file.
    window.Design()->Bands[TOddil::kBody].Elements[0]->Y = 4;
    report.savedAsPath = QStringLiteral("/sestavy/kopie.pts");
    // The expected record holds both x 18 (10 + 8, a recorded move) and y 4 (set directly on the
    // model). Saving the text of the last recorded step would lose the 4, so the design has to be
    // written out anew.
    EXPECT_TRUE(window.SBUlozJakoClick());
    EXPECT_TRUE(
        report.savedText.contains(QStringLiteral("T,2,Plodina,18,4,300,20,Arial,10,0,1,0,0,238,\"\",0,0,0")));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("(/sestavy/kopie.pts)")));

    // A false result is all the window gets from either cause, so both end in the same message.
    report.saveResult = seNotSaved; // also a cancelled file dialog
    prompter.answer(0);
    EXPECT_FALSE(window.SBUlozJakoClick());
    EXPECT_EQ(prompter.prompts().back().text, QStringLiteral("Předlohou se nepodařilo uložit."));
}

TEST_F(DesignerWindow, TheCloseQueryAsksOnlyWithChangesAndEveryAnswerDoesWhatItSays)
{
    // Each row gives the answers in the order the boxes appear, the result of the report's save,
    // whether the window closes, and how many saves are attempted. In the last row the attempt
    // counts as 1 although it fails, and the second 0 only dismisses the failure message.
    const struct {
        std::vector<int> answers;
        TSestError saveResult;
        bool closed;
        int saves;
    } cases[] = {{{0}, seDone, true, 1},          // Ano
                 {{1}, seDone, true, 0},          // Ne
                 {{2}, seDone, false, 0},         // Storno
                 {{0, 0}, seNotSaved, false, 1}}; // Ano, then the failure message
    for (const auto &c : cases) {
        report.Apply(kDesignerTemplate);
        TFormSestE window;
        attach(window);
        window.show();
        moveBodyElement(window, 8);
        report.saves = 0;
        report.saveResult = c.saveResult;
        // The prompter keeps its prompts across the loop, so this case's boxes are found relative
        // to the count so far: the query at asked, and a failure message at asked + 1.
        const size_t asked = prompter.prompts().size();
        for (int answer : c.answers)
            prompter.answer(answer);
        // The query runs inside reject(), so visibility afterwards tells whether the close went
        // through.
        window.reject();
        EXPECT_EQ(window.isVisible(), !c.closed) << c.answers[0];
        EXPECT_EQ(report.saves, c.saves) << c.answers[0];
        ASSERT_EQ(prompter.prompts().size(), asked + c.answers.size());
        const auto &query = prompter.prompts()[asked];
        EXPECT_EQ(query.caption, QStringLiteral("Potvrzení"));
        EXPECT_EQ(query.text, QStringLiteral("V předloze sestavy byly provedeny změny. Uložit?"));
        EXPECT_EQ(query.buttons,
                  QStringList({QStringLiteral("Ano"), QStringLiteral("Ne"), QStringLiteral("Storno")}));
        if (c.answers.size() == 2) {
            EXPECT_EQ(prompter.prompts()[asked + 1].text, QStringLiteral("Předlohou se nepodařilo uložit."));
        }
        // Rejected is also the value a dialog's result starts with, so this holds both for a
        // closed window and for one that stayed open.
        EXPECT_EQ(window.result(), QDialog::Rejected);
        // A window that stayed open still holds its change and is closed here before the next
        // case. The answer is Ne because in the last case saving would fail again and keep it
        // open.
        if (window.isVisible()) {
            prompter.answer(1);
            window.reject();
        }
    }

    // Unchanged: no question. A change that records no step: asked.
    TFormSestE window;
    attach(window);
    window.show();
    window.reject();
    EXPECT_FALSE(window.isVisible());
    window.show();
    // The model is changed behind the history's back. The query must still appear, so it cannot
    // rely on recorded steps alone; Storno then leaves the window open.
    window.Design()->Bands[TOddil::kBody].Elements[0]->Y = 4;
    prompter.answer(2);
    window.reject();
    EXPECT_TRUE(window.isVisible());
}

TEST_F(DesignerWindow, EscClosesFromAnEditAndFromTheSheet)
{
    for (bool fromSheet : {false, true}) {
        TFormSestE window;
        attach(window);
        // ShowModal blocks until the window closes, so the key press is arranged beforehand and
        // delivered once the window is up.
        whenModalShown<TFormSestE>([fromSheet](TFormSestE &shown) {
            QWidget *target = fromSheet ? static_cast<QWidget *>(shown.Papir()) : shown.EditX;
            // With no element selected the edit is disabled, and a disabled widget cannot take the
            // focus. It is enabled here so that Esc really starts from an edit.
            shown.EditX->setEnabled(true);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        });
        EXPECT_EQ(window.ShowModal(), QDialog::Rejected);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(DesignerWindow, UndoKeysWorkOnlyWithTheSheetFocused)
{
    // Two key families do the same work: Ctrl+Z with Ctrl+Shift+Z, and Alt+Backspace with
    // Alt+Shift+Backspace. Each runs on a fresh window, so x starts from 10 again.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers undo, redo;
    } cases[] = {{Qt::Key_Z, Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier},
                 {Qt::Key_Backspace, Qt::AltModifier, Qt::AltModifier | Qt::ShiftModifier}};
    for (const auto &c : cases) {
        TFormSestE window;
        attach(window);
        window.show();
        window.activateWindow();
        // Keyboard focus is only dependable in an active window, and the whole test turns on which
        // widget has it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        moveBodyElement(window, 40);

        // The zoom combo leaves these keys to the window.
        window.CBMeritka1->setFocus();
        // The same key that undoes from the sheet must do nothing here, so x stays at 50 instead
        // of going back to 10.
        QTest::keyClick(window.CBMeritka1, c.key, c.undo);
        EXPECT_EQ(bodyX(window), 50) << c.key;

        window.Papir()->setFocus();
        QTest::keyClick(window.Papir(), c.key, c.undo);
        EXPECT_EQ(bodyX(window), 10) << c.key;
        QTest::keyClick(window.Papir(), c.key, c.redo);
        EXPECT_EQ(bodyX(window), 50) << c.key;
        prompter.answer(1);
    }
}

TEST_F(DesignerWindow, ANewTemplateAsksOnlyOverElementsWithNoAsDefault)
{
    TFormSestE window;
    attach(window);
    // Answer 1 is Ne. The three elements must survive it, and no wizard is expected on this path.
    prompter.answer(1);
    window.ActionNewExecute();
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text,
              QStringLiteral("Zrušit všechny prvky a začít s návrhem nové předlohy?"));
    EXPECT_EQ(prompter.prompts()[0].caption, QStringLiteral("Potvrzení"));
    EXPECT_EQ(prompter.prompts()[0].defaultButton, 1);
    EXPECT_EQ(window.Papir()->ElementCount(), 3);

    // Two things follow one another in the next call: the question takes the queued Ano, then the
    // wizard opens and the callback picks its manual button.
    prompter.answer(0);
    whenModalShown<TDlgNovaSestava>([](TDlgNovaSestava &wizard) { wizard.RucneBtn->click(); });
    window.ActionNewExecute();
    EXPECT_EQ(window.Papir()->ElementCount(), 0);
    // Only the five fixed bands remain of the earlier seven, as the group's two go with the group.
    // The functions and the undo history are emptied too, so the old design cannot be brought back
    // by undo.
    EXPECT_EQ(window.Papir()->BandCount(), 5);
    EXPECT_EQ(window.Design()->ElementCount(), 0);
    EXPECT_TRUE(window.Design()->Skupiny.empty());
    EXPECT_EQ(report.Funkce.Count(), 0);
    EXPECT_FALSE(window.ActionUndo->isEnabled());

    whenModalShown<TDlgNovaSestava>([](TDlgNovaSestava &wizard) { wizard.RucneBtn->click(); });
    window.ActionNewExecute(); // nothing on the sheet: no question
    // The total is still two, one for the refusal and one for the acceptance. The third call found
    // an empty sheet and went straight to the wizard.
    EXPECT_EQ(prompter.prompts().size(), 2u);
}

TEST_F(DesignerWindow, PreviewShowsTheDesignAtTheWindowsZoomAndGivesBackTheResolver)
{
    TFormSestE window;
    attach(window);
    window.SetZoom(9); // 200 %
    moveBodyElement(window, 8);
    int previewZoom = -1;
    whenModalShown<TFormSestP>([&previewZoom](TFormSestP &preview) {
        // The factor is a floating-point number, so it is rounded to whole percent before being
        // compared.
        previewZoom = int(std::lround(preview.ZoomFactor * 100));
        preview.ActionEditExecute();
    });
    // The global zoom is set apart from the window's 200 % on purpose. A preview that took its
    // zoom from the global value would report 100 here.
    CurrentZoom() = 1.0f;
    window.Preview();
    EXPECT_EQ(previewZoom, 200);
    // The unsaved move (10 + 8 = 18) has to reach the report's template before the preview, since
    // the preview must show the design as it stands.
    EXPECT_TRUE(report.Predloha.Lines().contains(
        QStringLiteral("T,2,Plodina,18,0,300,20,Arial,10,0,1,0,0,238,\"\",0,0,0")));
    EXPECT_EQ(IdentResolver::Installed(), report.Resolver.get());
    EXPECT_EQ(CurrentZoom(), 2.0f);
    EXPECT_TRUE(window.ActionPreview->isEnabled());
    EXPECT_TRUE(window.ActionPrint->isEnabled());

    // Preview ends by enabling its actions again, as checked above. Once printing is locked, that
    // step must leave the print action disabled.
    window.LockPrintAction();
    whenModalShown<TFormSestP>([](TFormSestP &preview) { preview.ActionEditExecute(); });
    window.Preview();
    EXPECT_FALSE(window.ActionPrint->isEnabled());
}

TEST_F(DesignerWindow, ADetailSavesThroughItsMastersWindow)
{
    SavingReport detail;
    // The detail has no template text of its own to save: its records live in the master's text
    // behind the prefix D0, which is why a save of the detail has to pass through the master.
    detail.AttachTo(&report);
    detail.IniFileName = report.IniFileName;
    // The master's text holds its detail's.
    report.Apply(
        (QByteArray(kDesignerTemplate) +
         "D0,I,0,\"Detail\"\nD0,I,3,2,1,40,0\nD0,T,1,0,0,0,100,20,Arial,10,0,1,0,0,238,\"řádek\",0,0,0\n")
            .constData());

    TFormSestE master;
    attach(master);
    EXPECT_TRUE(master.PageControlPrv->isTabVisible(4));
    // Details are numbered from 1 for the user but from 0 in the records, so the lines starting
    // with D0 appear as Detail 1.
    EXPECT_EQ(master.CbVyberDetail->itemText(0), QStringLiteral("Detail 1: Detail"));
    {
        // The master is the parent and the inner block ends the nested window's life first, so the
        // master is still there whenever the nested one saves through it.
        TFormSestE nested(&master);
        ASSERT_TRUE(nested.AttachReport(detail, true, false));
        EXPECT_TRUE(nested.FixedBand(TOddil::kPageHead)->isHidden());
        EXPECT_TRUE(nested.FixedBand(TOddil::kPageFoot)->isHidden());
        nested.FixedBand(TOddil::kBody)->GetElement(0)->MoveBy(16, 0);
        nested.RecordChange(kStepMove);

        EXPECT_TRUE(nested.Save());
        // The count is read on the master's report, not on the detail: one save of the whole text,
        // with the detail's element moved from x 0 to 16.
        EXPECT_EQ(report.saves, 1);
        EXPECT_TRUE(report.savedText.contains(
            QStringLiteral("D0,T,1,0,16,0,100,20,Arial,10,0,1,0,0,238,\"řádek\",0,0,0")));

        // The master's window says that it failed; the detail's adds nothing.
        report.saveResult = seNotSaved;
        prompter.answer(0);
        EXPECT_FALSE(nested.Save());
        ASSERT_EQ(prompter.prompts().size(), 1u);
        EXPECT_EQ(prompter.prompts().front().text, QStringLiteral("Předlohou se nepodařilo uložit."));
        EXPECT_EQ(IdentResolver::Installed(), detail.Resolver.get());
    }
}

// The program's templates come back from the designer as they were shipped.
TEST(DesignerShippedTemplates, SaveByteForByte)
{
    for (const char *name : {"cerpU.pts", "cerpP.pts", "dunra1.pts"}) {
        // The page setup is shared by everything in the process. Without a reset, values read from
        // one template could show up in the next one's saved bytes.
        PageSetup() = TPageSetup{};
        QTemporaryDir folder;
        // The templates are found through an environment variable. If it is unset, the path starts
        // at the root and the copy below fails the test.
        const QString shipped = qEnvironmentVariable("POLNAR_SOURCE_DIR") +
                                QStringLiteral("/resources/dunra/") + QString::fromUtf8(name);
        const QString copy = folder.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(QFile::copy(shipped, copy)) << name;
        TSestava report;
        report.IniFileName = folder.filePath(QStringLiteral("RizaDAD.ini"));
        report.ReportDirIgnore = false;
        report.SetReportDir(folder.path());
        report.SetReportName(QString::fromUtf8(name));
        ASSERT_EQ(report.LoadTemplate(false), seDone) << name;

        TFormSestE window;
        ASSERT_TRUE(window.AttachReport(report, true, false));
        // This guards against an empty success: a template of which nothing was read must fail
        // here, under its own name.
        EXPECT_GT(window.Design()->ElementCount(), 0) << name;
        ASSERT_TRUE(QFile::remove(copy)); // what the file holds next is the saved design
        ASSERT_TRUE(window.Save()) << name;
        QFile original(shipped), saved(copy);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), original.readAll()) << name;
    }
}

// The designer window over a report with a detail of one element, whose designer
// opens nested over the master's through the registered designer factory.
class DesignerWindowWithDetail : public DesignerWindow
{
protected:
    DesignerWindowWithDetail()
    {
        // The fixture owns both reports and links them here, so the detail is known to the master
        // before any window opens.
        detail.AttachTo(&report);
        detail.IniFileName = report.IniFileName;
        report.Apply((QByteArray(kDesignerTemplate) +
                      "D0,I,3,2,1,40,0\nD0,T,1,0,0,0,100,20,Arial,10,0,1,0,0,238,\"řádek\",0,0,0\n")
                         .constData());
        // EditDetail gets its nested window from this registered factory. The registration
        // outlives a single test, so the destructor takes it back.
        RegisterDesignerFactory(&ReportDesignerFactory());
    }
    ~DesignerWindowWithDetail() override { RegisterDesignerFactory(nullptr); }

    // As a member of the derived fixture it is destroyed before the inherited report it is
    // attached to.
    SavingReport detail;
};

// The nested designer of a detail saves through this window; when it is gone the
// parameters, fields and zoom are this window's again.
TEST_F(DesignerWindowWithDetail, ANestedDetailDesignerGivesBackParametersFieldsAndZoom)
{
    // The two reports get different parameters, so the text resolved at the end shows whose
    // resolver is answering.
    detail.Parametry = QStringList{QStringLiteral("Detailní")};
    report.Parametry = QStringList{QStringLiteral("Rok 2006")};

    TFormSestE master;
    attach(master);
    master.SetZoom(9); // 200 %
    bool nestedOverMaster = false;
    whenModalShown<TFormSestE>([&](TFormSestE &nested) {
        // The nested window must open at 100 % although its master stands at 200 %. That also
        // makes the zoom check at the end meaningful, as the nested window has used another value
        // in between.
        nestedOverMaster = nested.parentWidget() == &master && nested.Zoom() == 1.0f;
        nested.FixedBand(TOddil::kBody)->GetElement(0)->MoveBy(16, 0);
        nested.RecordChange(kStepMove);
        EXPECT_TRUE(nested.Save());
        // The change has been saved just before, so closing raises no question. EditDetail returns
        // only after this.
        nested.ActionClose->trigger();
    });
    master.EditDetail(0);
    EXPECT_TRUE(nestedOverMaster);
    EXPECT_EQ(report.saves, 1);
    EXPECT_TRUE(prompter.prompts().empty());

    IdentResolver *resolver = IdentResolver::Installed();
    ASSERT_EQ(resolver, report.Resolver.get());
    TCalcType value;
    // One value object serves both ways: the first call fills its Text with the parameter, while
    // for the second the Text carries the field name in and the index comes back as the result.
    resolver->ResolveIdent(IdentResolver::kParameterBase, value);
    EXPECT_EQ(value.Text, QStringLiteral("Rok 2006"));
    value.Text = QStringLiteral("VYMERA");
    EXPECT_EQ(resolver->ResolveIdent(IdentResolver::kFieldIndexOfName, value), 1);
    EXPECT_EQ(CurrentZoom(), 2.0f);
    // Whatever was done in the nested window reaches the master's history under a single label for
    // the detail change.
    EXPECT_EQ(master.ActionUndo->toolTip(), QStringLiteral("Zrušit změna detailu"));
}

namespace
{

using designtest::DesignerWidth;
using designtest::showDesignerAt;

// The window fits on the screen and every button of its top panel has the whole size
// it asks for, inside the window.
void expectTopPanelButtonsWhole(TFormSestE &window)
{
    designtest::expectFitsTheScreen(window);
    // The search starts from the toolbar's parent, so buttons of the panel that sit outside this
    // toolbar are measured as well.
    const QWidget *panel = window.ToolBar5->parentWidget();
    // Hidden buttons are skipped below, so the loop could pass without measuring anything. The
    // count rules that out: 14 commands and 4 record buttons make 18, and at least one tool must
    // come on top.
    int checked = 0;
    for (const QAbstractButton *button : panel->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(&window))
            continue;
        // An icon button has no text, so its tooltip names it in a failure.
        designtest::expectShownWhole(window, *button, button->sizeHint(),
                                     button->text().isEmpty() ? button->toolTip() : button->text());
        ++checked;
    }
    // The fourteen commands, the four record buttons and the tools of the toolbox's tab.
    EXPECT_GT(checked, 18);
}

} // namespace

// The top panel's buttons keep their captions whole however narrow the window is
// made or the screen makes it: on the main designer and the nested one of a detail.
TEST_F(DesignerWindowWithDetail, TheTopPanelsButtonsShowWholeMaximizedAndAtTheMinimumWidth)
{
    const struct {
        const char *what;
        bool nested;
        DesignerWidth width;
        const char *screenshot;
    } cases[] = {
        {"main designer maximized", false, DesignerWidth::Maximized, "designer-maximized"},
        {"main designer at its minimum width", false, DesignerWidth::Minimum, "designer-minimum"},
        {"nested designer maximized", true, DesignerWidth::Maximized, "designer-nested-maximized"},
        {"nested designer at its minimum width", true, DesignerWidth::Minimum, "designer-nested-minimum"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TFormSestE master;
        attach(master);
        if (!c.nested) {
            showDesignerAt(master, c.width);
            saveScreenshot(master, QString::fromUtf8(c.screenshot));
            expectTopPanelButtonsWhole(master);
            continue;
        }
        // The checks on a nested window run inside the callback. Without this flag a window that
        // never opened would pass unnoticed.
        bool shown = false;
        whenModalShown<TFormSestE>([&](TFormSestE &nested) {
            shown = true;
            showDesignerAt(nested, c.width);
            saveScreenshot(nested, QString::fromUtf8(c.screenshot));
            expectTopPanelButtonsWhole(nested);
            nested.ActionClose->trigger();
        });
        master.EditDetail(0);
        EXPECT_TRUE(shown);
    }
}

// Damaged and oversized templates open, paint, record, undo and save without harm.
TEST_F(DesignerWindow, DamagedTemplatesNeverCrashTheWindow)
{
    const QString head = QStringLiteral("I,1,6,40,1\nI,3,2,1,60,0\n");
    QString groups, elements, overlapping;
    // The groups are numbered from 0, so the element record S1999 in the case below belongs to the
    // last of the 2,000.
    for (int g = 0; g < 2000; ++g)
        groups += QStringLiteral("I,4,%1,0,1,20,1,24,0\n").arg(g);
    // The elements fill rows of 70, each 10 by 10. Number 71 lands at x 10, y 10, and the last,
    // 99999, at x 390, y 14280, which still fits the body height of 15000 given in its case.
    for (int i = 0; i < 100000; ++i)
        elements += QStringLiteral("T,1,0,%1,%2,10,10,Arial,8,0,1,0,0,238,\"a\",0,0,0\n")
                        .arg(i % 70 * 10)
                        .arg(i / 70 * 10);
    // Painted one over another where the window shows them.
    for (int i = 0; i < 40000; ++i)
        overlapping += QStringLiteral("T,1,0,10,10,100,20,Arial,8,0,1,0,0,238,\"o\",0,0,0\n");
    const struct {
        const char *what;
        QString text;
        bool steps;
    } cases[] = {
        {"numbers beyond 32 bits",
         head + "I,3,0,1,99999999999,0\nI,6,0,-99999999999,4294967297,0,1,1,1\n"
                "Z,1,0,99999999999,-99999999999,4294967296,4294967296,Arial,99999999999,0,1,0,0,238,\"x\",0,"
                "0,0\n",
         true},
        {"negative sizes", head + "I,3,1,1,-40,0\nT,1,0,10,10,-100,-20,Arial,-10,0,1,0,0,238,\"x\",0,0,0\n",
         true},
        {"2,000 groups", head + groups + "S1999,1,0,0,0,50,20,Arial,8,0,1,0,0,238,\"g\",0,0,0\n", true},
        {"100,000 elements", head + "I,3,2,1,15000,0\n" + elements, false},
        {"40,000 overlapping elements", head + overlapping, false},
        {"an unclosed quote", head + "I,0,\"Neuzavřená\nT,1,0,0,0,100,20,Arial,10,0,1,0,0,238,\"bez konce\n",
         true},
        {"a 5 MB line",
         head + "T,1,0,0,0,100,20,Arial,10,0,1,0,0,238,\"" + QString(5 * 1024 * 1024, u'x') + "\",0,0,0\n",
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TPredloha text;
        text.SetText(c.text);
        report.SetPredloha(text);
        TFormSestE window;
        attach(window);
        window.resize(800, 600);
        // Grabbing renders the window into an image, so the painting code runs although the window
        // is not shown.
        EXPECT_FALSE(window.grab().isNull());
        // The two cases with masses of elements skip these steps, as undo and redo each re-read
        // the template and build all the controls again.
        if (c.steps) {
            window.RecordChange(kStepMove);
            window.Undo();
            window.Redo();
        }
        EXPECT_TRUE(window.Save());
        // However damaged the text, each element kept in the design must have its control on the
        // sheet and none may be left over.
        EXPECT_EQ(window.Papir()->ElementCount(), window.Design()->ElementCount());
    }

    // The list's template with records set to the integer limits: %1 stands for
    // one limit, %2 for the other. A record replaces the shipped one of its kind
    // (of its band for I,3) or is added.
    QFile shipped(qEnvironmentVariable("POLNAR_SOURCE_DIR") + QStringLiteral("/resources/dunra/dunra1.pts"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    TPredloha dunra1;
    dunra1.SetBytes(shipped.readAll());
    // The kind is the part of a record that identifies it: "I,3,4,1,200,0" gives "I,3,4" because
    // bands are told apart by number, while "I,4,0,PLODINA" gives just "I,4".
    const auto recordKind = [](const QString &line) {
        return line.section(u',', 0, line.startsWith(QStringLiteral("I,3,")) ? 2 : 1);
    };
    const QStringList bands = {QStringLiteral("I,3,0,%1,%1,%1"), QStringLiteral("I,3,1,%1,%1,%1"),
                               QStringLiteral("I,3,2,%1,%1,%1"), QStringLiteral("I,3,3,%1,%1,%1"),
                               QStringLiteral("I,3,4,%1,%1,%1")};
    const QString page = QStringLiteral("I,2,%1,%1,%1,%1,%1,%1,%1,%1,%1");
    const QString picture = settingsDir.filePath(QStringLiteral("pozadi.png"));
    // The picture has to exist on disk, so that the background case has a real image to work with
    // at the extreme rectangle.
    ASSERT_TRUE(QImage(40, 40, QImage::Format_RGB32).save(picture));
    QStringList bandsAtTheOtherLimit = bands;
    // These are the same band records with the other placeholder. Combined with the page record,
    // they put the page at the minimum while the bands are at the maximum, and the reverse in the
    // second pass.
    bandsAtTheOtherLimit.replaceInStrings(QStringLiteral("%1"), QStringLiteral("%2"));
    const struct {
        const char *what;
        QStringList records;
    } limitCases[] = {
        {"page-foot height", {QStringLiteral("I,3,4,1,%1,0")}},
        {"every band number", bands},
        {"every page-setup number", {page}},
        {"page setup at one limit, bands at the other", QStringList{page} + bandsAtTheOtherLimit},
        {"group heights", {QStringLiteral("I,4,0,PLODINA,%1,%1,%1,%2,%1")}},
        {"raster", {QStringLiteral("I,6,0,%1,%1,%1,%1,1,1")}},
        {"character raster", {QStringLiteral("I,6,1,%1,%1,%1,%1,1,1")}},
        {"background rectangle",
         {QStringLiteral("I,7,1,1,1,%1,%1,%1,%1,") + picture, QStringLiteral("I,3,0,1,%2,0")}},
    };
    const QString minimum = QString::number(std::numeric_limits<int>::min());
    const QString maximum = QString::number(std::numeric_limits<int>::max());
    for (const auto &c : limitCases) {
        // Each case runs twice with the limits swapped, so a record that uses both placeholders
        // meets either combination.
        for (const auto &[limit, other] : {std::pair(minimum, maximum), std::pair(maximum, minimum)}) {
            SCOPED_TRACE(std::string(c.what) + " at " + limit.toStdString());
            // Both the template and, below, each record are copied, because the replacements
            // change them and the next pass needs the originals with their placeholders.
            TPredloha text = dunra1;
            for (QString record : c.records) {
                record.replace(QStringLiteral("%1"), limit).replace(QStringLiteral("%2"), other);
                // Only the first line of the same kind is replaced. When the template has none,
                // the record goes to the end of the text.
                const auto shippedRecord =
                    std::find_if(text.Lines().begin(), text.Lines().end(),
                                 [&](const QString &line) { return recordKind(line) == recordKind(record); });
                if (shippedRecord == text.Lines().end())
                    text.Lines().append(record);
                else
                    *shippedRecord = record;
            }
            PageSetup() = TPageSetup{};
            report.SetPredloha(text);
            TFormSestE window;
            attach(window);
            window.resize(800, 600);
            EXPECT_FALSE(window.grab().isNull());
            paintBandCorners(window);
            window.RecordChange(kStepMove);
            window.Undo();
            window.Redo();
            EXPECT_TRUE(window.Save());
            EXPECT_EQ(window.Papir()->ElementCount(), window.Design()->ElementCount());
            // The design was saved just before, so closing must succeed without a question; a
            // refused close would return false.
            EXPECT_TRUE(window.close());
        }
    }
}

TEST_F(DesignerWindow, TabWalksTheWindowInReadingOrder)
{
    TFormSestE window;
    attach(window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The walk has to start from the toolbar's first button, which the expected list names as
    // ActionNew.
    QWidget *first = window.ToolBar5->findChildren<QToolButton *>().front();
    first->setFocus();
    QStringList walked;
    // There are ten stops, and the eleventh round shows that Tab comes back to the first one.
    for (int i = 0; i < 11; ++i) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        auto *button = qobject_cast<QToolButton *>(focused);
        // A tool button is named by its action, other widgets by their own object name. This needs
        // each focused tool button to have a default action.
        walked << (button ? button->defaultAction()->objectName() : focused->objectName());
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(walked, QStringList({"ActionNew", "ActionPreview", "ActionSave", "ActionPrint",
                                   "ActionKonfSest", "ActionKonfig", "ActionClose", "qt_tabwidget_tabbar",
                                   "CBMeritka1", "Papir", "ActionNew"}));
}

TEST_F(DesignerWindow, SelectionFlagsFollowTheControlsRequests)
{
    TFormSestE window;
    attach(window);
    TSesPrvek *head = window.FixedBand(TOddil::kReportStart)->GetElement(0);
    TSesPrvek *body = window.FixedBand(TOddil::kBody)->GetElement(0);
    // Bands 0 to 4 are the fixed ones, so index 5 is the first band of the group.
    TSesPrvek *group = window.Papir()->GetBand(5)->GetElement(0);
    // Packs the state into one line: for head, body and group in turn F when focused and S when
    // selected, then the x shown in the element bar, or "none" without a current element. "FS -S
    // -- 0" would mean head focused and selected, body selected, bar showing 0.
    const auto flags = [&] {
        QString shown;
        for (TSesPrvek *e : {head, body, group})
            shown += QString(e->Focused ? u'F' : u'-') + QString(e->Selected ? u'S' : u'-') + u' ';
        return (shown + (window.AktPrvek() ? window.EditX->text() : QStringLiteral("none"))).toStdString();
    };
    window.NotifyElement(ElementNote::Focus, head);
    EXPECT_EQ(flags(), "F- -- -- 0");
    // Adding to a selection also marks the element that merely had the focus, so head turns from
    // "F-" into "FS" without being named in the request.
    window.NotifyElement(ElementNote::AddToSelection, body);
    window.NotifyElement(ElementNote::AddToSelection, group);
    EXPECT_EQ(flags(), "FS -S -S 0");
    // Taking an element out leaves the element bar empty, even with one focused.
    window.NotifyElement(ElementNote::Deselect, head);
    EXPECT_EQ(flags(), "-- FS -S ");
    // Body is now the only one left, and a selection of one falls back to plain focus: "FS"
    // becomes "F-".
    window.NotifyElement(ElementNote::Deselect, group);
    EXPECT_EQ(flags(), "-- F- -- ");
    // A plain focus request replaces what was there, so body loses its mark and the bar is filled
    // again.
    window.NotifyElement(ElementNote::Focus, group);
    EXPECT_EQ(flags(), "-- -- F- 0");
    window.NotifyElement(ElementNote::Deselect, group);
    EXPECT_EQ(flags(), "-- -- -- none");
    EXPECT_FALSE(window.EditX->isEnabled());
}

TEST_F(DesignerWindow, TheSettingsDialogSetsTheUndoDepth)
{
    TFormSestE window;
    attach(window);
    whenModalShown<TSestKonfigDlg>([](TSestKonfigDlg &dialog) {
        dialog.EditPocetUndo->setText(QStringLiteral("2"));
        dialog.OKBtn->click();
    });
    window.ActionKonfig->trigger();
    // The capacity of 2 includes the current state. After three moves only the last two states are
    // held, so a single undo uses up the history.
    for (int step = 0; step < 3; ++step)
        moveBodyElement(window, 8);
    window.Undo();
    EXPECT_FALSE(window.ActionUndo->isEnabled());
    EXPECT_EQ(window.Varianty().Kapacita(), 2);
}

// OK in the designer settings hides the item chooser of a data tool, Storno leaves it;
// an undo depth of -1 keeps one step.
TEST_F(DesignerWindow, TheSettingsDialogHidesTheItemChooserOnOk)
{
    TFormSestE window;
    attach(window);
    window.show();
    // Storno runs first and must leave the capacity at 10, which also makes the 1 of the OK pass a
    // real change.
    const struct {
        bool confirm;
        bool chooserShown;
        int capacity;
    } cases[] = {{false, true, 10}, {true, false, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.confirm ? "OK" : "Storno");
        window.ActionDb->trigger();
        ASSERT_TRUE(window.PanelCbVyberuPrvku->isVisible());
        whenModalShown<TSestKonfigDlg>([&](TSestKonfigDlg &dialog) {
            // The same text is typed in both passes, so the Storno pass shows that a cancelled
            // value is not taken over.
            dialog.EditPocetUndo->setText(QStringLiteral("-1"));
            (c.confirm ? dialog.OKBtn : dialog.CancelBtn)->click();
        });
        window.ActionKonfig->trigger();
        EXPECT_EQ(window.PanelCbVyberuPrvku->isVisible(), c.chooserShown);
        EXPECT_EQ(window.Varianty().Kapacita(), c.capacity);
    }
    // With a capacity of 1 only the current state is held, so even a fresh move leaves nothing to
    // go back to.
    moveBodyElement(window, 8);
    EXPECT_FALSE(window.ActionUndo->isEnabled());
}

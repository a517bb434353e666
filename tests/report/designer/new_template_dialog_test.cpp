/*
 * Drives the new-template dialog through its own widgets and checks the lists, button states,
 * modal results and messages that follow. Fields start in the available list, move to the chosen
 * list and back, and come out through Choices() in the chosen order with their original indexes.
 * The fixture gives each test fresh page and designer settings, a scripted prompter in place of
 * real message boxes, and a dialog holding five fields. Tests of modal results queue their action
 * first and then enter exec(), while mouse and focus tests show the window and wait for it before
 * sending events.
 */
#include "platform/ui/ScriptedPrompter.h"
#include "report/designer/TDlgNovaSestava.h"
#include "report/designer/model/DesignerSettings.h"
#include "report/engine/page/PageSetup.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

class NewTemplateDialog : public ::testing::Test
{
protected:
    NewTemplateDialog()
    {
        // The dialog member is already built when this body runs, so the fresh settings reach only
        // what the dialog reads after its constructor.
        PageSetup() = TPageSetup{};
        DesignerSettings() = TDesignerSettings{};
        dialog.SetFields({"A", "B", "C", "D", "E"});
    }
    static QStringList texts(const QListWidget *list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    static QList<int> selectedRows(const QListWidget *list)
    {
        QList<int> rows;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                rows << i;
        return rows;
    }
    // Clearing first makes the selection exactly `rows`; an empty list therefore leaves nothing
    // selected, which one of the move cases relies on.
    static void select(QListWidget *list, std::initializer_list<int> rows)
    {
        list->clearSelection();
        for (int row : rows)
            list->item(row)->setSelected(true);
    }
    // The point is in viewport coordinates, so mouse events that use it must be sent to
    // list->viewport() and not to the list itself.
    QPoint centreOf(QListWidget *list, int row) { return list->visualItemRect(list->item(row)).center(); }
    // The click before a double click, as the mouse sends it.
    void doubleClick(QListWidget *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, row));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, row));
    }
    // Runs the dialog; `act` works in it once it shows.
    int run(const std::function<void(TDlgNovaSestava &)> &act)
    {
        // The zero timer can fire only once exec() runs its event loop, so it has to be set before
        // that call. `act` must close the dialog, or exec() never returns.
        QTimer::singleShot(0, [this, act] { act(dialog); });
        return dialog.exec();
    }

    // Declared first, so it is constructed before the constructor body overwrites the page setup
    // and destroyed after all the other members.
    PageSetupGuard keepPage;
    plat::ScriptedPrompter prompter;
    // Must follow `prompter`, which it refers to, and precede the dialog, so that the scripted
    // prompter is in place for the dialog's whole life.
    plat::ScopedPrompter scoped{prompter};
    TDlgNovaSestava dialog{nullptr};
};

} // namespace

TEST_F(NewTemplateDialog, StartsWithEveryFieldAvailableAndColumns)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Návrh nové předlohy"));
    EXPECT_EQ(texts(dialog.SrcList), (QStringList{"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(dialog.SBSloupec->isChecked());
    EXPECT_FALSE(dialog.SBRadek->isChecked());
    // The buttons follow the contents of the lists: with five items available and none chosen,
    // only the two that move items into the chosen list can be used.
    EXPECT_TRUE(dialog.IncludeBtn->isEnabled());
    EXPECT_TRUE(dialog.IncAllBtn->isEnabled());
    EXPECT_FALSE(dialog.ExcludeBtn->isEnabled());
    EXPECT_FALSE(dialog.ExAllBtn->isEnabled());
    // The two layout buttons exclude each other, so checking this one must release the other, and
    // Choices() must report the new layout.
    QTest::mouseClick(dialog.SBRadek, Qt::LeftButton);
    EXPECT_FALSE(dialog.SBSloupec->isChecked());
    EXPECT_FALSE(dialog.Choices().Sloupec);
}

TEST_F(NewTemplateDialog, MovingItemsSelectsTheNextAndSetsTheButtons)
{
    // After a move the selection lands on the row where the first moved item stood, or on the last
    // row if that is gone. Taking rows 1 to 3 leaves A and E with row 1 selected; taking row 4 of
    // five leaves four items, so row 3 is selected. With nothing selected, nothing moves.
    const struct {
        std::initializer_list<int> selected;
        QStringList available, chosen;
        int selectedAfter; // in the available list
    } cases[] = {
        {{1, 2, 3}, {"A", "E"}, {"D", "C", "B"}, 1}, // several arrive reversed
        {{}, {"A", "B", "C", "D", "E"}, {}, 0},      // none selected: the first
        {{4}, {"A", "B", "C", "D"}, {"E"}, 3},       // past the end: the last
        {{0}, {"B", "C", "D", "E"}, {"A"}, 0},
    };
    for (const auto &c : cases) {
        // Each case gets its own dialog, because a move changes both lists and the next case
        // counts on all five fields being available.
        TDlgNovaSestava fresh(nullptr);
        fresh.SetFields({"A", "B", "C", "D", "E"});
        select(fresh.SrcList, c.selected);
        QTest::mouseClick(fresh.IncludeBtn, Qt::LeftButton);
        EXPECT_EQ(texts(fresh.SrcList), c.available);
        EXPECT_EQ(texts(fresh.DstList), c.chosen);
        EXPECT_EQ(selectedRows(fresh.SrcList), QList<int>{c.selectedAfter});
        EXPECT_EQ(fresh.ExcludeBtn->isEnabled(), !c.chosen.isEmpty());
        EXPECT_EQ(fresh.ExAllBtn->isEnabled(), !c.chosen.isEmpty());
    }

    QTest::mouseClick(dialog.IncAllBtn, Qt::LeftButton);
    EXPECT_EQ(texts(dialog.DstList), (QStringList{"A", "B", "C", "D", "E"}));
    EXPECT_FALSE(dialog.IncludeBtn->isEnabled());
    EXPECT_FALSE(dialog.IncAllBtn->isEnabled());
    EXPECT_TRUE(dialog.ExcludeBtn->isEnabled());
    // Rows 0 and 4 are A and E; they arrive in the available list reversed, as E, A, and the
    // remaining B, C, D get row 0 selected.
    select(dialog.DstList, {0, 4});
    QTest::mouseClick(dialog.ExcludeBtn, Qt::LeftButton);
    EXPECT_EQ(texts(dialog.SrcList), (QStringList{"E", "A"}));
    EXPECT_EQ(selectedRows(dialog.DstList), QList<int>{0});
    // Moving everything keeps the order and appends: B, C, D go behind the E, A already there.
    QTest::mouseClick(dialog.ExAllBtn, Qt::LeftButton);
    EXPECT_EQ(texts(dialog.SrcList), (QStringList{"E", "A", "B", "C", "D"}));
    EXPECT_FALSE(dialog.ExcludeBtn->isEnabled());
    EXPECT_TRUE(dialog.IncludeBtn->isEnabled());
    // Items keep their fields' places wherever they go.
    QTest::mouseClick(dialog.IncAllBtn, Qt::LeftButton);
    // The chosen order is now E, A, B, C, D, while Index still gives the place in SetFields: 4 for
    // E and 0 for A.
    const TNewTemplateChoices choices = dialog.Choices();
    ASSERT_EQ(choices.Fields.size(), 5u);
    EXPECT_EQ(choices.Fields[0].Name, "E");
    EXPECT_EQ(choices.Fields[0].Index, 4);
    EXPECT_EQ(choices.Fields[1].Index, 0);
}

TEST_F(NewTemplateDialog, DoubleClicksMoveTheItem)
{
    // The clicks are aimed at item rectangles, so the window has to be shown and laid out before
    // they are worked out.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    doubleClick(dialog.SrcList, 2);
    EXPECT_EQ(texts(dialog.DstList), QStringList{"C"});
    doubleClick(dialog.DstList, 0);
    // A returned item goes to the end of the available list, not back to its old place between B
    // and D.
    EXPECT_EQ(texts(dialog.SrcList), (QStringList{"A", "B", "D", "E", "C"}));
    EXPECT_EQ(dialog.DstList->count(), 0);
}

TEST_F(NewTemplateDialog, DraggingMovesTheItemToTheItemItIsDroppedOn)
{
    QTest::mouseClick(dialog.IncAllBtn, Qt::LeftButton);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QWidget *viewport = dialog.DstList->viewport();
    // The cases build on each other. A dragged from row 0 onto row 3 takes that row and the items
    // between move up; then E, now at row 4, goes to row 0 and pushes the rest down.
    const struct {
        int from, to;
        QStringList order;
    } cases[] = {{0, 3, {"B", "C", "D", "A", "E"}},
                 {4, 0, {"E", "B", "C", "D", "A"}},
                 {2, 2, {"E", "B", "C", "D", "A"}}}; // onto itself: nothing
    for (const auto &c : cases) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf(dialog.DstList, c.from));
        QTest::mouseMove(viewport, centreOf(dialog.DstList, c.to));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centreOf(dialog.DstList, c.to));
        EXPECT_EQ(texts(dialog.DstList), c.order) << c.from << "->" << c.to;
        // The moved item stays current at its new row, so the last case leaves row 2 current for
        // the checks below.
        EXPECT_EQ(dialog.DstList->currentRow(), c.to);
    }
    // Only the list's own items, only over another item.
    EXPECT_FALSE(dialog.DstListDragOver(dialog.SrcList, centreOf(dialog.DstList, 0)));
    EXPECT_TRUE(dialog.DstListDragOver(dialog.DstList, centreOf(dialog.DstList, 0)));
    // Row 2 is the current item itself, so it is no target; the next point lies near the bottom of
    // the viewport, below the last item, where there is nothing to drop on.
    EXPECT_FALSE(dialog.DstListDragOver(dialog.DstList, centreOf(dialog.DstList, 2)));
    EXPECT_FALSE(dialog.DstListDragOver(dialog.DstList, QPoint(5, viewport->height() - 2)));
}

TEST_F(NewTemplateDialog, ResultsOfTheButtonsKeysAndCloseBox)
{
    // There are three results: 1 to generate the design, 7 to go on by hand and 2 to cancel.
    // Escape counts as going on by hand, whereas the close box cancels like the Storno button,
    // whose member is HelpBtn.
    const struct {
        const char *how;
        std::function<void(TDlgNovaSestava &)> act;
        int result;
    } cases[] = {
        {"Navrhnout", [](TDlgNovaSestava &d) { d.OKBtn->click(); }, 1},
        {"Enter", [](TDlgNovaSestava &d) { pressKeyIn(d.DstList, Qt::Key_Return); }, 1},
        {"Ručně", [](TDlgNovaSestava &d) { d.RucneBtn->click(); }, 7},
        {"Esc", [](TDlgNovaSestava &d) { pressKeyIn(d.SrcList, Qt::Key_Escape); }, 7},
        {"Storno", [](TDlgNovaSestava &d) { d.HelpBtn->click(); }, 2},
        {"close box", [](TDlgNovaSestava &d) { d.close(); }, 2},
    };
    // Without a chosen field, OKBtn would show a message and stay open. The same dialog is run for
    // every case, so the choice also has to survive closing and reopening.
    dialog.IncAllBtnClick();
    for (const auto &c : cases)
        EXPECT_EQ(run(c.act), c.result) << c.how;
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(NewTemplateDialog, NavrhnoutNeedsAFieldAndRoomOnThePaper)
{
    // For a single field, a print width of 60 is enough for columns but not for rows, and 2 is too
    // little even for columns.
    const struct {
        bool chooseField, columns;
        int printWidth;
        const char *message; // nullptr: closes
    } cases[] = {
        {false, true, 726, "Nebyly vybrány žádné položky. Návrh nemůže být proveden!"},
        {true, false, 60, "Papír nemá pro návrh dost místa. Zvolte jiný formát nebo menší okraje."},
        {true, true, 2, "Papír nemá pro návrh dost místa. Zvolte jiný formát nebo menší okraje."},
        {true, true, 60, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.printWidth);
        TDlgNovaSestava fresh(nullptr);
        fresh.SetFields({"A"});
        if (c.chooseField)
            fresh.IncAllBtnClick();
        (c.columns ? fresh.SBSloupec : fresh.SBRadek)->setChecked(true);
        // The added 100 is the room taken by the side margins, so a print width of 726 means a
        // page 826 wide. The dialog already exists here, so it must not rely on a width read in
        // its constructor.
        PageSetup().PageWidth = c.printWidth + 100;
        // The prompter keeps the prompts of earlier cases, so each case compares with the count it
        // started from.
        const size_t promptsBefore = prompter.prompts().size();
        QTimer::singleShot(0, [&fresh] {
            fresh.OKBtn->click();
            // A refused click leaves the dialog open; closing it by hand lets exec() return 7,
            // which tells a refusal from the 1 of a finished design.
            if (fresh.isVisible())
                fresh.RucneBtn->click();
        });
        // The message comes up inside exec(), so its answer has to be scripted beforehand.
        if (c.message)
            prompter.answer(0);
        EXPECT_EQ(fresh.exec(), c.message ? 7 : 1);
        if (!c.message) {
            EXPECT_EQ(prompter.prompts().size(), promptsBefore);
            continue;
        }
        // Stops the test before back() could read an empty list or the prompt of an earlier case.
        ASSERT_EQ(prompter.prompts().size(), promptsBefore + 1);
        const auto &shown = prompter.prompts().back();
        EXPECT_EQ(shown.caption, QStringLiteral("Informace"));
        EXPECT_EQ(shown.text, QString::fromUtf8(c.message));
        EXPECT_EQ(shown.buttons, QStringList{"OK"});
    }
}

TEST_F(NewTemplateDialog, TabWalksInReadingOrder)
{
    dialog.show();
    dialog.activateWindow();
    // Focus follows only in an active window; without it focusWidget() could be null and the calls
    // below would dereference it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    expectNothingClipped(dialog);
    saveScreenshot(dialog, QStringLiteral("new-template-wizard"));
    dialog.SrcList->setFocus();
    QStringList walked{QApplication::focusWidget()->objectName()};
    // The dialog has twelve stops, so fourteen presses go through them all, wrap round and reach
    // the third stop again: fifteen names with the starting one.
    for (int i = 0; i < 14; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    // The two "<" buttons start disabled: Tab passes them by. The style buttons are
    // one stop, the one down; arrows move between them.
    EXPECT_EQ(walked, (QStringList{"SrcList", "IncludeBtn", "IncAllBtn", "DstList", "SBSloupec",
                                   "CBSledovatPodle", "CBPopisyPolozek", "CBPopisyTextem", "BitBtn1", "OKBtn",
                                   "RucneBtn", "HelpBtn", "SrcList", "IncludeBtn", "IncAllBtn"}));
    dialog.SBSloupec->setFocus();
    QTest::keyClick(dialog.SBSloupec, Qt::Key_Right);
    // Only the focus is checked after the arrow key; which layout is checked is tested after
    // Space.
    EXPECT_EQ(QApplication::focusWidget(), dialog.SBRadek);
    QTest::keyClick(dialog.SBRadek, Qt::Key_Space);
    EXPECT_TRUE(dialog.SBRadek->isChecked());
    EXPECT_FALSE(dialog.SBSloupec->isChecked());
}

TEST_F(NewTemplateDialog, ShowsCentredOnTheScreenWhateverItsOwner)
{
    QWidget owner;
    // A small owner in the corner keeps its centre far from the screen's, so a dialog centred on
    // its owner would fail the check below.
    owner.setGeometry(0, 0, 120, 80);
    TDlgNovaSestava owned(&owner);
    owned.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owned));
    const QPoint screenCentre = owned.screen()->availableGeometry().center();
    // Allows one pixel on each axis for centres rounded to whole pixels.
    EXPECT_LE((owned.frameGeometry().center() - screenCentre).manhattanLength(), 2);
}

TEST_F(NewTemplateDialog, PaperFormatRunsTheOwnersPaperSettings)
{
    int calls = 0;
    // The counter is declared before the dialog because the callback holds a reference to it.
    TDlgNovaSestava withPaper(nullptr, [&calls] { ++calls; });
    QTest::mouseClick(withPaper.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(withPaper.BitBtn1->text(), QStringLiteral("&Formát papíru"));
}

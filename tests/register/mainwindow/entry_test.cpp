// Entry of an application on the work table: opening, the computed fields,
// the date rule, the look-ups and their side channels, "Smazat text".
#include "platform/sql/SqlQuery.h"
#include "platform/text/DayNumber.h"
#include "platform/ui/DateEdit.h"
#include "register/entry/EntryTab.h"
#include "register/entry/LookupChannel.h"
#include "register/mainwindow/ApplicationEntry.h"
#include "tests/register/mainwindow/EntryTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

using regtest::insertApplication;
using regtest::kEntryNow;

// Adds nothing to EntryWindow; it only gives the tests below their suite name, while the form, the
// scripted prompts and the helpers come from the base.
class Entry : public regtest::EntryWindow
{
};

// With no row to copy from, the new record takes its plan basis from the setting alone:
// ItemIndex=1 gives "M" in JAKYKOEF and ticks button 1 of the group.
TEST_F(Entry, NewOnAnEmptyListIsBlankWithTodayAndThePlanBasisOfTheSetting)
{
    // Settings are put in place ahead of start(), as in the other tests that use them, so the form
    // comes up with them already there.
    setOwnSettings({"suiRadioGroupVypocPlanu_ItemIndex=1"});
    start();
    ui().Novdoklad1->trigger();
    // Fatal on purpose: an unexpected prompt means the entry did not open normally, and the checks
    // below would only add noise. The streamed texts show which message came up.
    ASSERT_TRUE(m_prompter.prompts().empty()) << promptTexts().join('\n').toStdString();
    EXPECT_EQ(ui().OvcSplitter1->sizes().value(1), 390);
    EXPECT_EQ(m_form->entry().Rezim(), "N");
    EXPECT_EQ(work().fieldByName("DATUM").value(), QVariant(kEntryNow.date()));
    EXPECT_EQ(text("JAKYKOEF"), "M");
    EXPECT_EQ(text("ROK"), "");
    EXPECT_EQ(text("NAZEVPODNI"), "");
    EXPECT_EQ(work().fieldCount(), 42);
    EXPECT_EQ(tab().datum()->text(), "3.5.2006");
    EXPECT_TRUE(tab().koef()->button(1)->isChecked());
    EXPECT_FALSE(tab().zrusena()->isChecked());
    // "Není" is the tooltip for an application that is not cancelled; a cancelled one shows its
    // date instead, see CancellationBoxWarnsAndWritesTodayOrNothing.
    EXPECT_EQ(tab().zrusena()->toolTip(), "Není");
    EXPECT_FALSE(tab().suiButton19()->isHidden());
    EXPECT_TRUE(tab().previousButton()->isHidden());
    EXPECT_TRUE(tab().nextButton()->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), edit("ROK"));
    // Edits take no more than their field holds.
    EXPECT_EQ(edit("ROK")->maxLength(), 4);
    EXPECT_EQ(edit("MNOZITEL")->maxLength(), 50);
}

// The stored row differs from the expected result in each field that New must not carry over:
// date, cancellation, the two inspection areas and the plan basis. NAZEVPODNI is the proof that
// copying happened at all.
TEST_F(Entry, NewCopiesTheCurrentRowWithoutItsCancellationAndInspectionResults)
{
    insertApplication(db(), {{"ROK", "2006"},
                             {"PODNIK", "A1"},
                             {"NAZEVPODNI", "Osiva Žatec a.s."},
                             {"DATUM", QDate(2006, 2, 1)},
                             {"UZN_PLOCH", 7.5},
                             {"NEUZN_PLO", 1.25},
                             {"JAKYKOEF", "M"},
                             {"ZRUSENA", plat::zeroDate()}});
    start();
    ui().Novdoklad1->trigger();
    EXPECT_EQ(text("NAZEVPODNI"), "Osiva Žatec a.s.");
    EXPECT_EQ(work().fieldByName("DATUM").value(), QVariant(kEntryNow.date()));
    // The stored row holds zeroDate() for "not cancelled", whereas the work record must hold null;
    // the two are different values in the field.
    EXPECT_TRUE(work().fieldByName("ZRUSENA").isNull());
    EXPECT_EQ(number("UZN_PLOCH"), 0);
    EXPECT_EQ(number("NEUZN_PLO"), 0);
    // The plan's basis comes from the setting (by area by default), not the copy.
    EXPECT_EQ(text("JAKYKOEF"), "P");
}

// The steps build on one another, because the typed values stay in the record. Inserting, dropping
// or reordering one changes the expected numbers of those after it.
TEST_F(Entry, LeavingAFieldComputesWhatDependsOnIt)
{
    setOwnSettings({"suiRadioGroupVypocPlanu_ItemIndex=1"});
    start();
    ui().Novdoklad1->trigger();
    struct Step {
        const char *field;
        QString typed;
        QList<std::pair<const char *, double>> expected;
    };
    // Quantities: 1,5 + 2 + 0 for the emptied field + 0,5 = 4. Plan by quantity: 4 × 2 = 8, then
    // the fee 8 × 3 = 24. KCSKUTEK becomes 2,5 × 8 = 20 and stays 20 when KOEF_M rises to 3,
    // although the plan moves to 12 and SUMA to 36.
    const Step steps[] = {
        {"MNOZSTVI1", "1,5", {}},
        {"MNOZSTVI2", "2", {}},
        {"MNOZSTVI3", "", {}},
        {"MNOZSTVI4", "0,5", {{"MNOZSTVI", 4}}},
        {"KOEF_M", "2", {{"PLAN", 8}}},
        {"POPLATEK", "3", {{"SUMA", 24}}},
        {"SKUTEK", "2,5", {{"KCSKUTEK", 20}}},
        // The actual fee follows only its own rate.
        {"KOEF_M", "3", {{"PLAN", 12}, {"SUMA", 36}, {"KCSKUTEK", 20}}},
        // By quantity: the area and its coefficient change nothing.
        {"VYMERA", "12,5", {{"PLAN", 12}}},
        {"KOEF", "0,8", {{"PLAN", 12}}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.field);
        retype(step.field, step.typed);
        // The computing hangs on leaving the edit, so the focus has to move away before the fields
        // are read.
        focus(quietEdit());
        for (const auto &[field, value] : step.expected)
            EXPECT_DOUBLE_EQ(number(field), value) << field;
    }
    // Computed values must also reach the screen, not just the record, and whole numbers appear
    // there without decimals.
    EXPECT_EQ(edit("MNOZSTVI")->text(), "4");
    EXPECT_EQ(edit("SUMA")->text(), "36");

    // The first button "koef" is the plan by area.
    tab().koef()->button(0)->click();
    // The click recomputes at once, with no edit being left: area 12,5 × 0,8 = 10 for the plan,
    // and 10 × 3 = 30 for the fee. VYMERA and KOEF were typed earlier without effect and count
    // from here on.
    EXPECT_EQ(text("JAKYKOEF"), "P");
    EXPECT_DOUBLE_EQ(number("PLAN"), 10);
    EXPECT_DOUBLE_EQ(number("SUMA"), 30);

    // No basis at all counts as by quantity.
    work().fieldByName("JAKYKOEF").clear();
    // The same 0,8 is typed again just to have a field to leave. The plan returning from 10 to 4 ×
    // 3 = 12 shows that an empty basis takes the quantity branch.
    retype("KOEF", "0,8");
    focus(quietEdit());
    EXPECT_DOUBLE_EQ(number("PLAN"), 12);
    EXPECT_TRUE(m_prompter.prompts().empty());
}

// The two November dates sit on either side of the limit: the 10th is replaced, the 11th is the
// earliest date kept. An empty date is handled like one that is too early.
TEST_F(Entry, DateBeforeTheEleventhOfNovember1999OrNoneBecomesTheFirstOf1900)
{
    start();
    ui().Novdoklad1->trigger();
    const std::pair<QString, QDate> cases[] = {
        {"10.11.1999", QDate(1900, 1, 1)},
        {"", QDate(1900, 1, 1)},
        {"11.11.1999", QDate(1999, 11, 11)},
        {"3.5.2006", QDate(2006, 5, 3)},
    };
    for (const auto &[typed, expected] : cases) {
        SCOPED_TRACE(typed.toStdString());
        retype(tab().datum()->lineEdit(), typed);
        focus(quietEdit());
        // Record and control are checked separately, since the replaced date has to be written to
        // the field and shown in the edit as well.
        EXPECT_EQ(work().fieldByName("DATUM").value(), QVariant(expected));
        EXPECT_EQ(tab().datum()->date(), expected);
    }
}

// Each look-up starts when its edit is left with a code in it and fills the fields that belong to
// that code. The propagator is found by MICO, the applicant by PODNIK, the seed kind by NOMENKLA.
TEST_F(Entry, LookUpsTakeOverWhatTheyFind)
{
    start();
    ui().Novdoklad1->trigger();

    retype("MICO", "87654321");
    focus(quietEdit());
    EXPECT_EQ(text("MICO"), "87654321");
    EXPECT_EQ(text("MNOZITEL"), "Semo Smržice");
    EXPECT_EQ(edit("MNOZITEL")->text(), "Semo Smržice");

    retype("PODNIK", "A1");
    focus(quietEdit());
    EXPECT_EQ(text("ICO"), "12345678");
    EXPECT_EQ(text("NAZEVPODNI"), "Osiva Žatec a.s.");
    EXPECT_EQ(text("KODPAR"), "P-001");
    // The applicant's look-up leaves the propagator alone.
    EXPECT_EQ(text("MICO"), "87654321");

    retype("NOMENKLA", "JEC-02");
    focus(quietEdit());
    const std::pair<const char *, const char *> taken[] = {
        {"NOMENKLA", "JEC-02"}, {"NAZEVOSIVA", "Ječmen jarní Bojos E"},
        {"DRUH", "JEJ"},        {"ODRUDA", "BOJ"},
        {"STUPEN", "E"},        {"NAZ_DRU", "ječmen setý jarní"},
        {"NAZ_ODRU", "Bojos"},  {"MJ", "kg"},
        {"MJ_P", "ha"},
    };
    for (const auto &[field, value] : taken)
        EXPECT_EQ(text(field), value) << field;
    // The unit is shown in a combo box, not a line edit, so its display is checked on its own
    // besides the field MJ.
    EXPECT_EQ(tab().mj()->currentText(), "kg");

    // Enter leaves the edit as Tab does.
    retype("MICO", "12345678");
    // Enter is sent straight to the edit as a key press. Both effects matter: the focus must move
    // on, and that move must run the look-up, which replaces the earlier "Semo Smržice".
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(edit("MICO"), &enter);
    EXPECT_NE(QApplication::focusWidget(), edit("MICO"));
    EXPECT_EQ(text("MNOZITEL"), "Osiva Žatec a.s.");
    EXPECT_TRUE(m_prompter.prompts().empty()) << promptTexts().join('\n').toStdString();
}

// Opens the entry once so that the lists get loaded, leaves it, lets the refresh close them, then
// changes the address book on disk. Only a fresh read at the second opening can find the partner
// C3.
TEST_F(Entry, CodeListsAreReadAgainAtEveryOpeningAfterTheRefreshClosedThem)
{
    start();
    ui().Novdoklad1->trigger();
    tab().suiButton16()->click();
    ui().suiButton2->click();
    // Guards the premise of the test: were the table still open here, the second opening could not
    // show that a closed list is read again.
    EXPECT_FALSE(m_form->DsMemTable1().isActive());
    plat::FieldDefs defs;
    for (const char *name : {"ico", "zadatel", "nazevpodni", "sidlo", "ulicecislo", "psc", "posta", "kodpar"})
        defs.add(name, plat::FieldType::String, 30);
    // The values follow the order of the names in defs, so "C3" lands in zadatel, the column in
    // which the typed PODNIK is found, and "Nový partner" in nazevpodni.
    regtest::writeDbfTable(m_folder->filePath("data"), "adresar.dbf", defs,
                           {{"11223344", "C3", "Nový partner", "", "", "", "", "P-003"}});
    ui().Novdoklad1->trigger();
    retype("PODNIK", "C3");
    focus(quietEdit());
    EXPECT_EQ(text("NAZEVPODNI"), "Nový partner");
    EXPECT_TRUE(m_prompter.prompts().empty()) << promptTexts().join('\n').toStdString();
}

// An unsuccessful look-up is a warning, not a refusal: the user may keep a code that the lists do
// not know. An emptied edit is looked up too, hence the message with two spaces where the number
// would stand.
TEST_F(Entry, LookUpThatFindsNothingWarnsAndKeepsTheTypedValue)
{
    start();
    ui().Novdoklad1->trigger();
    const struct {
        const char *field;
        QString typed;
        QString warning;
    } cases[] = {
        {"MICO", "999", "IČO 999 nenalezeno!"},
        {"PODNIK", "ZZ", "Kod žadatele ZZ nenalezen!"},
        {"NOMENKLA", "XX-99", "Nomenklatura XX-99 nenalezena!"},
        {"MICO", "", "IČO  nenalezeno!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // The answer is queued before the focus moves, because the warning comes up while the edit
        // is being left.
        answerOk();
        retype(c.field, c.typed);
        focus(quietEdit());
        ASSERT_FALSE(m_prompter.prompts().empty());
        // Prompts pile up over the loop, so the newest one belongs to the current case.
        const plat::ScriptedPrompter::Prompt &prompt = m_prompter.prompts().back();
        EXPECT_EQ(prompt.text, c.warning);
        EXPECT_EQ(prompt.icon, plat::PromptIcon::Warning);
        EXPECT_EQ(prompt.buttons, QStringList{"OK"});
        EXPECT_EQ(text(c.field), c.typed);
    }
    // One warning per case, four in all; a look-up that ran twice on a single leave would show up
    // here.
    EXPECT_EQ(m_prompter.prompts().size(), 4u);
}

// "nic" is in none of the lists, so a look-up that did run would raise its warning. The empty
// prompt list at the end therefore proves that none ran for any of the six pairs.
TEST_F(Entry, FocusGoingToZpetOrToTheLookUpButtonRunsNoLookUp)
{
    start();
    ui().Novdoklad1->trigger();
    const std::pair<const char *, QWidget *> cases[] = {
        {"MICO", tab().suiButton16()},     {"MICO", tab().propagatorLookup()},
        {"PODNIK", tab().suiButton16()},   {"PODNIK", tab().applicantLookup()},
        {"NOMENKLA", tab().suiButton16()}, {"NOMENKLA", tab().seedKindLookup()},
    };
    for (const auto &[field, to] : cases) {
        SCOPED_TRACE(field);
        retype(field, "nic");
        // The target button gets the focus without being clicked; the destination alone has to
        // suppress the look-up.
        focus(to);
        // Skipping the look-up must not lose the typing: the text is still in the record.
        EXPECT_EQ(text(field), "nic");
    }
    EXPECT_TRUE(m_prompter.prompts().empty()) << promptTexts().join('\n').toStdString();
}

// One partner channel serves both the applicant and the propagator. Its tag remembers who opened
// it, 2 for the applicant and 1 for the propagator, and so decides which fields the chosen row
// fills.
TEST_F(Entry, SideChannelsOpenWideAndTakeTheChosenRowOver)
{
    start();
    EXPECT_EQ(ui().partnerChannel->channelWidth(), 220);
    EXPECT_FALSE(ui().partnerChannel->isPoppedOut());
    ui().Novdoklad1->trigger();

    // The applicant's "<": the partner channel comes out 900 pixels wide and stays.
    tab().applicantLookup()->click();
    LookupChannel *partners = ui().partnerChannel;
    EXPECT_TRUE(partners->isPoppedOut());
    EXPECT_TRUE(partners->isKeptOut());
    EXPECT_EQ(partners->channelWidth(), 900);
    EXPECT_EQ(partners->tag(), 2);
    EXPECT_EQ(partners->grid()->dataModel()->headerData(0, Qt::Horizontal).toString(), "IČO/stř.");
    EXPECT_EQ(partners->grid()->dataModel()->columnCount(), 8);
    // The current cell is deliberately not in the first column: taking over must go by the row,
    // not by the cell that happens to be selected.
    partners->grid()->setCurrentIndex(partners->grid()->dataModel()->index(1, 2));
    partners->takeButton()->click();
    EXPECT_EQ(text("PODNIK"), "B2");
    EXPECT_EQ(text("ICO"), "87654321");
    EXPECT_EQ(text("NAZEVPODNI"), "Semo Smržice");
    EXPECT_EQ(text("KODPAR"), "P-002");
    // Taking a row ends both states, popped out and kept out; the channel would otherwise remain
    // over the form.
    EXPECT_FALSE(partners->isPoppedOut());
    EXPECT_FALSE(partners->isKeptOut());

    // The propagator's "<", then a double click on a row.
    tab().propagatorLookup()->click();
    EXPECT_EQ(partners->tag(), 1);
    const QModelIndex first = partners->grid()->dataModel()->index(0, 0);
    partners->grid()->setCurrentIndex(first);
    // The signal is emitted directly, which tests the connection without depending on where the
    // row is drawn.
    emit partners->grid()->doubleClicked(first);
    EXPECT_EQ(text("MICO"), "12345678");
    EXPECT_EQ(text("MNOZITEL"), "Osiva Žatec a.s.");
    // The applicant still being B2 shows that the new tag sent the row to the propagator's fields
    // alone.
    EXPECT_EQ(text("PODNIK"), "B2");

    // "Zpět" in the channel takes nothing.
    tab().seedKindLookup()->click();
    LookupChannel *kinds = ui().speciesChannel;
    EXPECT_TRUE(kinds->isPoppedOut());
    EXPECT_EQ(kinds->channelWidth(), 385);
    EXPECT_EQ(kinds->grid()->dataModel()->headerData(3, Qt::Horizontal).toString(), "dph");
    // A row is made current before "Zpět", so that an empty NOMENKLA afterwards means the button
    // refused it, not that there was nothing to take.
    kinds->grid()->setCurrentIndex(kinds->grid()->dataModel()->index(0, 0));
    kinds->backButton()->click();
    EXPECT_FALSE(kinds->isPoppedOut());
    EXPECT_EQ(text("NOMENKLA"), "");

    // The same channel opens again after "Zpět", and the same row is now taken, which also brings
    // the units along.
    tab().seedKindLookup()->click();
    kinds->grid()->setCurrentIndex(kinds->grid()->dataModel()->index(0, 0));
    kinds->takeButton()->click();
    EXPECT_EQ(text("NOMENKLA"), "PSE-01");
    EXPECT_EQ(text("MJ"), "kg");
    EXPECT_EQ(text("MJ_P"), "ha");
    EXPECT_TRUE(m_prompter.prompts().empty()) << promptTexts().join('\n').toStdString();
}

// The box is clicked twice, once in each direction. Taking the cancellation off empties ZRUSENA,
// setting it writes today's date, and the date from before is not brought back.
TEST_F(Entry, CancellationBoxWarnsAndWritesTodayOrNothing)
{
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", plat::zeroDate()}});
    insertApplication(db(), {{"ROK", "2005"}, {"ZRUSENA", QDate(2006, 1, 31)}});
    start();
    // Loading a cancelled application shows it with its date, without the click's warning.
    ui().suiCheckBoxZrusene->setChecked(true);
    // The application opened here is the one cancelled on 31.1.2006, as the tooltip shows. Loading
    // it ticks the box from code, which must stay silent.
    ui().Opravit1->trigger();
    EXPECT_TRUE(tab().zrusena()->isChecked());
    EXPECT_EQ(tab().zrusena()->toolTip(), "Zrušena 31.1.2006");
    EXPECT_TRUE(m_prompter.prompts().empty());

    answerOk();
    tab().zrusena()->click();
    // The same warning appears even though this click removes a cancellation.
    EXPECT_EQ(promptTexts(), QStringList{"Pozor! Zrušení přihlášky."});
    EXPECT_TRUE(work().fieldByName("ZRUSENA").isNull());
    EXPECT_EQ(tab().zrusena()->toolTip(), "Není");
    answerOk();
    tab().zrusena()->click();
    EXPECT_EQ(work().fieldByName("ZRUSENA").value(), QVariant(kEntryNow.date()));
}

// New first copies the stored row, so the entry has something to empty. Afterwards the id is
// unchanged, ROK, DATUM and the two coefficients have starting values, and the other checked
// fields are blank.
TEST_F(Entry, SmazatTextEmptiesAllButTheIdAndStartsWithTheSettings)
{
    const int id = insertApplication(db(), {{"ROK", "2005"},
                                            {"NAZEVPODNI", "Osiva Žatec a.s."},
                                            {"JAKYKOEF", "M"},
                                            {"ZRUSENA", plat::zeroDate()}});
    // One setting has a decimal comma, the other a point, and both must be read: "0,00" gives KOEF
    // 0 and "1.5" gives KOEF_M 1.5.
    setOwnSettings({"suiNumberEditPlocha_Text=0,00", "suiNumberEditMnozstvi_Text=1.5"});
    start();
    ui().Novdoklad1->trigger();
    answerOk();
    tab().suiButton19()->click();
    EXPECT_EQ(promptTexts(), QStringList{"Opravdu vymazat vše na této přihlášce?"});
    EXPECT_EQ(m_prompter.prompts()[0].icon, plat::PromptIcon::Question);
    EXPECT_EQ(m_prompter.prompts()[0].buttons, (QStringList{"OK", "Zpět"}));
    EXPECT_TRUE(m_form->entry().isOpen());
    EXPECT_EQ(number("id"), id);
    // The copied row had 2005, so 2006 can only come from the clearing, not from a leftover value.
    EXPECT_EQ(text("ROK"), "2006");
    EXPECT_EQ(work().fieldByName("DATUM").value(), QVariant(kEntryNow.date()));
    EXPECT_EQ(number("KOEF"), 0);
    EXPECT_EQ(number("KOEF_M"), 1.5);
    EXPECT_EQ(text("NAZEVPODNI"), "");
    // Even the plan basis is emptied; a plan computed in this state goes by quantity.
    EXPECT_EQ(text("JAKYKOEF"), "");
    EXPECT_TRUE(work().fieldByName("ZRUSENA").isNull());
    EXPECT_EQ(edit("ROK")->text(), "2006");
    EXPECT_EQ(QApplication::focusWidget(), edit("ROK"));
}

// Only the second setting is bad. Nothing may be emptied on the way to finding that out, so both
// numbers have to be read before the record is touched.
TEST_F(Entry, SmazatTextStopsOnACoefficientSettingThatIsNoNumber)
{
    insertApplication(db(),
                      {{"ROK", "2005"}, {"NAZEVPODNI", "Osiva Žatec a.s."}, {"ZRUSENA", plat::zeroDate()}});
    setOwnSettings({"suiNumberEditPlocha_Text=1,5", "suiNumberEditMnozstvi_Text=jedna"});
    start();
    ui().Novdoklad1->trigger();
    answerOk();
    tab().suiButton19()->click();
    // The stop message is the sole prompt: the question whether to delete everything is not asked
    // when the settings cannot be used.
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_TRUE(m_prompter.prompts()[0].text.contains("suiNumberEditMnozstvi_Text"));
    EXPECT_EQ(m_prompter.prompts()[0].icon, plat::PromptIcon::Stop);
    EXPECT_EQ(text("NAZEVPODNI"), "Osiva Žatec a.s.");
    EXPECT_EQ(text("ROK"), "2005");
}

// The second row is chosen so that coming back to the first row of the list would be noticed.
TEST_F(Entry, ZpetLeavesWithoutSavingAndFindsTheRowAgain)
{
    insertApplication(db(), {{"ROK", "2006"}, {"CISLO_PRIH", "1"}, {"ZRUSENA", plat::zeroDate()}});
    const int second = insertApplication(
        db(), {{"ROK", "2006"}, {"CISLO_PRIH", "2"}, {"VYMERA", 3.0}, {"ZRUSENA", plat::zeroDate()}});
    TForm1 &form = start();
    // "Opravit" works on the current row of the list, so the cursor is placed first.
    form.ZQuery1().locate("id", second);
    ui().Opravit1->trigger();
    EXPECT_EQ(m_form->entry().Rezim(), "O");
    // Emptying is offered for a new application (mode "N") but not while correcting a stored one
    // (mode "O").
    EXPECT_TRUE(tab().suiButton19()->isHidden());
    retype("VYMERA", "9");
    focus(quietEdit());
    tab().suiButton16()->click();
    EXPECT_FALSE(entryShown());
    EXPECT_FALSE(work().isActive());
    // The work record is closed by now, so the database itself is asked: it must still hold 3.0
    // and not the 9 that was typed and left.
    EXPECT_EQ(
        db().execute("select vymera from dunra where id = :ID", {{"ID", second}}).value(0, 0).toDouble(),
        3.0);
    EXPECT_EQ(form.ZQuery1().fieldByName("id").asInteger(), second);
    EXPECT_TRUE(m_prompter.prompts().empty()) << promptTexts().join('\n').toStdString();
}

// The object name of the control that has the focus; the date edit's line edit counts
// as the date edit.
QString focusedName()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return QString();
    // qobject_cast returns null for a null parent as well, so a focused widget without a parent
    // falls through to its own name.
    if (auto *date = qobject_cast<plat::DateEdit *>(focused->parentWidget()))
        return date->objectName();
    return focused->objectName();
}

// Tab walks the whole entry form as it is read: the rows of the form from the top, each
// from the left, then the documents' box, the check boxes and the buttons. The look-up
// buttons "<" take the focus only from the mouse.
TEST_F(Entry, TabWalksTheFormLeftToRightTopToBottom)
{
    start();
    ui().Novdoklad1->trigger();
    ASSERT_EQ(QApplication::focusWidget(), edit("ROK"));
    // Blocks of rows; in a block every row lies below the one before, and every row's
    // controls stand on one line from the left.
    const QList<QList<QStringList>> blocks = {
        {{"suiDBEditROK", "suiDBDateEditDATUM", "suiDBEditCISLO_PRIH"},
         {"suiDBEditPODNIK", "suiDBEditICO", "suiDBEditNAZEVPODNI", "suiDBEditKODPAR"},
         {"suiDBEditMICO", "suiDBEditMNOZITEL"},
         {"suiDBEditNOMENKLA", "suiDBEditNAZEVOSIVA", "suiDBEditSTUPEN"},
         {"suiDBEditDRUH", "suiDBEditNAZ_DRU"},
         {"suiDBEditODRUDA", "suiDBEditNAZ_ODRU"},
         {"suiDBEditVYMERA", "suiDBComboBoxMJ_P", "suiRadioButtonKoefP", "suiDBEditKOEF"},
         {"suiDBEditMNOZSTVI", "suiDBComboBoxMJ", "suiDBEditKOEF_M"},
         {"suiDBEditPLAN", "suiDBEditPOPLATEK", "suiDBEditSUMA"},
         {"suiDBEditSKUTEK", "suiDBEditKCSKUTEK"}},
        {{"suiDBEditUZN_LIST1", "suiDBEditMNOZSTVI1"},
         {"suiDBEditUZN_LIST2", "suiDBEditMNOZSTVI2"},
         {"suiDBEditUZN_LIST3", "suiDBEditMNOZSTVI3"},
         {"suiDBEditUZN_LIST4", "suiDBEditMNOZSTVI4"}},
        {{"suiDBCheckBoxOECD", "suiCheckBoxZrusena"}},
        {{"suiButton15"}, {"suiButton16"}, {"suiButton19"}},
    };
    // The blocks flattened row by row give the exact tab order; the nesting is needed again for
    // the geometry checks below.
    QStringList expected;
    for (const auto &block : blocks)
        for (const QStringList &row : block)
            expected += row;

    QStringList walked{focusedName()};
    QHash<QString, QRect> placed;
    // Positions are converted to the coordinates of the tab, because controls inside group boxes
    // or other containers would otherwise not be comparable.
    placed.insert(walked.back(), QApplication::focusWidget()->rect().translated(
                                     QApplication::focusWidget()->mapTo(&tab(), QPoint())));
    answerOk(20); // the look-ups warn on leaving their empty fields
    // The number of steps is bounded by the expected list, so a focus that circles among a few
    // controls ends in a failed comparison, not an endless loop.
    while (walked.size() < expected.size()) {
        // The key goes to whichever control has the focus now, so one wrong step carries on into
        // the rest of the walk.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && tab().isAncestorOf(focused)) << "left the form after " << walked.size();
        walked.append(focusedName());
        placed.insert(walked.back(), focused->rect().translated(focused->mapTo(&tab(), QPoint())));
    }
    EXPECT_EQ(walked, expected);

    // Rows are compared only within their block, so blocks may stand side by side. If the walk
    // already differed, a name missing from placed yields an empty rectangle and further failures
    // here merely follow from that.
    for (const auto &block : blocks) {
        for (qsizetype r = 0; r < block.size(); ++r) {
            const QStringList &row = block[r];
            for (qsizetype i = 1; i < row.size(); ++i) {
                const QRect left = placed.value(row[i - 1]), right = placed.value(row[i]);
                EXPECT_LT(left.center().x(), right.left()) << row[i].toStdString();
                // Overlapping in height is enough for one line, since the controls differ in size:
                // one spanning 10 to 30 and one spanning 15 to 25 pass.
                EXPECT_TRUE(left.top() < right.bottom() && right.top() < left.bottom())
                    << row[i].toStdString();
            }
            if (r > 0) {
                // The first controls of the two rows are compared, with some tolerance: if the
                // upper one starts at 100 and is 20 high, its centre is 109 and the lower one may
                // start from 110.
                EXPECT_LT(placed.value(block[r - 1][0]).center().y(), placed.value(row[0]).top())
                    << row[0].toStdString();
            }
        }
    }
}

// A whole application typed from the keyboard: Tab, Shift+Tab and Enter leave "Datum"
// for the fields beside it, and what was typed lands in its own field.
TEST_F(Entry, KeysLeaveTheDateForItsNeighbours)
{
    start();
    ui().Novdoklad1->trigger();
    // The keys must go to the line edit inside the date control, since that is what holds the
    // focus while typing.
    QLineEdit *datum = tab().datum()->lineEdit();
    struct Case {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QLineEdit *to;
    };
    const Case cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, edit("CISLO_PRIH")},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, edit("ROK")},
        {"Enter", Qt::Key_Return, Qt::NoModifier, edit("CISLO_PRIH")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        focus(datum);
        QTest::keyClick(datum, c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.to);
    }

    focus(edit("ROK"));
    QTest::keyClicks(edit("ROK"), QStringLiteral("2006"));
    // No edit is named here: each text goes wherever Tab has led, so a wrong order puts the date
    // or the number in the wrong field. The date typed replaces today's, which New had filled in.
    for (const char *typed : {"1.4.2006", "1001"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
    }
    // One more Tab leaves CISLO_PRIH so that its text reaches the record. The walk stops in
    // PODNIK, because leaving that empty would raise the look-up's warning.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(m_prompter.prompts().empty()) << promptTexts().join('\n').toStdString();
    EXPECT_EQ(text("ROK"), "2006");
    EXPECT_EQ(work().fieldByName("DATUM").value(), QVariant(QDate(2006, 4, 1)));
    EXPECT_EQ(text("CISLO_PRIH"), "1001");
    EXPECT_EQ(QApplication::focusWidget(), edit("PODNIK"));
}

} // namespace
} // namespace dunra

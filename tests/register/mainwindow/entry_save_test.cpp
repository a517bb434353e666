// Saving an application: the new row as the server stores it, the duplicate
// test, a correction as one change, CENTRUM, the menu's states and the
// failures that leave the list usable.
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "platform/text/DayNumber.h"
#include "platform/text/cp1250.h"
#include "platform/ui/Application.h"
#include "platform/ui/DateEdit.h"
#include "register/entry/DunraInsert.h"
#include "register/entry/EntryTab.h"
#include "register/list/ListGrid.h"
#include "register/list/YearComboBox.h"
#include "register/mainwindow/ApplicationEntry.h"
#include "tests/register/mainwindow/EntryTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

using regtest::insertApplication;
using regtest::kEntryNow;

// Text that must reach the server unchanged.
const QString kTrickyName = QStringLiteral("Ořech 'a' \"syn\" \\ s.r.o.");

// The entry window with shortcuts for saving and for reading rows back through the test's own
// connection, past the controls.
class Saving : public regtest::EntryWindow
{
protected:
    // "Zapsat", answering "OK" to its question and to `messages` more prompts.
    void zapsat(int messages = 0)
    {
        // The answers are queued before the click, since the question and the messages appear
        // before click() returns. A test that expects an error message passes 1, or the prompter
        // would have one answer too few.
        answerOk(1 + messages);
        tab().suiButton15()->click();
    }

    // The name is put into the statement as it is, so an expression such as count(*) works too.
    // The id is bound as a parameter.
    QVariant column(int id, const QString &name)
    {
        return db()
            .execute(QStringLiteral("select %1 from dunra where id = :ID").arg(name), {{"ID", id}})
            .value(0, 0);
    }
    // New rows get rising ids, so the highest one belongs to the latest save.
    int lastId() { return db().execute("select max(id) from dunra").value(0, 0).toInt(); }
};

// The time gives twelve digits, 060503140509. Workstation 88 adds 8888 and reaches sixteen
// exactly. Workstation 123 adds 123123, which makes eighteen, so the last two digits, the seconds,
// are cut off. An empty workstation leaves the time alone.
TEST(RecordIdentifier, WorkstationTwiceAndTheTimeCutToSixteen)
{
    const std::pair<QString, QString> cases[] = {
        {"88", "8888060503140509"},
        {"123", "1231230605031405"},
        {"", "060503140509"},
    };
    for (const auto &[workstation, identifier] : cases)
        EXPECT_EQ(recordIdentifier(workstation, kEntryNow), identifier) << workstation.toStdString();
}

TEST_F(Saving, NewApplicationReachesTheServerWithEveryColumnAsEntered)
{
    // The copied row: every column but the few left null, which go in as 0 or empty.
    const QVariantMap source = {
        {"ROK", "2006"},
        {"DATUM", QDate(2006, 1, 2)},
        {"PODNIK", "A1"},
        {"ICO", "12345678"},
        {"NAZEVPODNI", "Osiva"},
        {"KODPAR", "P-001"},
        {"MICO", "87654321"},
        {"MNOZITEL", "Semo"},
        {"CISLO_PRIH", "17"},
        {"NOMENKLA", "PSE-01"},
        {"NAZEVOSIVA", "Pšen"},
        {"ODRUDA", "BOH"},
        {"DRUH", "PSO"},
        {"STUPEN", "C1"},
        {"NAZ_DRU", "pšenice"},
        {"NAZ_ODRU", "Bohemia"},
        {"VYMERA", 12.5},
        {"MJ_P", "ha"},
        {"KOEF", 0.8},
        {"MNOZSTVI", 1500.25},
        {"MJ", "kg"},
        {"KOEF_M", 0.01},
        {"PLAN", 10.0},
        {"POPLATEK", 3.5},
        {"SUMA", 35.0},
        {"SKUTEK", 2.0},
        {"KCSKUTEK", 20.0},
        {"OECD", "A"},
        {"UZN_LIST1", "ULČ-1"},
        {"MNOZSTVI1", 1500.25},
        {"UZN_PLOCH", 7.5},
        {"NEUZN_PLO", 1.25},
        {"IDENTIFIK", "stary"},
        {"ZRUSENA", plat::zeroDate()},
        {"JAKYKOEF", "M"},
    };
    // The row must exist before the window starts, because a new application is filled from the
    // current row of the list.
    insertApplication(db(), source);
    start();

    // The same entry is saved twice, the second time cancelled, so the two expected rows differ in
    // the number and in ZRUSENA.
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "not cancelled");
        ui().Novdoklad1->trigger();
        retype("NAZEVPODNI", kTrickyName);
        // Number, year and applicant identify an application, so the second save needs a new
        // number or the duplicate test would stop it.
        retype("CISLO_PRIH", cancel ? "19" : "18");
        retype("VYMERA", "-3,5");
        // Moving the focus away makes the edit hand over its value and runs the recalculation that
        // the expected PLAN and SUMA rely on.
        focus(quietEdit());
        if (cancel) {
            // Ticking the cancelled box asks a question of its own, apart from the one "Zapsat"
            // asks.
            answerOk();
            tab().zrusena()->click();
        }
        zapsat();
        // A leftover answer would mean that an expected question did not appear.
        ASSERT_EQ(m_prompter.unusedAnswers(), 0u) << promptTexts().join('\n').toStdString();
        EXPECT_FALSE(entryShown());

        // The copied row is the base, and the lines below replace what was typed, recomputed or
        // reset. Fields not touched here, such as KOEF and UZN_LIST1, must arrive as they were
        // copied.
        QVariantMap expected = source;
        expected["NAZEVPODNI"] = kTrickyName;
        expected["CISLO_PRIH"] = cancel ? "19" : "18";
        expected["VYMERA"] = -3.5;
        // Leaving the area recomputes the plan by area (the setting's default) and the fee.
        expected["PLAN"] = -3.5 * 0.8;
        // With the numbers, the plan is -3.5 * 0.8 = -2.8 and the fee -2.8 * 3.5 = -9.8. The
        // source had 10 and 35, so values merely copied would fail.
        expected["SUMA"] = -3.5 * 0.8 * 3.5;
        expected["DATUM"] = kEntryNow.date();
        expected["ZRUSENA"] = cancel ? kEntryNow.date() : plat::zeroDate();
        expected["IDENTIFIK"] = "8888060503140509";
        // The source row says "M". Leaving the area changes this to "P".
        expected["JAKYKOEF"] = "P";
        // The inspection results belong to the old application, so 7.5 and 1.25 do not pass to the
        // new one.
        expected["UZN_PLOCH"] = 0.0;
        expected["NEUZN_PLO"] = 0.0;
        for (const char *empty : {"UZN_LIST2", "UZN_LIST3", "UZN_LIST4"})
            expected[empty] = "";
        for (const char *zero : {"MNOZSTVI2", "MNOZSTVI3", "MNOZSTVI4"})
            expected[zero] = 0.0;

        // The id is taken from the window's own connection, because the last insert id is kept per
        // connection.
        const plat::SqlResult row = db().execute("select * from dunra where id = :ID",
                                                 {{"ID", m_form->ZConnection1().lastInsertId()}});
        ASSERT_EQ(row.rowCount(), 1);
        ASSERT_EQ(insertedColumns().size(), 41);
        // Column names come in mixed case, for example "zrusena", while the expected map has
        // upper-case keys. A column left out of the map would be compared with an invalid value.
        for (const QString &name : insertedColumns()) {
            const QVariant value = row.value(0, row.indexOf(name));
            const QVariant want = expected.value(name.toUpper());
            // Doubles are compared with a small tolerance, since products such as -3.5 * 0.8 * 3.5
            // are not exact in binary.
            if (want.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(value.toDouble(), want.toDouble()) << name.toStdString();
            else
                EXPECT_EQ(value, want) << name.toStdString();
        }
    }

    // a.txt: the statement's lines with the values as the server received them;
    // after a save the list's statement replaces it, after a refused one it stays.
    db().execute("create trigger odmitni before insert on dunra for each row "
                 "signal sqlstate '45000' set message_text = 'Vložení odmítnuto'");
    // The trigger above makes the server refuse every insert from here on, so the statement dump
    // is still there to read after the save.
    ui().Novdoklad1->trigger();
    retype("NAZEVPODNI", kTrickyName);
    retype("CISLO_PRIH", "20");
    retype("VYMERA", "-3,5");
    focus(quietEdit());
    answerOk();
    tab().zrusena()->click();
    // The extra answer is for the server's error message.
    zapsat(1);
    EXPECT_TRUE(m_prompter.prompts().back().text.contains("Vložení odmítnuto"));
    const QStringList dump = plat::fromCp1250(m_folder->readFile("a.txt")).split("\r\n", Qt::SkipEmptyParts);
    // Eight lines come before the values: the insert line, six lines of column names and "
    // values(". One line for each of the 41 columns follows.
    ASSERT_EQ(dump.size(), 8 + 41);
    EXPECT_EQ(dump[0], "insert into dunra ");
    EXPECT_EQ(dump[1], "(CISLO_PRIH,ROK,PODNIK,DATUM,ICO,KODPAR,NAZEVPODNI,MICO,MNOZITEL,");
    EXPECT_EQ(dump[6], "OECD,zrusena,identifik,JAKYKOEF)");
    EXPECT_EQ(dump[7], " values(");
    // Finds a value by the position of its column. The search respects case, so names must be
    // spelled as in insertedColumns(), such as "zrusena".
    const auto line = [&dump](const char *name) { return dump[8 + insertedColumns().indexOf(name)]; };
    EXPECT_EQ(line("CISLO_PRIH"), "'20',");
    EXPECT_EQ(line("VYMERA"), "-3.5,");
    EXPECT_EQ(line("MNOZSTVI2"), "0,");
    EXPECT_EQ(line("zrusena"), "'2006-05-03',");
    EXPECT_EQ(line("identifik"), "'8888060503140509',");
    // The last column closes the list with a bracket where the others end in a comma.
    EXPECT_EQ(line("JAKYKOEF"), "'P')");
    EXPECT_EQ(line("NAZEVPODNI"), db().literal(kTrickyName) + ",");
    // The same line is also spelled out in full, so the escaping is checked against fixed text as
    // well as against the connection's own literal.
    EXPECT_EQ(line("NAZEVPODNI"), "'Ořech \\'a\\' \\\"syn\\\" \\\\ s.r.o.',");
}

TEST_F(Saving, DuplicateOfANewApplicationStopsTheSaveAndACorrectionMayDuplicate)
{
    insertApplication(
        db(), {{"ROK", "2006"}, {"CISLO_PRIH", "12"}, {"PODNIK", "A1"}, {"ZRUSENA", plat::zeroDate()}});
    const int other = insertApplication(
        db(), {{"ROK", "2006"}, {"CISLO_PRIH", "13"}, {"PODNIK", "A1"}, {"ZRUSENA", plat::zeroDate()}});
    TForm1 &form = start();
    // The new application copies the current row, so standing on number 13 makes it a duplicate
    // from the start.
    form.ZQuery1().locate("id", other);
    ui().Novdoklad1->trigger();
    // The server compares the key by its collation: the case does not count.
    work().fieldByName("PODNIK").setAsString("a1");
    zapsat(1);
    ASSERT_EQ(m_prompter.prompts().size(), 2u);
    EXPECT_EQ(m_prompter.prompts()[1].text, "Přihláška 13 z roku 2006 u tohoto žadatele již existuje.");
    EXPECT_EQ(m_prompter.prompts()[1].icon, plat::PromptIcon::Stop);
    // The refused save leaves the table at two rows and the entry open with its values, so the
    // user can change the number and try again.
    EXPECT_EQ(rowCount(), 2);
    EXPECT_TRUE(m_form->entry().isOpen());
    EXPECT_EQ(text("PODNIK"), "a1");
    EXPECT_FALSE(ui().Novdoklad1->isEnabled());

    // Number 14 is not taken, so the same entry now goes through without being reopened.
    retype("CISLO_PRIH", "14");
    focus(quietEdit());
    zapsat();
    EXPECT_EQ(rowCount(), 3);

    // A correction onto the key of another row is saved without a test.
    form.ZQuery1().locate("id", other);
    ui().Opravit1->trigger();
    // Number 12 already belongs to the first row. The correction is accepted, which leaves two
    // rows with 12 and the total still at three.
    retype("CISLO_PRIH", "12");
    focus(quietEdit());
    zapsat();
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(db().execute("select count(*) from dunra where cislo_prih = '12'").value(0, 0).toInt(), 2);
}

TEST_F(Saving, CorrectionReplacesTheRowUnderANewId)
{
    const int old = insertApplication(db(), {{"ROK", "2006"},
                                             {"CISLO_PRIH", "5"},
                                             {"VYMERA", 1.0},
                                             {"UZN_PLOCH", 4.5},
                                             {"ZRUSENA", plat::zeroDate()}});
    TForm1 &form = start();
    ui().Opravit1->trigger();
    EXPECT_EQ(number("id"), old);
    retype("VYMERA", "2,5");
    focus(quietEdit());
    zapsat();
    EXPECT_EQ(rowCount(), 1);
    // The count by the old id is 0, because a correction deletes the old row and inserts a new
    // one. Code that holds an id across a save has to fetch it again.
    EXPECT_EQ(column(old, "count(*)").toInt(), 0);
    const int renewed = lastId();
    EXPECT_GT(renewed, old);
    EXPECT_DOUBLE_EQ(column(renewed, "VYMERA").toDouble(), 2.5);
    // A correction keeps the inspection results.
    EXPECT_DOUBLE_EQ(column(renewed, "UZN_PLOCH").toDouble(), 4.5);
    // The list finds the application again by year and number.
    EXPECT_EQ(form.ZQuery1().fieldByName("id").asInteger(), renewed);
}

TEST_F(Saving, CorrectionWhoseInsertFailsKeepsTheOldRowAndTheEntry)
{
    const int old =
        insertApplication(db(), {{"ROK", "2006"}, {"VYMERA", 1.0}, {"ZRUSENA", plat::zeroDate()}});
    // The trigger blocks the insert but not the delete, so the correction fails between its two
    // steps.
    db().execute("create trigger odmitni before insert on dunra for each row "
                 "signal sqlstate '45000' set message_text = 'Vložení odmítnuto'");
    start();
    ui().Opravit1->trigger();
    retype("VYMERA", "2,5");
    focus(quietEdit());
    zapsat(1);
    ASSERT_EQ(m_prompter.prompts().size(), 2u);
    EXPECT_TRUE(m_prompter.prompts()[1].text.contains("Vložení odmítnuto"))
        << promptTexts().join('\n').toStdString();
    // The old row is still there with 1.0, so the delete was undone together with the failed
    // insert. The entry keeps the typed 2.5.
    EXPECT_EQ(rowCount(), 1);
    EXPECT_DOUBLE_EQ(column(old, "VYMERA").toDouble(), 1.0);
    EXPECT_TRUE(m_form->entry().isOpen());
    EXPECT_DOUBLE_EQ(number("VYMERA"), 2.5);
    EXPECT_FALSE(ui().Opravit1->isEnabled());

    // Once the server takes it, the same entry saves.
    db().execute("drop trigger odmitni");
    // The entry was not reopened, so it must still hold the old id and the typed value for this
    // second attempt.
    zapsat();
    EXPECT_EQ(rowCount(), 1);
    EXPECT_DOUBLE_EQ(column(lastId(), "VYMERA").toDouble(), 2.5);
}

TEST_F(Saving, CorrectionOfARowDeletedMeanwhileWarnsAndWritesNothing)
{
    const int old = insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", plat::zeroDate()}});
    start();
    ui().Opravit1->trigger();
    // Deleting the row behind the window's back has the effect of another workstation's work.
    db().execute("delete from dunra where id = :ID", {{"ID", old}});
    zapsat(1);
    ASSERT_EQ(m_prompter.prompts().size(), 2u);
    EXPECT_EQ(m_prompter.prompts()[1].text, "Přihláška byla mezitím změněna nebo smazána na jiném počítači. "
                                            "Změny nebyly zapsány.");
    EXPECT_EQ(m_prompter.prompts()[1].icon, plat::PromptIcon::Warning);
    // The table stays empty, so the correction did not bring the deleted row back as a new one.
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(m_form->entry().isOpen());
}

// A typed value that does not convert is told once, in Czech, naming the field by the
// form's label (where the form gives it one); the text stays in the edit and "Zapsat"
// writes nothing.
TEST_F(Saving, AValueThatDoesNotConvertIsToldOnceAndNothingIsWritten)
{
    struct Case {
        const char *name;
        QString fieldName;
        QString typed;
        QString message;
    };
    // The typed texts fail for different reasons: letters after digits, a point where Czech uses a
    // comma, two commas, and a day that February does not have. SUMA is included because no rule
    // runs when it is left.
    const Case cases[] = {
        {"letters in a number", "VYMERA", "12abc", "Hodnota „12abc“ v poli „Výměra“ není platné číslo."},
        {"a decimal point", "VYMERA", "12.5", "Hodnota „12.5“ v poli „Výměra“ není platné číslo."},
        {"a number without a rule on leaving", "SUMA", "1,5,5",
         "Hodnota „1,5,5“ v poli „Suma Kč“ není platné číslo."},
        {"no such day", "DATUM", "31.2.2006", "Hodnota „31.2.2006“ v poli „Datum“ není platné datum."},
    };
    // As in the program: failures the controls report show in the exception dialog.
    const plat::ErrorReporter previous = plat::setErrorReporter(plat::showReportedError);
    // The reporter is global. The guard puts the former one back even when an ASSERT leaves the
    // test early.
    const auto restore = qScopeGuard([&previous] { plat::setErrorReporter(previous); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from one known row and a new window, so the text refused in the case
        // before cannot interfere.
        db().execute("delete from dunra");
        const int id = insertApplication(db(), {{"ROK", "2006"},
                                                {"DATUM", QDate(2006, 2, 1)},
                                                {"VYMERA", 7.5},
                                                {"SUMA", 100.0},
                                                {"ZRUSENA", plat::zeroDate()}});
        start();
        ui().Opravit1->trigger();
        // The date field is a control of its own, and typing goes to the line edit inside it.
        QLineEdit *typedInto = c.fieldName == "DATUM" ? tab().datum()->lineEdit() : edit(c.fieldName);
        retype(typedInto, c.typed);
        // The prompter keeps the prompts of earlier cases, so the checks count from this number.
        const size_t before = m_prompter.prompts().size();
        // Three answers cover one message on leaving the field, the question of "Zapsat" and the
        // message that refuses the save.
        answerOk(3);
        QTest::keyClick(typedInto, Qt::Key_Tab);
        // Exactly one more prompt means the failure was reported once, although both the edit and
        // the work table take part in leaving the field.
        ASSERT_EQ(m_prompter.prompts().size(), before + 1) << promptTexts().join('\n').toStdString();
        const plat::ScriptedPrompter::Prompt &told = m_prompter.prompts().back();
        EXPECT_EQ(told.text, c.message);
        EXPECT_EQ(told.icon, plat::PromptIcon::Stop);
        EXPECT_EQ(told.caption, QGuiApplication::applicationDisplayName());
        EXPECT_EQ(typedInto->text(), c.typed);

        // "Zapsat": its question, then the refusal again.
        tab().suiButton15()->click();
        // Two more prompts came, the question and the refusal. The old values read from the server
        // below show that nothing was written.
        ASSERT_EQ(m_prompter.prompts().size(), before + 3) << promptTexts().join('\n').toStdString();
        EXPECT_EQ(m_prompter.prompts().back().text, c.message);
        EXPECT_EQ(rowCount(), 1);
        EXPECT_EQ(column(id, "VYMERA"), QVariant(7.5));
        EXPECT_EQ(column(id, "SUMA"), QVariant(100.0));
        EXPECT_EQ(column(id, "DATUM"), QVariant(QDate(2006, 2, 1)));
        EXPECT_TRUE(m_form->entry().isOpen());
    }
}

// Two workstations on one application, the other one on a connection of its own:
// opening a row the other has corrected meanwhile says so and opens the new version;
// a save while the other's save is open waits only a few seconds, says so in Czech and
// writes nothing; saving again after the other has committed is refused as ever.
TEST_F(Saving, TwoWorkstationsOnOneApplication)
{
    const int first = insertApplication(db(), {{"ROK", "2006"},
                                               {"CISLO_PRIH", "1"},
                                               {"PODNIK", "A1"},
                                               {"VYMERA", 7.5},
                                               {"ZRUSENA", plat::zeroDate()}});
    std::unique_ptr<plat::SqlConnection> other = polnartest::fixtureConnection();
    // The second connection must use the database of this test, or the two would not meet on the
    // same row.
    other->setDatabase(db().database());
    start();
    const QString correct = QStringLiteral("insert into dunra (ROK, CISLO_PRIH, PODNIK, VYMERA, ZRUSENA)"
                                           " values ('2006', '1', 'A1', :V, '1899-12-30')");
    // The other workstation corrects the way the program does, by a delete and an insert, so the
    // application continues under a new id while the list still shows the first one.
    other->execute(QStringLiteral("delete from dunra where id = :ID"), {{"ID", first}});
    other->execute(correct, {{"V", 9.5}});
    const int second = int(other->lastInsertId());

    answerOk(1);
    ui().Opravit1->trigger();
    // This message lacks the sentence about unsaved changes, because nothing had been entered yet.
    ASSERT_EQ(promptTexts(), QStringList{"Přihláška byla mezitím změněna nebo smazána na jiném počítači."});
    EXPECT_EQ(m_prompter.prompts().back().icon, plat::PromptIcon::Warning);
    ASSERT_TRUE(m_form->entry().isOpen());
    EXPECT_EQ(number("VYMERA"), 9.5);
    EXPECT_EQ(qRound(number("id")), second);
    // The list has moved to the new id along with the entry, so both refer to the row that exists.
    EXPECT_EQ(m_form->ZQuery1().fieldByName("id").asInteger(), second);

    retype("VYMERA", "12,5");
    // The delete stays uncommitted and holds a lock on the row, so the save below has to wait for
    // it.
    other->beginTransaction();
    other->execute(QStringLiteral("delete from dunra where id = :ID"), {{"ID", second}});
    QElapsedTimer waited;
    waited.start();
    zapsat(1);
    // The bound of 20 s lies well under the server's 50 s, so a save that relied on the server's
    // own limit would fail here.
    EXPECT_LT(waited.elapsed(), 20000) << "the server's own wait is 50 s";
    // One prompt came from opening the row, and two came from this save, its question and the
    // message.
    ASSERT_EQ(m_prompter.prompts().size(), 3u);
    EXPECT_EQ(m_prompter.prompts().back().text,
              "Přihlášku právě zapisuje jiný počítač. Změny nebyly zapsány, zapište je prosím znovu.");
    // The test's connection does not see the uncommitted delete. It still reads 9.5, and the typed
    // 12.5 is not there.
    EXPECT_EQ(db().execute("select count(*), max(vymera) from dunra").value(0, 1), QVariant(9.5));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(m_form->entry().isOpen());
    EXPECT_EQ(edit("VYMERA")->text(), "12,5");

    // The other workstation finishes its correction, so the id held by the open entry is gone for
    // good. The save must now be refused, not delayed, and 10.5 must stay.
    other->execute(correct, {{"V", 10.5}});
    other->commit();
    zapsat(1);
    ASSERT_EQ(m_prompter.prompts().size(), 5u);
    EXPECT_EQ(m_prompter.prompts().back().text,
              "Přihláška byla mezitím změněna nebo smazána na jiném počítači. Změny nebyly zapsány.");
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(db().execute("select vymera from dunra").value(0, 0), QVariant(10.5));
}

TEST_F(Saving, CentrumKeepsTheSavedApplicationOpenAndItsArrowsWalkTheList)
{
    const int first =
        insertApplication(db(), {{"ROK", "2006"}, {"CISLO_PRIH", "1"}, {"ZRUSENA", plat::zeroDate()}});
    const int second =
        insertApplication(db(), {{"ROK", "2006"}, {"CISLO_PRIH", "2"}, {"ZRUSENA", plat::zeroDate()}});
    // The setting has to be given before start(), which writes it to dunra.ini for the window to
    // read.
    setOwnSettings({"suiCheckBoxCentrum_Checked=1"});
    TForm1 &form = start();
    form.ZQuery1().locate("id", first);
    ui().Opravit1->trigger();
    EXPECT_FALSE(tab().previousButton()->isHidden());
    EXPECT_FALSE(tab().nextButton()->isHidden());
    // The arrow changes the row in the open entry, from the first id to the second, without
    // closing it.
    tab().nextButton()->click();
    EXPECT_EQ(number("id"), second);
    EXPECT_TRUE(m_form->entry().isOpen());
    tab().previousButton()->click();
    EXPECT_EQ(number("id"), first);

    retype("CISLO_PRIH", "3");
    focus(quietEdit());
    zapsat();
    const int saved = lastId();
    EXPECT_TRUE(entryShown());
    EXPECT_TRUE(m_form->entry().isOpen());
    EXPECT_EQ(m_form->entry().Rezim(), "O");
    // The entry now stands on the newly inserted row. With the old id in place, the next save
    // would find nothing to replace.
    EXPECT_EQ(number("id"), saved);
    EXPECT_EQ(text("CISLO_PRIH"), "3");
    EXPECT_EQ(form.ZQuery1().fieldByName("id").asInteger(), saved);
    EXPECT_FALSE(ui().Novdoklad1->isEnabled());

    // A new application that the chosen year hides opens again by its id.
    tab().suiButton16()->click();
    // The index is looked up by the text, so "2007" gives 8. The rows made so far are from 2006
    // and vanish from the list.
    ui().suiComboBoxRok->setItemIndex(
        QStringList{"Vše", "2014", "2013", "2012", "2011", "2010", "2009", "2008", "2007"}.indexOf("2007"));
    form.UdelejSQL();
    ASSERT_TRUE(form.ZQuery1().isEmpty());
    ui().Novdoklad1->trigger();
    EXPECT_TRUE(tab().suiButton19()->isVisible());
    // Year and number are set in the work table directly, since there is no row in the list to
    // copy them from.
    work().fieldByName("ROK").setAsString("2006");
    work().fieldByName("CISLO_PRIH").setAsString("4");
    zapsat();
    // The saved row is from 2006 and stays hidden by the chosen year. The entry therefore cannot
    // get it from the list and has to load it by the new id.
    EXPECT_TRUE(form.ZQuery1().isEmpty());
    EXPECT_EQ(number("id"), lastId());
    EXPECT_EQ(text("CISLO_PRIH"), "4");
    // The mode is the same "O" as after the correction above, so another save replaces this row
    // and does not add one.
    EXPECT_EQ(m_form->entry().Rezim(), "O");
    EXPECT_TRUE(tab().suiButton19()->isHidden());
    EXPECT_EQ(m_prompter.unusedAnswers(), 0u);
}

TEST_F(Saving, MenuStatesFollowTheEntry)
{
    insertApplication(db(), {{"ROK", "2006"}, {"CISLO_PRIH", "1"}, {"ZRUSENA", plat::zeroDate()}});
    start();
    // An action followed by the expected state of three menu items, the "Zapsat" button and the
    // entry pane.
    struct Step {
        const char *name;
        std::function<void()> act;
        bool newItem, correct, print, zapsat, shown;
    };
    // The steps build on each other, so their order cannot be changed freely. Printing, for
    // example, is disabled at the start and becomes available once an entry has been opened and
    // closed.
    const Step steps[] = {
        {"start", [] {}, true, true, false, true, false},
        {"Nový doklad", [this] { ui().Novdoklad1->trigger(); }, false, false, false, true, true},
        {"Zpět", [this] { tab().suiButton16()->click(); }, true, true, true, true, false},
        {"Opravit", [this] { ui().Opravit1->trigger(); }, false, false, false, true, true},
        {"Zapsat", [this] { zapsat(); }, true, true, true, true, false},
        {"Tisk dokladu", [this] { ui().Tiskdokladu1->trigger(); }, true, true, true, true, false},
        {"list double click",
         [this] { emit ui().suiDBGrid1->doubleClicked(ui().suiDBGrid1->model()->index(0, 0)); }, false, false,
         false, true, true},
        // While an application is open a double click on the list does not replace it.
        {"second double click",
         [this] { emit ui().suiDBGrid1->doubleClicked(ui().suiDBGrid1->model()->index(0, 0)); }, false, false,
         false, true, true},
        {"Zpět again", [this] { tab().suiButton16()->click(); }, true, true, true, true, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(ui().Novdoklad1->isEnabled(), step.newItem);
        EXPECT_EQ(ui().Opravit1->isEnabled(), step.correct);
        EXPECT_EQ(ui().Tiskdokladu1->isEnabled(), step.print);
        EXPECT_EQ(tab().suiButton15()->isEnabled(), step.zapsat);
        EXPECT_EQ(entryShown(), step.shown);
    }
    // The single prompt is the question of the one "Zapsat" step. Opening, going back and printing
    // ask nothing.
    EXPECT_TRUE(m_prompter.prompts().size() == 1u) << promptTexts().join('\n').toStdString();
}

TEST_F(Saving, TiskDokladuLoadsTheRowWithoutOpeningTheEntry)
{
    const int id =
        insertApplication(db(), {{"ROK", "2006"}, {"NAZEVPODNI", "Semo"}, {"ZRUSENA", plat::zeroDate()}});
    start();
    // Opening and closing an entry first is needed because the print item is disabled right after
    // the start.
    ui().Novdoklad1->trigger();
    tab().suiButton16()->click();
    ui().Tiskdokladu1->trigger();
    // The work table is loaded with the current row of the list, yet the pane stays hidden and the
    // entry does not count as open.
    EXPECT_TRUE(work().isActive());
    EXPECT_EQ(number("id"), id);
    EXPECT_EQ(text("NAZEVPODNI"), "Semo");
    EXPECT_FALSE(entryShown());
    EXPECT_FALSE(m_form->entry().isOpen());
    EXPECT_TRUE(m_prompter.prompts().empty());
}

TEST_F(Saving, FailureWhileOpeningLeavesTheListUsable)
{
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", plat::zeroDate()}});
    const QString data = m_folder->filePath("data");
    // Each case breaks one thing that opening an entry depends on and gives a part of the message
    // the user must see.
    const struct {
        const char *name;
        std::function<void()> damage;
        QString message;
    } cases[] = {
        {"no partners", [&] { QFile::remove(data + "/adresar.dbf"); }, "adresar.dbf: Cannot open file."},
        {"no seed kinds", [&] { QFile::remove(data + "/cenik.dbf"); }, "cenik.dbf: Cannot open file."},
        {"seed kinds without look-up columns",
         [&] {
             plat::FieldDefs defs;
             defs.add("nomenkla", plat::FieldType::String, 12);
             // The table is replaced by one with a single column, so the file opens but the
             // look-up of NAZEVOSIVA fails.
             regtest::writeDbfTable(data, "cenik.dbf", defs, {{"PSE-01"}});
         },
         "cenik.dbf: Field 'NAZEVOSIVA' not found"},
        {"work table cannot be made",
         [&] {
             QFile::remove(data + "/dunra.dbf");
             // A folder with the work table's name stops the file from being created.
             ASSERT_TRUE(QDir(data).mkdir("dunra.dbf"));
         },
         "dunra.dbf: Cannot create file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both code lists are written again before each case, which undoes the damage of the case
        // before.
        regtest::writePartners(data);
        regtest::writeSeedKinds(data);
        c.damage();
        start();
        for (QAction *open : {ui().Novdoklad1, ui().Opravit1}) {
            // A new value is assigned to the same object, so the scoped prompter set up with it
            // stays in force while the recorded prompts start again from zero.
            m_prompter = plat::ScriptedPrompter();
            answerOk();
            open->trigger();
            ASSERT_EQ(m_prompter.prompts().size(), 1u);
            EXPECT_EQ(m_prompter.prompts()[0].icon, plat::PromptIcon::Stop);
            EXPECT_TRUE(m_prompter.prompts()[0].text.contains(c.message, Qt::CaseInsensitive))
                << m_prompter.prompts()[0].text.toStdString();
            EXPECT_FALSE(entryShown());
            EXPECT_FALSE(work().isActive());
            // After the failure both ways into an entry must be enabled again, or the user would
            // have to restart the program. The second pass of the loop relies on this as well.
            EXPECT_TRUE(ui().Novdoklad1->isEnabled());
            EXPECT_TRUE(ui().Opravit1->isEnabled());
            EXPECT_FALSE(ui().Tiskdokladu1->isEnabled());
        }
        // rmdir removes an empty folder and leaves a file of that name alone, so the call does no
        // harm in the other cases.
        QDir(data).rmdir("dunra.dbf");
    }
}

TEST_F(Saving, CorrectingAnEmptyListDoesNothing)
{
    start();
    ui().Opravit1->trigger();
    // An invalid index is what a double click that hits no row amounts to.
    emit ui().suiDBGrid1->doubleClicked(QModelIndex());
    EXPECT_TRUE(m_prompter.prompts().empty());
    EXPECT_FALSE(entryShown());
    EXPECT_FALSE(work().isActive());
    EXPECT_TRUE(ui().Novdoklad1->isEnabled());
    EXPECT_TRUE(ui().Opravit1->isEnabled());
}

} // namespace
} // namespace dunra

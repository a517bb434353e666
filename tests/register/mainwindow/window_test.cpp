/*
 * Drives the program's main window against a test database and a temporary program folder, and
 * checks what the user would see: rows, captions, prompts, saved files and printed reports. The
 * fixture prepares the folder and settings, a test inserts its rows, and start() then builds the
 * window, which runs its first statement during the start. Folder and database outlive a window,
 * so closing and starting again shows what was saved. Prompts are answered from a queue that must
 * be filled before the action that asks. Dialogs and previews are handled by callbacks registered
 * before the trigger that opens them, and results are copied out for checking afterwards.
 */
#include "platform/data/widgets/DataSetTableModel.h"
#include "platform/ini/IniFile.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "platform/sql/SqlResult.h"
#include "platform/text/DayNumber.h"
#include "platform/text/FloatFormat.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FormStorage.h"
#include "platform/ui/ScriptedPrompter.h"
#include "register/drawingdown/Fcerpani.h"
#include "register/list/ListCellDelegate.h"
#include "register/list/ListColumns.h"
#include "register/list/ListGrid.h"
#include "register/list/YearComboBox.h"
#include "register/mainwindow/CaptionPanel.h"
#include "register/mainwindow/dunrahla.h"
#include "report/designer/TFormSestE.h"
#include "report/designer/model/TDesignModel.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/TOddilSestavy.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/run/DesignerFactory.h"
#include "tests/platform/sql/SilentServer.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/register/support/RegisterTestSupport.h"
#include "tests/register/support/SearchTestSupport.h"
#include "tests/report/engine/ui/UiTestSupport.h"
#include "tests/report/engine/ui/WhenPreviewShown.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace dunra
{
namespace
{

using regtest::insertApplication;

// Members are destroyed in reverse order of declaration, so the window goes first, while the
// prompter and the folder it uses still exist.
class RegisterWindow : public polnartest::SqlTest
{
protected:
    // The base set-up comes first because the log-on lines are built from db(). Test mode is
    // switched on before the form storage file is removed, so that a path taken from
    // QStandardPaths is the test location and not the user's own.
    void SetUp() override
    {
        SqlTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(plat::FormStorage::defaultFileName());
        m_folder = std::make_unique<regtest::ProgramFolder>();
        // The number 88 is checked again later: start() must record it in historiem, and the work
        // tables of the drawing-down report carry it in their names, as in tmp88dunra1.
        m_folder->writeFile("../Polnar05.ini", regtest::logOnLines(db()) << "CisloPC=88");
        m_folder->writeFile("dunra.ini", {"[TFmozno]", "suiCheckBoxTestVerze_Checked=False"});
        // The updater stand-in notes each run in the folder it runs in.
        QFile updater(m_folder->filePath("../kertu"));
        // A fatal failure here leaves SetUp at once, and googletest then skips the test body but
        // still runs TearDown.
        ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
        // The script appends, so the number of "run" lines is the number of runs. It needs the
        // execute permission set below, and it is flushed and closed by the destructor of
        // `updater` when SetUp returns, before a test can start the window.
        updater.write("#!/bin/sh\necho run >> kertu-runs.txt\n");
        updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The window goes before the folder, since it may still use files there while being destroyed.
    // Test mode ends last, so that nothing the window does on its way out reaches the normal
    // settings location.
    void TearDown() override
    {
        m_form.reset();
        m_folder.reset();
        QStandardPaths::setTestModeEnabled(false);
    }

    // Frees the previous window before building the next; a plain assignment would construct the
    // new one while the old one was still alive. The previous window is not closed here, so a test
    // about saved settings calls closeWindow() first. The returned reference is valid until the
    // next start() or closeWindow().
    TForm1 &start()
    {
        m_form.reset();
        m_form = std::make_unique<TForm1>(StartupOptions{0, m_folder->filePath("../kertu"), {}});
        m_form->show();
        return *m_form;
    }

    // Closes the window as the user does and frees it.
    void closeWindow()
    {
        // close() runs the close handling, where settings are written and a failed write is
        // reported, before the window is destroyed. A prompt expected from it therefore needs its
        // answer queued before this call.
        m_form->close();
        m_form.reset();
    }

    // Polnar05.ini with the fixture's account, the server on `port`, and `extra` lines.
    void writeLogOn(int port, const QStringList &extra = {})
    {
        // Only the line beginning with "SQLport=" changes: port 1 turns it into "SQLport=1". The
        // list is built afresh from the account lines, so the CisloPC line that SetUp adds is not
        // included unless it is passed in `extra`.
        QStringList lines = regtest::logOnLines(db());
        lines.replaceInStrings(QRegularExpression("^SQLport=.*"), "SQLport=" + QString::number(port));
        m_folder->writeFile("../Polnar05.ini", lines << extra);
    }
    // The path is cleaned because messages show it without "..": "/x/prog/../Polnar05.ini" becomes
    // "/x/Polnar05.ini".
    QString sharedSettingsPath() const { return QDir::cleanPath(m_folder->filePath("../Polnar05.ini")); }

    // This accessor and the helpers built on it dereference m_form, so they may be used only
    // between start() and closeWindow().
    const TForm1Ui &ui() const { return m_form->ui(); }
    plat::DataSetTableModel &listModel() const { return *ui().suiDBGrid1->dataModel(); }
    // Reads the last statement from a.txt, which the program writes into its folder with one part
    // per CRLF line. Empty parts are dropped, so a final line break adds no entry, but spaces
    // inside a part stay, which is why expected parts look like " where ".
    QStringList statementDump() const
    {
        return QString::fromLatin1(m_folder->readFile("a.txt")).split("\r\n", Qt::SkipEmptyParts);
    }
    // Finds the column by field name, because the user's layout may change the column positions.
    // An unknown field gives a marker text, so a failed comparison shows the reason in its output.
    QString cell(int row, const QString &fieldName) const
    {
        for (int column = 0; column < listModel().columnCount(); ++column) {
            if (listModel().columnFieldName(column) == fieldName)
                return listModel().index(row, column).data().toString();
        }
        return "(no column " + fieldName + ")";
    }
    // Makes the cell current, which is what the sort and filter commands work on: they take the
    // field, and the filter also the value, from the current cell. An unknown field leaves the
    // current cell as it was.
    void selectCell(int row, const QString &fieldName) const
    {
        for (int column = 0; column < listModel().columnCount(); ++column) {
            if (listModel().columnFieldName(column) == fieldName)
                ui().suiDBGrid1->setCurrentIndex(listModel().index(row, column));
        }
    }

    std::unique_ptr<regtest::ProgramFolder> m_folder;
    // Prompts accumulate over all windows of one test, so a test that loops compares against the
    // count taken before its step.
    plat::ScriptedPrompter m_prompter;
    // Must follow m_prompter, whose reference it takes at construction and which it must not
    // outlive.
    plat::ScopedPrompter m_scopedPrompter{m_prompter};
    std::unique_ptr<TForm1> m_form;
};

// A zero date in ZRUSENA marks an application as not cancelled, so the default list holds two of
// the three rows.
TEST_F(RegisterWindow, StartFillsTheListWithItsCaptions)
{
    insertApplication(db(), {{"ROK", "2006"}, {"VYMERA", 1500.5}, {"ZRUSENA", plat::zeroDate()}});
    insertApplication(db(), {{"ROK", "2007"}, {"VYMERA", 2.25}, {"ZRUSENA", plat::zeroDate()}});
    insertApplication(db(), {{"ROK", "2007"}, {"VYMERA", 100.0}, {"ZRUSENA", QDate(2007, 6, 1)}});

    TForm1 &form = start();
    EXPECT_EQ(form.windowTitle(), "Polnar05 - Evidence přihlášek porostů");
    EXPECT_EQ(listModel().rowCount(), 2);
    // The area is the sum over the listed rows only: 1500.5 + 2.25 = 1502.75. The cancelled row's
    // 100.0 is left out. The thousands separator is a no-break space and the decimal sign a comma.
    EXPECT_EQ(ui().suiPanelOvladani->caption(), "Ovládání programu     Počet: 2     Výměra: 1\u00a0502,75");
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek");
    // The zero date sorts before 1900-12-31, so this one comparison selects the applications that
    // are not cancelled. With no filter, the middle part is a bare " where ".
    EXPECT_EQ(statementDump(), (QStringList{"select * from dunra", " where ", " zrusena < '1900-12-31'"}));
    EXPECT_EQ(form.CisloPC(), "88");
    EXPECT_EQ(db().execute("select pc from historiem").value(0, 0), "88");
    EXPECT_TRUE(QFileInfo(m_folder->filePath("data")).isDir());
    EXPECT_TRUE(m_prompter.prompts().empty());
}

// A sum over no rows must still be formatted as a number, not left blank.
TEST_F(RegisterWindow, EmptyListShowsZeroArea)
{
    start();
    EXPECT_EQ(listModel().rowCount(), 0);
    EXPECT_EQ(ui().suiPanelOvladani->caption(), "Ovládání programu     Počet: 0     Výměra: 0,00");
}

// The day's first start runs the updater in the program folder; the second does not.
TEST_F(RegisterWindow, OnceADayWorkRunsOnTheFirstStartOnly)
{
    // The dunra.ini written by SetUp has no date under [Dnes], so this start counts as the first
    // of the day. The second start finds today's date there and must not add a line.
    start();
    closeWindow();
    start();
    EXPECT_EQ(m_folder->readFile("kertu-runs.txt"), "run\n");
    // The relative path relies on the program folder being the current directory, as does the
    // updater's own output file.
    EXPECT_EQ(plat::IniFile("./dunra.ini").readDate("Dnes", "Datum", QDate()), QDate::currentDate());

    // Setting the stored date back one day makes the next start the first of a new day, so a
    // second "run" line must appear.
    plat::IniFile("./dunra.ini").writeDate("Dnes", "Datum", QDate::currentDate().addDays(-1));
    start();
    EXPECT_EQ(m_folder->readFile("kertu-runs.txt"), "run\nrun\n");
}

// The updater rewrites the code-list tables, so they are closed before it runs.
TEST_F(RegisterWindow, CodeListRefreshClosesTheTablesAndRunsTheUpdater)
{
    TForm1 &form = start();
    // Comparing QDir objects instead of strings lets two spellings of the same folder count as
    // equal.
    EXPECT_EQ(QDir(form.DsDatabase1().DatabaseName()), QDir(m_folder->filePath("data")));
    // Both tables are created with a single column just so that they can be opened; the check
    // needs them active before the button is pressed.
    for (TDsDbfTable *table : {&form.DbfA(), &form.DsDbfTable33()}) {
        plat::FieldDefs defs;
        defs.add("ico", plat::FieldType::String, 10);
        table->setFieldDefs(defs);
        table->CreateTable();
        table->open();
    }
    ui().suiButton2->click();
    EXPECT_FALSE(form.DbfA().isActive());
    EXPECT_FALSE(form.DsDbfTable33().isActive());
    EXPECT_EQ(m_folder->readFile("kertu-runs.txt"), "run\nrun\n") << "the start's run and this one";
}

// With the updater file gone, the start must neither stop nor prompt, and the list must still
// load.
TEST_F(RegisterWindow, MissingUpdaterIsIgnored)
{
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", plat::zeroDate()}});
    QFile::remove(m_folder->filePath("../kertu"));
    start();
    EXPECT_EQ(listModel().rowCount(), 1);
    EXPECT_TRUE(m_prompter.prompts().empty());
}

// Every change rebuilds the statement: filter, cancelled switch, year, order, in that order.
TEST_F(RegisterWindow, StatementFollowsEveryChoice)
{
    // All three applications are cancelled, so the default list would be empty. The two from 2013
    // are inserted with the later date first, which makes the effect of the date order visible.
    insertApplication(db(), {{"ROK", "2013"}, {"DATUM", QDate(2013, 5, 2)}, {"ZRUSENA", QDate(2013, 6, 1)}});
    insertApplication(db(), {{"ROK", "2013"}, {"DATUM", QDate(2013, 5, 1)}, {"ZRUSENA", QDate(2013, 6, 1)}});
    insertApplication(db(), {{"ROK", "2012"}, {"DATUM", QDate(2012, 5, 1)}, {"ZRUSENA", QDate(2012, 6, 1)}});
    TForm1 &form = start();

    ui().suiCheckBoxZrusene->setChecked(true);
    EXPECT_EQ(statementDump(), (QStringList{"select * from dunra", " where ", " zrusena > '1999-12-31'"}));
    EXPECT_EQ(listModel().rowCount(), 3);

    // A combo box raises activated when the user picks an entry, not when code sets the index, so
    // the signal is emitted directly. Entry 2 is the year 2013 here.
    emit ui().suiComboBoxRok->activated(2);
    EXPECT_EQ(statementDump(), (QStringList{"select * from dunra", " where ", " zrusena > '1999-12-31'",
                                            " AND rok = '2013'"}));
    // The rows were inserted without VYMERA, and that must add up to zero.
    EXPECT_EQ(ui().suiPanelOvladani->caption(), "Ovládání programu     Počet: 2     Výměra: 0,00");

    // The sort command takes its field from the current cell, so DATUM is selected first. The
    // order clause then becomes the last part of the statement, and 1.5.2013 moves ahead of
    // 2.5.2013.
    selectCell(0, "DATUM");
    ui().Setdtpodlesloupce1->trigger();
    EXPECT_EQ(form.Trideni(), "order by DATUM");
    EXPECT_EQ(statementDump().last(), "order by DATUM");
    EXPECT_EQ(cell(0, "DATUM"), "1.5.2013");

    // The filter takes both field and value from the current cell, here ROK and 2013.
    selectCell(0, "ROK");
    form.UdelejFiltr(" = ");
    // A filter brings its own "where", so the bare " where " of the earlier statements is replaced
    // by the filter part followed by " AND ". The year choice stays as a separate condition even
    // though it names the same field.
    EXPECT_EQ(statementDump(),
              (QStringList{"select * from dunra", "where ROK = '2013'", " AND ", " zrusena > '1999-12-31'",
                           " AND rok = '2013'", "order by DATUM"}));
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek - filtr: ROK = 2013");

    // Typed text picks no year.
    ui().suiComboBoxRok->setEditText("20");
    // Setting the text from code does not raise textEdited, which reports typing by the user, so
    // it is emitted by hand.
    emit ui().suiComboBoxRok->lineEdit()->textEdited("20");
    // The search is case-sensitive on purpose: the filter's "ROK = '2013'" is still in the
    // statement, and only the lower-case condition from the year box must be gone.
    EXPECT_FALSE(statementDump().join('\n').contains("rok ="));
}

// Each step narrows the list further, from three rows to two (year 2006) and then to one (unit
// kg), so the row count tells which steps are in force.
TEST_F(RegisterWindow, FilterSurvivesARestartAndPopsStepByStep)
{
    insertApplication(db(), {{"ROK", "2006"}, {"MJ", "kg"}, {"ZRUSENA", plat::zeroDate()}});
    insertApplication(db(), {{"ROK", "2006"}, {"MJ", "t"}, {"ZRUSENA", plat::zeroDate()}});
    insertApplication(db(), {{"ROK", "2007"}, {"MJ", "kg"}, {"ZRUSENA", plat::zeroDate()}});
    TForm1 &form = start();
    selectCell(0, "ROK");
    form.UdelejFiltr(" = ");
    ASSERT_EQ(listModel().rowCount(), 2);
    // The list has been reloaded by the first step, so the cell for the second is selected anew.
    // The second condition is appended to the first with AND.
    selectCell(0, "MJ");
    form.UdelejFiltr(" = ");
    EXPECT_EQ(listModel().rowCount(), 1);
    closeWindow();

    start();
    // The restored state has two halves, the clause for the server and the text for the caption,
    // and both must come back together.
    EXPECT_EQ(m_form->filter(), (FilterState{"where ROK = '2006' AND MJ = 'kg'", "ROK = 2006, MJ = kg"}));
    EXPECT_EQ(listModel().rowCount(), 1);
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek - filtr: ROK = 2006, MJ = kg");

    // Each trigger takes back one step: the list grows from one row to two and then to three, and
    // the caption loses the matching condition each time.
    ui().FILTRsmazatposledn1->trigger();
    EXPECT_EQ(listModel().rowCount(), 2);
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek - filtr: ROK = 2006");
    ui().FILTRsmazatposledn1->trigger();
    EXPECT_EQ(listModel().rowCount(), 3);
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek");
    // Once the last step has been taken back, neither the clause history nor the text history may
    // hold anything that a later start could restore.
    EXPECT_EQ(m_folder->readFile("dunrahla.Fi_"), "");
    EXPECT_EQ(m_folder->readFile("dunrahla.Te_"), "");

    // The answer is queued first, because the message is shown and answered inside trigger().
    m_prompter.answer(0);
    ui().FILTRzobrazitfiltr1->trigger();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, "Žádný filtr");
    EXPECT_EQ(m_prompter.prompts()[0].icon, plat::PromptIcon::Information);
}

// A stored clause that no filter step writes does not run: one warning, then no filter.
TEST_F(RegisterWindow, DamagedHistoryLineWarnsOnceAndIsNotRun)
{
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", plat::zeroDate()}});
    insertApplication(db(), {{"ROK", "2007"}, {"ZRUSENA", plat::zeroDate()}});
    // Each line is the whole clause after one filter step, and the last line is the one in force.
    // Line n of the text file belongs to line n of the clause file, so both files get two lines.
    m_folder->writeFile("dunrahla.Fi_", {"where ROK = '2006'", "where ROK = '2006'; delete from dunra"});
    m_folder->writeFile("dunrahla.Te_", {"ROK = 2006", "ROK = 2006"});
    m_prompter.answer(0);

    TForm1 &form = start();
    // The prompt count is checked before the first prompt is read, since indexing an empty list
    // would be undefined.
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].caption, "Polnar05");
    EXPECT_EQ(m_prompter.prompts()[0].icon, plat::PromptIcon::Warning);
    // Both rows are listed, which shows that the start fell back to no filter at all and not to
    // the sound first line.
    EXPECT_EQ(listModel().rowCount(), 2);
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek");
    // Asks the server for the row count, since the list alone could not show that the appended
    // delete was not carried out.
    EXPECT_EQ(db().execute("select count(*) from dunra").value(0, 0).toInt(), 2);

    // Rebuilding the statement meets the same damaged step again. No answer is queued, as no
    // further prompt may come.
    form.UdelejSQL();
    EXPECT_EQ(m_prompter.prompts().size(), 1u) << "warned once";
    // Taking the damaged step back restores the sound one before it.
    ui().FILTRsmazatposledn1->trigger();
    EXPECT_EQ(listModel().rowCount(), 1);
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek - filtr: ROK = 2006");
}

TEST_F(RegisterWindow, ClearWholeFilter)
{
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", plat::zeroDate()}});
    insertApplication(db(), {{"ROK", "2007"}, {"ZRUSENA", plat::zeroDate()}});
    // Writing the history before the start gives the window a filter as if left by an earlier
    // session.
    m_folder->writeFile("dunrahla.Fi_", {"where ROK = '2006'"});
    m_folder->writeFile("dunrahla.Te_", {"ROK = 2006"});
    start();
    ASSERT_EQ(listModel().rowCount(), 1);
    ui().FILTRsmazatcelfiltr1->trigger();
    EXPECT_EQ(listModel().rowCount(), 2);
    // An empty clause goes with the text "Žádný filtr", not with an empty text; the filter display
    // shows the same words.
    EXPECT_EQ(m_form->filter(), (FilterState{"", "Žádný filtr"}));
    EXPECT_EQ(m_folder->readFile("dunrahla.Fi_"), "");
}

// A title click sorts in memory until the next statement; the server order stays.
TEST_F(RegisterWindow, TitleSortLastsUntilTheNextStatement)
{
    // The values are chosen so that the two orders are opposite: by ROK the PODNIK values read C,
    // B, A, and by PODNIK they read A, B, C. A check on the first and last row can therefore tell
    // which order is in force.
    insertApplication(db(), {{"ROK", "2006"}, {"PODNIK", "B"}, {"MJ", "kg"}, {"ZRUSENA", plat::zeroDate()}});
    insertApplication(db(), {{"ROK", "2007"}, {"PODNIK", "A"}, {"MJ", "t"}, {"ZRUSENA", plat::zeroDate()}});
    insertApplication(db(), {{"ROK", "2005"}, {"PODNIK", "C"}, {"MJ", "g"}, {"ZRUSENA", plat::zeroDate()}});
    TForm1 &form = start();
    selectCell(0, "ROK");
    ui().Setdtpodlesloupce1->trigger();
    ASSERT_EQ(cell(0, "ROK"), "2005");

    // The search dialog that follows the sort closes with storno.
    EXPECT_TRUE(searchtest::whileSearching([&] { emit ui().suiDBGrid1->titleClicked("PODNIK"); },
                                           [](TSearchForm2 &) {}));
    EXPECT_EQ(cell(0, "PODNIK"), "A");
    EXPECT_EQ(cell(2, "PODNIK"), "C");

    // Running the statement again reloads the rows in the server's order and must clear the
    // in-memory sort, so 2005 is first once more.
    form.UdelejSQL();
    EXPECT_EQ(form.ZQuery1().sortedFields(), "");
    EXPECT_EQ(cell(0, "ROK"), "2005");
    EXPECT_EQ(cell(2, "ROK"), "2007");
}

TEST_F(RegisterWindow, NotRecognisedAreaIsRed)
{
    // Covers a positive value, zero and null in NEUZN_PLO, and a positive value in another column.
    // Only the first may be marked.
    insertApplication(db(), {{"ROK", "2006"}, {"NEUZN_PLO", 0.5}, {"ZRUSENA", plat::zeroDate()}});
    insertApplication(db(), {{"ROK", "2007"}, {"NEUZN_PLO", 0.0}, {"ZRUSENA", plat::zeroDate()}});
    insertApplication(db(), {{"ROK", "2008"}, {"ZRUSENA", plat::zeroDate()}});
    insertApplication(db(), {{"ROK", "2009"}, {"UZN_PLOCH", 3.0}, {"ZRUSENA", plat::zeroDate()}});
    start();
    // Sorting by ROK ties row numbers to years, so rows 0 to 3 are the applications in the order
    // inserted above.
    selectCell(0, "ROK");
    ui().Setdtpodlesloupce1->trigger();
    // Asks the delegate's own rule instead of examining painted pixels. A field with no column
    // counts as not red.
    const auto isRed = [this](int row, const QString &fieldName) {
        for (int column = 0; column < listModel().columnCount(); ++column) {
            if (listModel().columnFieldName(column) == fieldName)
                return ListCellDelegate::isWarningCell(listModel().index(row, column));
        }
        return false;
    };
    EXPECT_TRUE(isRed(0, "NEUZN_PLO"));
    EXPECT_FALSE(isRed(1, "NEUZN_PLO"));
    EXPECT_FALSE(isRed(2, "NEUZN_PLO")) << "null";
    EXPECT_FALSE(isRed(3, "UZN_PLOCH"));
}

// The user's column layout comes back at the next start, until "Smazat nastavení seznamu".
TEST_F(RegisterWindow, ColumnLayoutIsKeptUntilForgotten)
{
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", plat::zeroDate()}});
    start();
    // The header belongs to this window and is destroyed with it, so the pointer is fetched again
    // after the restart.
    QHeaderView *titles = ui().suiDBGrid1->horizontalHeader();
    // The section is first widened by its logical number and then moved from visual position 1 to
    // 0. Moving does not change logical numbers, so both calls refer to the same column, DATUM.
    titles->resizeSection(1, 222);
    titles->moveSection(1, 0);
    closeWindow();
    // The layout file is written when the window closes; without it the rest of the test would
    // have nothing to restore.
    ASSERT_TRUE(QFile::exists(m_folder->filePath("dunrahla.slo")));

    start();
    QList<ListColumn> columns = ui().suiDBGrid1->listColumns();
    ASSERT_FALSE(columns.isEmpty());
    EXPECT_EQ(columns[0], (ListColumn{"DATUM", "DATUM", 222, true}));
    titles = ui().suiDBGrid1->horizontalHeader();
    // logicalIndex(0) gives the column shown leftmost, so the check holds whether the layout is
    // restored by moving sections or by building the columns in the saved order.
    EXPECT_EQ(titles->sectionSize(titles->logicalIndex(0)), 222);
    EXPECT_EQ(listModel().columnFieldName(titles->logicalIndex(0)), "DATUM");
    // The layout also outlives a new statement.
    m_form->UdelejSQL();
    EXPECT_EQ(listModel().columnFieldName(titles->logicalIndex(0)), "DATUM");
    EXPECT_EQ(titles->sectionSize(titles->logicalIndex(0)), 222);

    // Forgetting the layout also closes the window. Neither that close nor the destruction that
    // follows may write the file again, or the old layout would return at the next start.
    ui().Smazatnastavenseznamu1->trigger();
    EXPECT_FALSE(m_form->isVisible());
    m_form.reset();
    EXPECT_FALSE(QFile::exists(m_folder->filePath("dunrahla.slo")));

    start();
    columns = ui().suiDBGrid1->listColumns();
    // With no layout file the list falls back to the built-in columns, so the whole list is
    // compared, not just the first column.
    EXPECT_EQ(columns, builtInListColumns());
}

TEST_F(RegisterWindow, CancelledSwitchAndYearAreKeptBetweenStarts)
{
    start();
    ui().suiCheckBoxZrusene->setChecked(true);
    // Entry 3 is the year 2012, as the statement expected below shows.
    emit ui().suiComboBoxRok->activated(3);
    closeWindow();
    start();
    EXPECT_TRUE(ui().suiCheckBoxZrusene->isChecked());
    EXPECT_EQ(ui().suiComboBoxRok->itemIndex(), 3);
    // Shows that the restored choices take part in the first statement of the new window and are
    // not merely displayed in the controls.
    EXPECT_EQ(statementDump(), (QStringList{"select * from dunra", " where ", " zrusena > '1999-12-31'",
                                            " AND rok = '2012'"}));
}

TEST_F(RegisterWindow, MenuItemsOfLaterWorkAreDisabled)
{
    start();
    // These actions exist in the menu but must not be usable; the object name in the message tells
    // which one failed.
    for (const QAction *action : {ui().Tiskdokladu1, ui().Stedisko1, ui().Stediska1})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_EQ(ui().Novdoklad1->shortcut(), QKeySequence("Ctrl+N"));
    m_prompter.answer(0);
    ui().Oprogramu1->trigger();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, "Verze 5.0.1.0");
}

// The saved filter does not depend on the server: a start without it keeps
// the filter, and the list shows it once the server is back.
TEST_F(RegisterWindow, SavedFilterOutlivesAStartWithTheServerDown)
{
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", plat::zeroDate()}});
    insertApplication(db(), {{"ROK", "2007"}, {"ZRUSENA", plat::zeroDate()}});
    m_folder->writeFile("dunrahla.Fi_", {"where ROK = '2006'"});
    m_folder->writeFile("dunrahla.Te_", {"ROK = 2006"});
    // Directs the connection to port 1 in place of the test server's port, so that the start
    // cannot connect.
    writeLogOn(1);
    m_prompter.answer(0);

    TForm1 &form = start();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_TRUE(m_prompter.prompts()[0].text.startsWith("Nepodařilo se připojit k SQL serveru."));
    // The filter is loaded from its files even though no statement could run, so a failed
    // connection must not empty it.
    EXPECT_EQ(form.filter(), (FilterState{"where ROK = '2006'", "ROK = 2006"}));
    EXPECT_FALSE(form.ZQuery1().isActive());

    // Only the port is corrected on the existing connection. Choosing the first year entry, which
    // sets no year, then runs the statement again with the saved filter.
    form.ZConnection1().setPort(db().port());
    emit ui().suiComboBoxRok->activated(0);
    EXPECT_EQ(listModel().rowCount(), 1);
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek - filtr: ROK = 2006");
    // The count is still one, so the recovery caused no further message.
    EXPECT_EQ(m_prompter.prompts().size(), 1u);
}

// A server that takes the connection and never answers ends the start with a
// message once the connect timeout from the settings has run out.
TEST_F(RegisterWindow, ServerThatNeverAnswersEndsTheStartWithAMessage)
{
    // The server object must live until start() has returned, because the connection has to be
    // accepted for the timeout to be what ends the wait.
    const polnartest::SilentServer silent;
    writeLogOn(silent.port(), {"SQLConnectTimeout=1"});
    m_prompter.answer(0);

    start();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    // The headline must be the first line, while the timeout sentence may stand on any line. Its
    // "1 s" is the value written to the settings above.
    const QStringList lines = m_prompter.prompts()[0].text.split('\n');
    EXPECT_EQ(lines.value(0), "Nepodařilo se připojit k SQL serveru.");
    EXPECT_TRUE(lines.contains("Server neodpověděl do 1 s.")) << lines.join('|').toStdString();
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek");
}

// The connection error names the server, port, database and the settings file
// used, or that file as missing; never the password.
TEST_F(RegisterWindow, ConnectionErrorNamesTheSettingsUsed)
{
    // The first case takes port and database from the shared file. In the second there is no file,
    // and the expected port 3306 and database polnar are the defaults.
    const struct {
        const char *name;
        bool sharedFile;
        QString server;
    } cases[] = {
        {"settings file", true, "Server: 127.0.0.1, port: 1, databáze: evidence"},
        {"no settings file", false, "Server: 127.0.0.1, port: 3306, databáze: polnar"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file written by SetUp or by the previous pass; the second case depends on
        // its absence.
        QFile::remove(m_folder->filePath("../Polnar05.ini"));
        if (c.sharedFile) {
            m_folder->writeFile("../Polnar05.ini",
                                {"[LogON]", "IP=127.0.0.1", "SQLport=1", "Database=evidence", "User=pol",
                                 "Password=Tajne-Heslo-77"});
        }
        // Written anew in each pass, because the window closed at the end of the previous pass may
        // have saved its own state.
        m_folder->writeFile("dunra.ini",
                            {"[TFmozno]", "EditIP_Text=127.0.0.1", "suiCheckBoxTestVerze_Checked=False"});
        m_prompter.answer(0);
        // The prompter keeps the prompts of earlier passes, so each pass expects exactly one more
        // than before.
        const size_t before = m_prompter.prompts().size();
        start();
        ASSERT_EQ(m_prompter.prompts().size(), before + 1);
        const plat::ScriptedPrompter::Prompt &prompt = m_prompter.prompts().back();
        const QStringList lines = prompt.text.split('\n');
        // Guards the indexed reads below and also requires at least one line after the three that
        // are checked word for word.
        ASSERT_GE(lines.size(), 4) << prompt.text.toStdString();
        EXPECT_EQ(lines[0], "Nepodařilo se připojit k SQL serveru.");
        EXPECT_EQ(lines[1], c.server);
        EXPECT_EQ(lines[2], c.sharedFile ? "Nastavení ze souboru " + sharedSettingsPath()
                                         : "Soubor nastavení " + sharedSettingsPath() +
                                               " chybí, platí výchozí hodnoty.");
        EXPECT_FALSE(prompt.text.contains("Tajne-Heslo-77"));
        EXPECT_EQ(prompt.icon, plat::PromptIcon::Stop);
        closeWindow();
    }
}

// The column file and the form state live in two folders; a failure to write
// one is reported and the other is still saved.
TEST_F(RegisterWindow, ClosingSavesEachFileOnItsOwn)
{
    // One row is enough here; the checks concern the controls and the column width, not the data.
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", plat::zeroDate()}});
    // Each case blocks one of the two files and states which half of the settings must survive.
    const struct {
        const char *name;
        QString blocked;
        bool columnsSaved;
        bool formStateSaved;
    } cases[] = {
        {"column file", m_folder->filePath("dunrahla.slo"), false, true},
        {"form state", plat::FormStorage::defaultFileName(), true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed so that no pass can succeed on settings saved by the one before.
        QFile::remove(m_folder->filePath("dunrahla.slo"));
        QFile::remove(plat::FormStorage::defaultFileName());
        start();
        // The switch and the year belong to the form state and the width to the column file, so
        // all three are changed to tell afterwards which file was written.
        ui().suiCheckBoxZrusene->setChecked(true);
        emit ui().suiComboBoxRok->activated(3);
        ui().suiDBGrid1->horizontalHeader()->resizeSection(0, 123);
        // A folder where the file should go cannot be replaced by a file.
        ASSERT_TRUE(QDir().mkpath(c.blocked));
        m_prompter.answer(0);
        closeWindow();
        // An answer left over would mean that closing asked nothing, that is, that the failed
        // write went unreported.
        ASSERT_EQ(m_prompter.unusedAnswers(), 0u) << "the failure is reported";
        // The obstacle is removed before the next start, so that start simply finds no file for
        // the blocked half.
        ASSERT_TRUE(QDir(c.blocked).removeRecursively());

        start();
        // With the column file blocked, the switch is on, the year entry is 3 and the width is not
        // 123. With the form state blocked it is the reverse: switch off, entry 0, width 123.
        EXPECT_EQ(ui().suiCheckBoxZrusene->isChecked(), c.formStateSaved);
        EXPECT_EQ(ui().suiComboBoxRok->itemIndex(), c.formStateSaved ? 3 : 0);
        // value(0) yields a default column if the list is empty, so the comparison cannot read
        // past the end.
        EXPECT_EQ(ui().suiDBGrid1->listColumns().value(0).width == 123, c.columnsSaved);
        closeWindow();
    }
}

// Filter values are data: the caption shows them as typed, tags and all.
TEST_F(RegisterWindow, MarkupInDataShowsAsTyped)
{
    // A QLabel left at its default text format treats text with such tags as rich text and would
    // show bold letters instead of the tags.
    const QString podnik = "<b>Tučně</b> a.s.";
    insertApplication(db(), {{"ROK", "2006"}, {"NAZEVPODNI", podnik}, {"ZRUSENA", plat::zeroDate()}});
    TForm1 &form = start();
    selectCell(0, "NAZEVPODNI");
    form.UdelejFiltr(" = ");
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek - filtr: NAZEVPODNI = " + podnik);
    int shown = 0;
    for (const QLabel *label : form.findChildren<QLabel *>()) {
        if (!label->text().contains(podnik))
            continue;
        ++shown;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    // Requires exactly one label with the text, since the loop above would pass without checking
    // anything if none were found.
    EXPECT_EQ(shown, 1);
}

// A list statement that fails after the start is shown from each control that
// runs it, and the window goes on.
TEST_F(RegisterWindow, StatementThatFailsAfterStartIsShownAndTheWindowGoesOn)
{
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", plat::zeroDate()}});
    start();
    const QString caption = ui().suiPanelOvladani->caption();
    // Renaming the table makes every later list statement fail at the server while the connection
    // itself stays up.
    db().execute("rename table dunra to dunra_pryc");
    // Each entry is one control whose use runs the list statement again. They run in this order on
    // the same window, so the switch and the year stay changed for the later ones.
    const std::pair<const char *, std::function<void()>> controls[] = {
        {"jen zrušené", [this] { ui().suiCheckBoxZrusene->toggle(); }},
        {"year", [this] { emit ui().suiComboBoxRok->activated(2); }},
        {"sort", [this] { ui().Setdtpodlesloupce1->trigger(); }},
        {"clear filter", [this] { ui().FILTRsmazatcelfiltr1->trigger(); }},
    };
    for (const auto &[name, use] : controls) {
        SCOPED_TRACE(name);
        selectCell(0, "ROK");
        m_prompter.answer(0);
        const size_t before = m_prompter.prompts().size();
        use();
        ASSERT_EQ(m_prompter.prompts().size(), before + 1);
        EXPECT_TRUE(m_prompter.prompts().back().text.contains("dunra' doesn't exist"))
            << m_prompter.prompts().back().text.toStdString();
        // A failed statement must leave the count and area of the last good one in the caption.
        EXPECT_EQ(ui().suiPanelOvladani->caption(), caption);
    }
    db().execute("rename table dunra_pryc to dunra");
    // The loop left the switch on and a year chosen. Both are put back, since the only row is from
    // 2006 and not cancelled.
    ui().suiCheckBoxZrusene->setChecked(false);
    emit ui().suiComboBoxRok->activated(0);
    EXPECT_EQ(listModel().rowCount(), 1);
}

// The texts of every page of the preview's store as they read: page by page, top to
// bottom, left to right.
QStringList previewTexts(TFormSestP &form)
{
    // Tuples compare member by member, so sorting by page, Top, Left and then text gives reading
    // order. Two texts count as on one line only if their Top is equal.
    std::vector<std::tuple<int, int, int, QString>> placed;
    TSestVystup &store = *form.Store();
    for (int page = 0; page < store.PageCount(); ++page)
        for (int i = 0; i < store.GetPage(page)->Count(); ++i) {
            const TVystPrvek &element = *store.GetPage(page)->GetElement(i);
            placed.emplace_back(page, element.Top, element.Left, element.GetText());
        }
    std::stable_sort(placed.begin(), placed.end());
    QStringList texts;
    for (const auto &item : placed)
        texts << std::get<3>(item);
    return texts;
}

TEST_F(RegisterWindow, BasicListingPreviewsTheListAsShownAndLeavesTheGridWhereItWas)
{
    // The names are inserted out of alphabetical order and one application is cancelled, so both
    // the sorting and the selection of the list can be recognised in the print.
    const QDate cancelled(2007, 3, 1);
    const std::pair<const char *, QDate> rows[] = {{"Beta", plat::zeroDate()},
                                                   {"Alfa", plat::zeroDate()},
                                                   {"Gama", plat::zeroDate()},
                                                   {"Zrušený", cancelled}};
    for (const auto &[name, zrusena] : rows)
        insertApplication(db(), {{"ROK", "2007"}, {"NAZEVPODNI", name}, {"MJ", "kg"}, {"ZRUSENA", zrusena}});
    // The report looks for its template in the program folder, which starts without one.
    QFile::copy(qEnvironmentVariable("POLNAR_SOURCE_DIR") + "/resources/dunra/dunra1.pts",
                m_folder->filePath("dunra1.pts"));
    TForm1 &form = start();
    ASSERT_TRUE(ui().Zkladnopis1->isEnabled());
    EXPECT_TRUE(searchtest::whileSearching([&] { emit ui().suiDBGrid1->titleClicked("NAZEVPODNI"); },
                                           [](TSearchForm2 &) {}));
    ASSERT_EQ(cell(0, "NAZEVPODNI"), "Alfa");
    selectCell(1, "NAZEVPODNI");
    // Selecting a grid row also moves the query to that record. The listing walks the same query,
    // so this value is kept to check that it returns to where it was.
    const QVariant current = form.ZQuery1().fieldByName("NAZEVPODNI").value();
    ASSERT_EQ(current.toString(), "Beta");

    QStringList shown;
    // The callback is registered first because trigger() does not return until the preview is
    // closed, which the callback does with ActionKonec.
    whenPreviewShown([&shown](TFormSestP &preview) {
        shown = previewTexts(preview);
        preview.ActionKonec->trigger();
    });
    ui().Zkladnopis1->trigger();
    // indexOf gives -1 for a missing text. With the first index at least 0 and the three strictly
    // rising, all three names are present and in the sorted order.
    const qsizetype alfa = shown.indexOf("Alfa"), beta = shown.indexOf("Beta"), gama = shown.indexOf("Gama");
    EXPECT_GE(alfa, 0) << shown.join('|').toStdString();
    EXPECT_LT(alfa, beta) << shown.join('|').toStdString();
    EXPECT_LT(beta, gama);
    EXPECT_FALSE(shown.contains("Zrušený"));
    // "Zrušené" is printed only when the list shows the cancelled applications, as the second half
    // of the test confirms.
    EXPECT_FALSE(shown.contains("Zrušené"));
    EXPECT_EQ(form.ZQuery1().fieldByName("NAZEVPODNI").value(), current);
    EXPECT_EQ(ui().suiDBGrid1->currentIndex().row(), 1);
    EXPECT_TRUE(m_prompter.prompts().empty());

    // Switching the list to cancelled applications must change what is printed, because the
    // listing follows the list as shown.
    ui().suiCheckBoxZrusene->setChecked(true);
    whenPreviewShown([&shown](TFormSestP &preview) {
        shown = previewTexts(preview);
        preview.ActionKonec->trigger();
    });
    ui().Zkladnopis1->trigger();
    EXPECT_TRUE(shown.contains("Zrušený")) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("Zrušené"));
    EXPECT_FALSE(shown.contains("Alfa"));
}

// Screenshots of the list's preview at 100 % and 32 % and on its second page.
TEST_F(RegisterWindow, BasicListingLooksAsItShould)
{
    // Sixty rows are enough to need a second page, which the last screenshot and the page count
    // rely on.
    for (int i = 1; i <= 60; ++i)
        insertApplication(db(), {{"ROK", "2007"},
                                 {"CISLO_PRIH", QString::number(i)},
                                 {"NAZEVPODNI", QString("Zemědělské družstvo %1").arg(i)},
                                 {"NAZ_DRU", "pšenice ozimá"},
                                 {"VYMERA", 12.5 + i},
                                 {"MJ", "kg"},
                                 {"ZRUSENA", plat::zeroDate()}});
    QFile::copy(qEnvironmentVariable("POLNAR_SOURCE_DIR") + "/resources/dunra/dunra1.pts",
                m_folder->filePath("dunra1.pts"));
    start();
    int pages = 0;
    whenPreviewShown([&pages](TFormSestP &preview) {
        pages = preview.Store()->PageCount();
        // A maximised window would not take the fixed size, so it is restored before the resize;
        // the screenshots then have the same dimensions on any screen.
        preview.showNormal();
        preview.resize(1200, 850);
        saveScreenshot(preview, "zakladni-opis-100");
        // The argument is the number of a zoom step, not a percentage; step 0 is 32 %.
        preview.SetZoom(0);
        saveScreenshot(preview, "zakladni-opis-32");
        preview.SetZoom(6);
        preview.ActionPgDn->trigger();
        saveScreenshot(preview, "zakladni-opis-page2");
        preview.ActionKonec->trigger();
    });
    ui().Zkladnopis1->trigger();
    EXPECT_GE(pages, 2);
}

TEST_F(RegisterWindow, BasicListingWithoutItsTemplateSaysSoAndNothingElse)
{
    insertApplication(db(),
                      {{"ROK", "2007"}, {"NAZEVPODNI", "Alfa"}, {"MJ", "kg"}, {"ZRUSENA", plat::zeroDate()}});
    start();
    // No template is copied, and one answer is queued for the one message expected.
    m_prompter.answer(0);
    ui().Zkladnopis1->trigger();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].caption, "Chyba");
    EXPECT_EQ(m_prompter.prompts()[0].text, "Nebyl nalezen soubor s předlohou tiskové sestavy \"" +
                                                QDir::current().filePath("dunra1.pts") + "\"");
    // No window may be left waiting, neither the message nor a preview opened behind it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Applications around March 2006 with documents in their four slots; every fifth
// slot is empty (quantity 0), and no two applications have the same area.
void insertDrawingDownApplications(plat::SqlConnection &connection)
{
    // The dates run from 24 February to 6 April, so a report for March must leave out rows on both
    // sides: i = 4 falls on 28 February, i = 5 on 1 March, i = 35 on 31 March and i = 36 on 1
    // April.
    for (int i = 1; i <= 70; ++i) {
        QVariantMap columns{{"ROK", "2006"},
                            {"DATUM", QDate(2006, 2, 24).addDays(i % 42)},
                            {"CISLO_PRIH", QString::number(i)},
                            {"NAZEVPODNI", QString("Podnik %1").arg(i % 9)},
                            {"MNOZITEL", QString("Množitel %1").arg(i % 5)},
                            {"NAZ_DRU", QString("Druh %1").arg(i % 4)},
                            {"NAZ_ODRU", QString("Odrůda %1").arg(i % 7)},
                            {"STUPEN", QString("S%1").arg(i % 2)},
                            {"VYMERA", i * 0.37 + 1.25},
                            {"ZRUSENA", plat::zeroDate()}};
        for (int slot = 1; slot <= 4; ++slot) {
            // For i = 1 slot 4 is empty, since 1 + 4 = 5. An application whose number is a
            // multiple of 5 has no empty slot, and each other one has exactly one.
            const bool empty = (i + slot) % 5 == 0;
            // The numbers run from UL-1 to UL-11 and repeat across applications, so a summary has
            // several quantities to add under one document. For i = 3 and slot 4, 12 % 11 + 1
            // gives UL-2.
            columns[QString("UZN_LIST%1").arg(slot)] =
                empty ? QString() : QString("UL-%1").arg(i * slot % 11 + 1);
            // For i = 3 and slot 4 this is 4 * 1.25 * 4 = 20. Multiples of 1.25 are exact in
            // binary, so adding them in a different order gives the same total.
            columns[QString("MNOZSTVI%1").arg(slot)] = empty ? 0.0 : (i % 7 + 1) * 1.25 * slot;
        }
        insertApplication(connection, columns);
    }
}

using PrintedRow = std::map<QString, QString>;

// A report's printed output as the preview holds it.
class PrintedReport
{
public:
    // Keeps references only, so the report and the store must outlive the object; it is meant to
    // be used while the preview is open.
    PrintedReport(const TSestava &report, const TSestVystup &store) : m_report(report), m_store(store) {}

    // The field values of every printed body, page by page, top to bottom, by field name.
    std::vector<PrintedRow> bodies() const
    {
        std::map<std::pair<int, int>, PrintedRow> bodies;
        forEach([&](int page, const TVystPrvek &out, int section) {
            // An element's Top less its offset within the section is the top of the printed body,
            // which makes it the key of the row: Top 130 with offset 10 and Top 140 with offset 20
            // both belong to the body at 120. Field names are upper-cased so that their spelling
            // in the template does not matter.
            if (out.Kind() == TSiReportElement::kFieldValue && section == TOddilSestavy::kBody)
                bodies[{page, out.Top - out.Element->Y}][out.Element->SourceName.toUpper()] = out.GetText();
        });
        // The map is ordered by page and then by position, so the rows come out in printing order
        // without a separate sort.
        std::vector<PrintedRow> rows;
        for (const auto &[at, row] : bodies)
            rows.push_back(row);
        return rows;
    }

    // The texts of the elements of `kind` in the section `code`, in page order.
    QStringList texts(int code, int kind) const
    {
        // The key is the position on the page, so the texts come out from top to bottom and left
        // to right. Of two elements at the same position only the later one is kept.
        std::map<std::tuple<int, int, int>, QString> texts;
        forEach([&](int page, const TVystPrvek &out, int section) {
            if (out.Kind() == kind && section == code)
                texts[{page, out.Top, out.Left}] = out.GetText();
        });
        QStringList ordered;
        for (const auto &[at, text] : texts)
            ordered << text;
        return ordered;
    }

private:
    // Goes through the store page by page and hands each element over together with the code of
    // the section it came from, which the element itself does not carry.
    void forEach(const std::function<void(int page, const TVystPrvek &out, int section)> &visit) const
    {
        for (int page = 0; page < m_store.PageCount(); ++page)
            for (int i = 0; i < m_store.GetPage(page)->Count(); ++i) {
                const TVystPrvek &out = *m_store.GetPage(page)->GetElement(i);
                visit(page, out, sectionOf(out.Element));
            }
    }

    // Searches by address, so the store must have been printed from this very report object; an
    // equal element of another report is not found and gives -1.
    int sectionOf(const TSiReportElement *element) const
    {
        for (int i = 0; i < m_report.Sections.Count(); ++i)
            for (const auto &e : m_report.Sections.Get(i)->Elements)
                if (e.get() == element)
                    return m_report.Sections.Get(i)->Code;
        return -1;
    }

    const TSestava &m_report;
    const TSestVystup &m_store;
};

// The rows of a query from its first to its last, the named fields as they display.
std::vector<PrintedRow> queryRows(plat::SqlQuery &query, const std::vector<PrintedRow> &like)
{
    // Takes the field names from the first row of `like`, which must not be empty, and so collects
    // just the fields that the report prints. The query's position is moved to its end.
    std::vector<PrintedRow> rows;
    for (query.first(); !query.eof(); query.next()) {
        PrintedRow row;
        // The display text is used rather than the value because it is compared with what the
        // report printed.
        for (const auto &[name, text] : like.front())
            row[name] = query.fieldByName(name).displayText();
        rows.push_back(row);
    }
    return rows;
}

// The prefix contains the station number 88 from the settings file. The result is empty when no
// work table exists, which is how the tests check that they were dropped.
QStringList workTables(plat::SqlConnection &connection)
{
    const plat::SqlResult result = connection.execute("SHOW TABLES LIKE 'tmp88dunra%'");
    QStringList names;
    for (int row = 0; row < result.rowCount(); ++row)
        names << result.value(row, 0).toString();
    return names;
}

// Formats a server sum with two decimals in the same way as the report prints its totals, so the
// two can be compared as text.
QString money(double value)
{
    return plat::floatToText(value, plat::FloatStyle::Number, 15, 2);
}

void copyShippedTemplate(const regtest::ProgramFolder &folder, const QString &name)
{
    // QFile::copy does not overwrite, so a template can be copied only once per folder. A failure
    // ends this helper but not the test that called it.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("POLNAR_SOURCE_DIR") + "/resources/dunra/" + name,
                            folder.filePath(name)));
}

// "Sestavy" > "Čerpání ULČ" through the dialog to the preview of either report: the
// rows of the work table as the report's query gives them, totals as the server sums
// them, the period in its head; the dialog stays open and the work tables are gone.
TEST_F(RegisterWindow, DrawingDownPreviewsTheWorkTableInTheQuerysOrder)
{
    insertDrawingDownApplications(db());
    copyShippedTemplate(*m_folder, "cerpU.pts");
    copyShippedTemplate(*m_folder, "cerpP.pts");
    // typ chooses the report and trideni the sort button; -1 means that no sort button is pressed.
    struct Case {
        const char *name;
        int typ;
        int trideni;
        QString title;
        // What the server sums for the report's totals, in the order the report shows them.
        QStringList sums;
    };
    // The summary totals leave out work rows without a document, while the listing's total adds up
    // all of them, so the two kinds need different conditions.
    const QString named = " from tmp88dunra1 where uzn_list1 <> ''";
    const Case cases[] = {
        {"summary by document", 0, 0, "Suma čerpání ULČ", {"sum(mnozstvi1)" + named, "sum(vymera)" + named}},
        {"summary by species", 0, 1, "Suma čerpání ULČ", {"sum(mnozstvi1)" + named, "sum(vymera)" + named}},
        {"listing", 1, -1, "Rozpis ULČ podle přihlášek", {"sum(mnozstvi1) from tmp88dunra1"}},
    };
    TForm1 &form = start();
    ASSERT_TRUE(ui().erpnUL1->isEnabled());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Filled inside the callbacks and checked after the trigger, because the preview, the work
        // tables and the query's rows are gone by then.
        std::vector<PrintedRow> printed, queried;
        QStringList totals, serverTotals, heads, tablesDuringPreview;
        int pages = 0;
        bool stillOpen = false;
        // The callbacks are nested in the order the windows open: the menu item opens the dialog,
        // the first button opens the preview, the preview closes itself, and the second button
        // closes the dialog, which lets trigger() return.
        whenShown<TFcerpani>([&](TFcerpani &dialog) {
            dialog.odData()->setDate(QDate(2006, 3, 1));
            dialog.doData()->setDate(QDate(2006, 3, 31));
            dialog.suitempRadioGroup1()->button(c.typ)->click();
            if (c.trideni >= 0)
                dialog.suitempRadioGroup2()->button(c.trideni)->click();
            // The output has to be matched with the report object that produced it, since sections
            // are found by element address.
            TSestava &report = c.typ == 0 ? dialog.Sestava1() : dialog.Sestava2();
            whenPreviewShown([&](TFormSestP &preview) {
                const PrintedReport output(report, *preview.Store());
                pages = preview.Store()->PageCount();
                printed = output.bodies();
                totals = output.texts(TOddilSestavy::kReportEnd, TSiReportElement::kFunctionValue);
                heads = previewTexts(preview);
                // Must be read while the preview is open; the checks after the trigger expect
                // these tables to be gone.
                tablesDuringPreview = workTables(db());
                // Without a printed row there are no field names to ask for. The later check on
                // the number of rows reports that case.
                if (!printed.empty())
                    queried = queryRows(form.ZQuery2(), printed);
                for (const QString &sum : c.sums)
                    serverTotals << money(db().execute("select " + sum).value(0, 0).toDouble());
                preview.ActionKonec->trigger();
            });
            dialog.suitempBitBtn2()->click();
            // Read after the preview has closed and before the dialog's closing button is pressed,
            // the only moment that shows whether the dialog stayed open.
            stillOpen = dialog.isVisible();
            dialog.suitempBitBtn1()->click();
        });
        ui().erpnUL1->trigger();

        EXPECT_TRUE(stillOpen) << "the dialog stays open for another run";
        EXPECT_GE(pages, 2);
        // Requires a fair number of rows first, since two empty lists would also compare equal.
        ASSERT_GT(printed.size(), 20u);
        EXPECT_EQ(printed, queried);
        EXPECT_EQ(totals, serverTotals);
        // The title counts once per page, so it is compared with the page count and not merely
        // looked for.
        EXPECT_EQ(heads.count(c.title), pages) << "the title on every page";
        EXPECT_TRUE(heads.contains("Od data: 1.3.2006    Do data: 31.3.2006"))
            << heads.join('|').toStdString();
        EXPECT_EQ(tablesDuringPreview, QStringList({"tmp88dunra1", "tmp88dunra12"}));
        EXPECT_TRUE(workTables(db()).isEmpty());
        EXPECT_FALSE(form.ZQuery2().isActive());
        EXPECT_TRUE(m_prompter.prompts().empty());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(RegisterWindow, DrawingDownWithoutItsTemplateSaysSoAndNothingElse)
{
    insertDrawingDownApplications(db());
    // Only the listing's template is copied, while the dialog below asks for the summary, which
    // needs cerpU.pts.
    copyShippedTemplate(*m_folder, "cerpP.pts");
    start();
    bool stillOpen = false;
    whenShown<TFcerpani>([&](TFcerpani &dialog) {
        dialog.odData()->setDate(QDate(2006, 3, 1));
        dialog.doData()->setDate(QDate(2006, 3, 31));
        dialog.suitempRadioGroup1()->button(0)->click();
        dialog.suitempRadioGroup2()->button(0)->click();
        m_prompter.answer(0);
        dialog.suitempBitBtn2()->click();
        stillOpen = dialog.isVisible();
        dialog.suitempBitBtn1()->click();
    });
    ui().erpnUL1->trigger();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].caption, "Chyba");
    EXPECT_EQ(m_prompter.prompts()[0].text, "Nebyl nalezen soubor s předlohou tiskové sestavy \"" +
                                                QDir::current().filePath("cerpU.pts") + "\"");
    EXPECT_TRUE(stillOpen);
    // The work tables must be dropped even when the report could not be shown.
    EXPECT_TRUE(workTables(db()).isEmpty());
}

// A designer that notes the report it is given and closes at once.
class NotingDesigner : public TDesignerFactory
{
public:
    // Holds copies of what the report had at the time, because by the checks the report may have
    // been reset and the work tables dropped.
    struct Seen {
        QString templatePath;
        QString title;
        QStringList fieldNames;
        QStringList parametry;
        QStringList tables;
    };

    // Takes a function that turns a report into a Seen, so each test decides what to note. The
    // object registers itself and withdraws on destruction, so it must stay alive while the window
    // may open a designer.
    explicit NotingDesigner(std::function<Seen(TSestavaTyp &)> note) : m_note(std::move(note))
    {
        RegisterDesignerFactory(this);
    }
    ~NotingDesigner() override { RegisterDesignerFactory(nullptr); }

    // Returns an empty object because nothing is displayed.
    std::unique_ptr<QObject> ShowFormLogo() override { return std::make_unique<QObject>(); }
    std::unique_ptr<TDesignerWindow> CreateDesigner(QWidget *) override
    {
        return std::make_unique<Designer>(*this);
    }

    std::vector<Seen> seen;

private:
    struct Designer : TDesignerWindow {
        explicit Designer(NotingDesigner &factory) : factory(factory) {}
        QWidget &Window() override { return widget; }
        void LockPrintAction() override {}
        // The note is taken here, when the report is handed over with its template and fields
        // loaded. Returning true accepts the report.
        bool AttachReport(TSestavaTyp &report, bool, bool) override
        {
            factory.seen.push_back(factory.m_note(report));
            return true;
        }
        // Returns at once without waiting for input, so the caller continues as after a designer
        // that has been closed.
        int ShowModal() override { return 2; }
        NotingDesigner &factory;
        QWidget widget;
    };
    std::function<Seen(TSestavaTyp &)> m_note;
};

// "Editovat" hands the chosen report to the designer instead of the preview, its
// template and the query's fields loaded, while the work tables hold its rows. The
// check box itself is enabled once the program has its designer.
TEST_F(RegisterWindow, DrawingDownEditovatOpensTheDesignerOnItsTemplate)
{
    insertDrawingDownApplications(db());
    copyShippedTemplate(*m_folder, "cerpU.pts");
    copyShippedTemplate(*m_folder, "cerpP.pts");
    // The path is passed back through the argument. Of the template text only the first line is
    // noted, with trimmed() removing a carriage return left at its end; the work tables are listed
    // at the same moment.
    NotingDesigner designer([this](TSestavaTyp &report) {
        QString path;
        report.GetTemplatePath(path);
        return NotingDesigner::Seen{path, report.Predloha.Text().section(u'\n', 0, 0).trimmed(),
                                    report.FieldNames, report.Parametry, workTables(db())};
    });
    start();
    // Runs both reports in one window, so the second run also shows that the first left nothing
    // behind that would disturb it.
    for (const int typ : {0, 1}) {
        whenShown<TFcerpani>([&](TFcerpani &dialog) {
            dialog.odData()->setDate(QDate(2006, 3, 1));
            dialog.doData()->setDate(QDate(2006, 3, 31));
            dialog.suitempRadioGroup1()->button(typ)->click();
            dialog.suitempRadioGroup2()->button(1)->click();
            EXPECT_TRUE(dialog.editovat()->isEnabled());
            dialog.editovat()->setChecked(true);
            dialog.suitempBitBtn2()->click();
            dialog.suitempBitBtn1()->click();
        });
        ui().erpnUL1->trigger();
    }
    // Checked as fatal because the lines below index both entries.
    ASSERT_EQ(designer.seen.size(), 2u);
    const QStringList parametry{"Od data: 1.3.2006    Do data: 31.3.2006"};
    const QStringList tables{"tmp88dunra1", "tmp88dunra12"};
    EXPECT_EQ(designer.seen[0].templatePath, QDir::current().filePath("cerpU.pts"));
    EXPECT_EQ(designer.seen[0].title, "I,0,\"Suma čerpání ULČ\"");
    // The names come from the query in its column order, so a change to the query's field list has
    // to be repeated here.
    EXPECT_EQ(designer.seen[0].fieldNames,
              QStringList({"ULC", "naz_dru", "naz_odru", "stupen", "cerpano", "plocha"}));
    EXPECT_EQ(designer.seen[1].templatePath, QDir::current().filePath("cerpP.pts"));
    EXPECT_EQ(designer.seen[1].title, "I,0,\"Rozpis ULČ podle přihlášek\"");
    EXPECT_EQ(designer.seen[1].fieldNames,
              QStringList({"ULC", "cerpano", "vymera", "cislo_prih", "nazevpodni", "mnozitel"}));
    for (const NotingDesigner::Seen &seen : designer.seen) {
        EXPECT_EQ(seen.parametry, parametry);
        EXPECT_EQ(seen.tables, tables);
    }
    EXPECT_TRUE(workTables(db()).isEmpty());
    EXPECT_TRUE(m_prompter.prompts().empty());
}

// The program's own designer opens over each template with the query's fields while
// the work tables hold its rows; closing it unchanged asks nothing and drops them.
TEST_F(RegisterWindow, DrawingDownEditovatOpensTheProgramsDesigner)
{
    insertDrawingDownApplications(db());
    copyShippedTemplate(*m_folder, "cerpU.pts");
    copyShippedTemplate(*m_folder, "cerpP.pts");
    RegisterDesignerFactory(&ReportDesignerFactory());
    // Withdraws the factory when the test ends in any way, including by a failed ASSERT, so that
    // later tests do not open this designer.
    struct Unregister {
        ~Unregister() { RegisterDesignerFactory(nullptr); }
    } unregister;
    start();
    m_form->showMaximized();
    struct Seen {
        QString caption;
        QStringList fieldNames;
        int elements = 0;
        QStringList tables;
    };
    std::vector<Seen> seen;
    for (const int typ : {0, 1}) {
        whenShown<TFcerpani>([&](TFcerpani &dialog) {
            dialog.odData()->setDate(QDate(2006, 3, 1));
            dialog.doData()->setDate(QDate(2006, 3, 31));
            dialog.suitempRadioGroup1()->button(typ)->click();
            dialog.suitempRadioGroup2()->button(0)->click();
            EXPECT_TRUE(dialog.editovat()->isEnabled());
            dialog.editovat()->setChecked(true);
            if (typ == 0)
                saveScreenScreenshot("cerp-editovat");
            // Registered before the button is pressed, since the click returns only after the
            // designer has closed.
            whenModalShown<TFormSestE>([&](TFormSestE &designer) {
                // The caption, fields, element count and tables are copied while the designer is
                // open; its design is not available afterwards.
                seen.push_back({designer.windowTitle(), designer.Design()->Sestava.FieldNames,
                                designer.Design()->ElementCount(), workTables(db())});
                // The screenshots are taken for the summary only; the listing is opened just for
                // the checks.
                if (typ == 0) {
                    designer.showNormal();
                    designer.resize(1200, 850);
                    saveScreenshot(designer, "designer-cerpU-100");
                    designer.SetZoom(2); // 50 %
                    saveScreenshot(designer, "designer-cerpU-50");
                }
                // Nothing was edited, so closing must not ask about saving. No answer is queued,
                // and the prompt list is checked to be empty at the end.
                designer.ActionClose->trigger();
            });
            dialog.suitempBitBtn2()->click();
            dialog.suitempBitBtn1()->click();
        });
        ui().erpnUL1->trigger();
    }
    ASSERT_EQ(seen.size(), 2u);
    // The caption joins the title stored in the template with the full path of the template file.
    EXPECT_EQ(seen[0].caption, "Oprava předlohy tiskové sestavy - Suma čerpání ULČ (" +
                                   QDir::current().filePath("cerpU.pts") + ")");
    EXPECT_EQ(seen[0].fieldNames, QStringList({"ULC", "naz_dru", "naz_odru", "stupen", "cerpano", "plocha"}));
    EXPECT_EQ(seen[1].caption, "Oprava předlohy tiskové sestavy - Rozpis ULČ podle přihlášek (" +
                                   QDir::current().filePath("cerpP.pts") + ")");
    EXPECT_EQ(seen[1].fieldNames,
              QStringList({"ULC", "cerpano", "vymera", "cislo_prih", "nazevpodni", "mnozitel"}));
    for (const Seen &s : seen) {
        // A designer that opened with an empty design would have the right caption but no
        // elements.
        EXPECT_GT(s.elements, 0);
        EXPECT_EQ(s.tables, QStringList({"tmp88dunra1", "tmp88dunra12"}));
    }
    EXPECT_TRUE(workTables(db()).isEmpty());
    EXPECT_TRUE(m_prompter.prompts().empty());
}

// Screenshots of the menu item, the dialog over the main window and both previews.
TEST_F(RegisterWindow, DrawingDownLooksAsItShould)
{
    insertDrawingDownApplications(db());
    copyShippedTemplate(*m_folder, "cerpU.pts");
    copyShippedTemplate(*m_folder, "cerpP.pts");
    start();
    m_form->showMaximized();
    QMenu *mainMenu = m_form->menuBar()->actions().front()->menu();
    // Finds the submenu through the action itself. If the first object that shows the action is
    // not a menu, the cast gives null and the test stops at the next line.
    QMenu *reports = qobject_cast<QMenu *>(ui().erpnUL1->associatedObjects().front());
    ASSERT_NE(reports, nullptr);
    // popup() returns at once, unlike exec(), so both menus can be open together for the
    // screenshot.
    mainMenu->popup(m_form->menuBar()->mapToGlobal(QPoint(0, m_form->menuBar()->height())));
    // Places the submenu at the right edge of the main menu, level with its own entry, where it
    // would open for the user.
    reports->popup(mainMenu->geometry().topRight() +
                   QPoint(0, mainMenu->actionGeometry(reports->menuAction()).y()));
    saveScreenScreenshot("cerp-menu");
    reports->close();
    mainMenu->close();

    for (const int typ : {0, 1}) {
        int pages = 0;
        whenShown<TFcerpani>([&](TFcerpani &dialog) {
            dialog.odData()->setDate(QDate(2006, 3, 1));
            dialog.doData()->setDate(QDate(2006, 3, 31));
            dialog.suitempRadioGroup1()->button(typ)->click();
            if (typ == 0)
                dialog.suitempRadioGroup2()->button(0)->click();
            // Checked for both report types, and after the buttons are pressed, so the dialog is
            // examined in the state the user sees.
            expectNothingClipped(dialog);
            if (typ == 0)
                saveScreenScreenshot("cerp-dialog");
            whenPreviewShown([&](TFormSestP &preview) {
                // Copied out because the preview is gone when the page count is checked after the
                // trigger.
                pages = preview.Store()->PageCount();
                preview.showNormal();
                preview.resize(1200, 850);
                const QString name = typ == 0 ? "cerp-summary" : "cerp-listing";
                saveScreenshot(preview, name);
                preview.SetZoom(3);
                saveScreenshot(preview, name + "-64");
                preview.SetZoom(6);
                // Shows the second page and then the last one, where the report's totals are
                // printed.
                preview.ActionPgDn->trigger();
                saveScreenshot(preview, name + "-page2");
                preview.ActionPgLa->trigger();
                saveScreenshot(preview, name + "-last");
                preview.ActionKonec->trigger();
            });
            dialog.suitempBitBtn2()->click();
            dialog.suitempBitBtn1()->click();
        });
        ui().erpnUL1->trigger();
        EXPECT_GE(pages, 1);
    }
}

} // namespace
} // namespace dunra

/*
 * Drives the register's main window TForm1 against a test database and checks what the user sees
 * and what stays on disk. The fixture prepares the program folder, the settings, an updater script
 * and a scripted prompter; a test then inserts its rows, calls start() and works the controls
 * through ui(). Rows come before start() because the list is read there, and answers are queued
 * before the action that prompts. The last list statement is read back from a.txt. closeWindow()
 * and another start() make a restart, with the files in the folders carrying the state across.
 */
#include "platform/data/widgets/DataSetTableModel.h"
#include "platform/ini/IniFile.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/FormStorage.h"
#include "platform/ui/ScriptedPrompter.h"
#include "register/CaptionPanel.h"
#include "register/ListCellDelegate.h"
#include "register/ListColumns.h"
#include "register/ListGrid.h"
#include "register/YearComboBox.h"
#include "register/dunrahla.h"
#include "tests/platform/sql/SilentServer.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/register/RegisterTestSupport.h"
#include "tests/register/SearchTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

using regtest::insertApplication;

// Marks an application that is not cancelled. It falls under zrusena < '1900-12-31', the list's
// normal condition, while a real cancellation date falls under zrusena > '1999-12-31'. A null
// would satisfy neither, which is why the rows set this date explicitly.
const QDate kZeroDate(1899, 12, 30);

class RegisterWindow : public polnartest::SqlTest
{
protected:
    // The base class goes first because logOnLines needs its database. Test mode has to be on
    // before defaultFileName() is asked for, so that the file removed is the one in the test
    // location and not the user's own form state.
    void SetUp() override
    {
        SqlTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(plat::FormStorage::defaultFileName());
        m_folder = std::make_unique<regtest::ProgramFolder>();
        m_folder->writeFile("../Polnar05.ini", regtest::logOnLines(db()) << "CisloPC=88");
        m_folder->writeFile("dunra.ini", {"[TFmozno]", "suiCheckBoxTestVerze_Checked=False"});
        // The updater stand-in notes each run in the folder it runs in.
        QFile updater(m_folder->filePath("../kertu"));
        ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
        // The script appends, so the number of lines is the number of runs. The file name is
        // relative, so the place where it turns up shows the working directory the updater was
        // given.
        updater.write("#!/bin/sh\necho run >> kertu-runs.txt\n");
        // The script is started as a program and needs the execute permission.
        updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The window is freed first, while its folder still exists and form state still goes to the
    // test location; only then is test mode switched off.
    void TearDown() override
    {
        m_form.reset();
        m_folder.reset();
        QStandardPaths::setTestModeEnabled(false);
    }

    // Frees the former window before the next one is built, so the new one reads files that the
    // old one has finished with. References taken from the former form or its ui() are invalid
    // afterwards. It does not call close(); a test about saved state calls closeWindow() first.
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
        m_form->close();
        m_form.reset();
    }

    // Polnar05.ini with the fixture's account, the server on `port`, and `extra` lines.
    void writeLogOn(int port, const QStringList &extra = {})
    {
        QStringList lines = regtest::logOnLines(db());
        // Only the line that begins with SQLport= is replaced; the rest of the account stays as
        // the fixture gives it. This has to be written before start(), which reads the file.
        lines.replaceInStrings(QRegularExpression("^SQLport=.*"), "SQLport=" + QString::number(port));
        m_folder->writeFile("../Polnar05.ini", lines << extra);
    }
    QString sharedSettingsPath() const { return QDir::cleanPath(m_folder->filePath("../Polnar05.ini")); }

    const TForm1Ui &ui() const { return m_form->ui(); }
    plat::DataSetTableModel &listModel() const { return *ui().suiDBGrid1->dataModel(); }
    // Gives the parts of the most recent statement, one to a list entry. Parts that are empty,
    // such as a filter or an order not set, are skipped; leading spaces are kept, so the expected
    // lists have to spell them.
    QStringList statementDump() const
    {
        return QString::fromLatin1(m_folder->readFile("a.txt")).split("\r\n", Qt::SkipEmptyParts);
    }
    // Looks the column up by field name, because its position depends on the saved layout, and
    // returns the displayed text, formatted as the user sees it. An unknown field gives a text
    // that names it, so the comparison fails with a readable reason.
    QString cell(int row, const QString &fieldName) const
    {
        for (int column = 0; column < listModel().columnCount(); ++column) {
            if (listModel().columnFieldName(column) == fieldName)
                return listModel().index(row, column).data().toString();
        }
        return "(no column " + fieldName + ")";
    }
    // The filter and sort commands take their field, and the filter also its value, from the
    // current cell, so this comes before them. A field that is not in the list leaves the
    // selection as it was.
    void selectCell(int row, const QString &fieldName) const
    {
        for (int column = 0; column < listModel().columnCount(); ++column) {
            if (listModel().columnFieldName(column) == fieldName)
                ui().suiDBGrid1->setCurrentIndex(listModel().index(row, column));
        }
    }

    std::unique_ptr<regtest::ProgramFolder> m_folder;
    plat::ScriptedPrompter m_prompter;
    // Refers to m_prompter and is therefore declared after it. The form comes last, so on
    // destruction it goes before the prompter it may still ask.
    plat::ScopedPrompter m_scopedPrompter{m_prompter};
    std::unique_ptr<TForm1> m_form;
};

TEST_F(RegisterWindow, StartFillsTheListWithItsCaptions)
{
    insertApplication(db(), {{"ROK", "2006"}, {"VYMERA", 1500.5}, {"ZRUSENA", kZeroDate}});
    insertApplication(db(), {{"ROK", "2007"}, {"VYMERA", 2.25}, {"ZRUSENA", kZeroDate}});
    // Cancelled on 1 June 2007, so the normal list leaves it out of both the count and the area.
    insertApplication(db(), {{"ROK", "2007"}, {"VYMERA", 100.0}, {"ZRUSENA", QDate(2007, 6, 1)}});

    TForm1 &form = start();
    EXPECT_EQ(form.windowTitle(), "Polnar05 - Evidence přihlášek porostů");
    EXPECT_EQ(listModel().rowCount(), 2);
    // Two rows remain, and 1500.5 + 2.25 = 1502.75 is shown with a no-break space between the
    // thousands and a decimal comma.
    EXPECT_EQ(ui().suiPanelOvladani->caption(), "Ovládání programu     Počet: 2     Výměra: 1\u00a0502,75");
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek");
    EXPECT_EQ(statementDump(), (QStringList{"select * from dunra", " where ", " zrusena < '1900-12-31'"}));
    // The number comes from CisloPC=88 in the settings file, and the start also records it in the
    // table historiem.
    EXPECT_EQ(form.CisloPC(), "88");
    EXPECT_EQ(db().execute("select pc from historiem").value(0, 0), "88");
    EXPECT_TRUE(QFileInfo(m_folder->filePath("data")).isDir());
    EXPECT_TRUE(m_prompter.prompts().empty());
}

TEST_F(RegisterWindow, EmptyListShowsZeroArea)
{
    start();
    EXPECT_EQ(listModel().rowCount(), 0);
    // With no rows the sum is still shown as a number with two decimals, not left blank.
    EXPECT_EQ(ui().suiPanelOvladani->caption(), "Ovládání programu     Počet: 0     Výměra: 0,00");
}

// The day's first start runs the updater in the program folder; the second does not.
TEST_F(RegisterWindow, OnceADayWorkRunsOnTheFirstStartOnly)
{
    start();
    closeWindow();
    start();
    EXPECT_EQ(m_folder->readFile("kertu-runs.txt"), "run\n");
    // The date of the last run is kept in dunra.ini. The path is relative, so this relies on the
    // program folder being the current directory.
    EXPECT_EQ(plat::IniFile("./dunra.ini").readDate("Dnes", "Datum", QDate()), QDate::currentDate());

    // Setting the stored date back one day makes the next start the first of its day, and a second
    // line appears in the run file.
    plat::IniFile("./dunra.ini").writeDate("Dnes", "Datum", QDate::currentDate().addDays(-1));
    start();
    EXPECT_EQ(m_folder->readFile("kertu-runs.txt"), "run\nrun\n");
}

// The updater rewrites the code-list tables, so they are closed before it runs.
TEST_F(RegisterWindow, CodeListRefreshClosesTheTablesAndRunsTheUpdater)
{
    TForm1 &form = start();
    EXPECT_EQ(QDir(form.DsDatabase1().DatabaseName()), QDir(m_folder->filePath("data")));
    // Both tables are given one field, created and opened, because the closing can only be seen on
    // tables that are open.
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
    // The file is read straight after the click, so the click has to return only once the updater
    // has finished.
    EXPECT_EQ(m_folder->readFile("kertu-runs.txt"), "run\nrun\n") << "the start's run and this one";
}

TEST_F(RegisterWindow, MissingUpdaterIsIgnored)
{
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", kZeroDate}});
    // SetUp has already written the script, so it is removed before the start. The list must still
    // fill, and no message may appear.
    QFile::remove(m_folder->filePath("../kertu"));
    start();
    EXPECT_EQ(listModel().rowCount(), 1);
    EXPECT_TRUE(m_prompter.prompts().empty());
}

// Every change rebuilds the statement: filter, cancelled switch, year, order, in that order.
TEST_F(RegisterWindow, StatementFollowsEveryChoice)
{
    // All three rows are cancelled, so the list stays empty until the switch is set, and each
    // count below comes from one choice at a time.
    insertApplication(db(), {{"ROK", "2013"}, {"DATUM", QDate(2013, 5, 2)}, {"ZRUSENA", QDate(2013, 6, 1)}});
    insertApplication(db(), {{"ROK", "2013"}, {"DATUM", QDate(2013, 5, 1)}, {"ZRUSENA", QDate(2013, 6, 1)}});
    insertApplication(db(), {{"ROK", "2012"}, {"DATUM", QDate(2012, 5, 1)}, {"ZRUSENA", QDate(2012, 6, 1)}});
    TForm1 &form = start();

    // The switch replaces the condition on zrusena instead of adding to it: the list now shows
    // cancelled applications only.
    ui().suiCheckBoxZrusene->setChecked(true);
    EXPECT_EQ(statementDump(), (QStringList{"select * from dunra", " where ", " zrusena > '1999-12-31'"}));
    EXPECT_EQ(listModel().rowCount(), 3);

    // Entry 2 of the box is 2013 and leaves two of the three rows. The signal is emitted by hand
    // in place of a user's pick.
    emit ui().suiComboBoxRok->activated(2);
    EXPECT_EQ(statementDump(), (QStringList{"select * from dunra", " where ", " zrusena > '1999-12-31'",
                                            " AND rok = '2013'"}));
    EXPECT_EQ(ui().suiPanelOvladani->caption(), "Ovládání programu     Počet: 2     Výměra: 0,00");

    // Sorting takes the field of the current cell. The row of 2 May was inserted first, so 1 May
    // on top shows that the order comes from the statement.
    selectCell(0, "DATUM");
    ui().Setdtpodlesloupce1->trigger();
    EXPECT_EQ(form.Trideni(), "order by DATUM");
    EXPECT_EQ(statementDump().last(), "order by DATUM");
    EXPECT_EQ(cell(0, "DATUM"), "1.5.2013");

    selectCell(0, "ROK");
    // The current cell holds 2013, which gives ROK = '2013'. The filter now brings its own
    // "where", so the part before the zrusena condition changes from " where " to " AND ".
    form.UdelejFiltr(" = ");
    EXPECT_EQ(statementDump(),
              (QStringList{"select * from dunra", "where ROK = '2013'", " AND ", " zrusena > '1999-12-31'",
                           " AND rok = '2013'", "order by DATUM"}));
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek - filtr: ROK = 2013");

    // Typed text picks no year.
    ui().suiComboBoxRok->setEditText("20");
    emit ui().suiComboBoxRok->lineEdit()->textEdited("20");
    EXPECT_FALSE(statementDump().join('\n').contains("rok ="));
}

TEST_F(RegisterWindow, FilterSurvivesARestartAndPopsStepByStep)
{
    // The first filter keeps the two rows of 2006 and the second the one in kg. Taking the steps
    // back gives one, two and three rows, so every step has a count of its own.
    insertApplication(db(), {{"ROK", "2006"}, {"MJ", "kg"}, {"ZRUSENA", kZeroDate}});
    insertApplication(db(), {{"ROK", "2006"}, {"MJ", "t"}, {"ZRUSENA", kZeroDate}});
    insertApplication(db(), {{"ROK", "2007"}, {"MJ", "kg"}, {"ZRUSENA", kZeroDate}});
    TForm1 &form = start();
    selectCell(0, "ROK");
    form.UdelejFiltr(" = ");
    ASSERT_EQ(listModel().rowCount(), 2);
    selectCell(0, "MJ");
    form.UdelejFiltr(" = ");
    EXPECT_EQ(listModel().rowCount(), 1);
    closeWindow();

    start();
    // The filter state holds the clause for the statement and the text for the caption, and both
    // have to come back after the restart.
    EXPECT_EQ(m_form->filter(), (FilterState{"where ROK = '2006' AND MJ = 'kg'", "ROK = 2006, MJ = kg"}));
    EXPECT_EQ(listModel().rowCount(), 1);
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek - filtr: ROK = 2006, MJ = kg");

    // Each call removes only the last condition and runs the list again.
    ui().FILTRsmazatposledn1->trigger();
    EXPECT_EQ(listModel().rowCount(), 2);
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek - filtr: ROK = 2006");
    ui().FILTRsmazatposledn1->trigger();
    EXPECT_EQ(listModel().rowCount(), 3);
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek");
    // After the last step is gone both history files are present but empty.
    EXPECT_EQ(m_folder->readFile("dunrahla.Fi_"), "");
    EXPECT_EQ(m_folder->readFile("dunrahla.Te_"), "");

    m_prompter.answer(0);
    ui().FILTRzobrazitfiltr1->trigger();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, "Žádný filtr");
    EXPECT_EQ(m_prompter.prompts()[0].icon, plat::PromptIcon::Information);
}

// A stored clause that no filter step writes does not run: one warning, then no filter.
TEST_F(RegisterWindow, DamagedHistoryLineWarnsOnceAndIsNotRun)
{
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", kZeroDate}});
    insertApplication(db(), {{"ROK", "2007"}, {"ZRUSENA", kZeroDate}});
    // Each line is one filter step and holds the whole clause up to that step; the last line is
    // the one in force. Line n of the .Te_ file is the caption text for line n of the .Fi_ file,
    // so the two have to stay the same length.
    m_folder->writeFile("dunrahla.Fi_", {"where ROK = '2006'", "where ROK = '2006'; delete from dunra"});
    m_folder->writeFile("dunrahla.Te_", {"ROK = 2006", "ROK = 2006"});
    m_prompter.answer(0);

    TForm1 &form = start();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].caption, "Polnar05");
    EXPECT_EQ(m_prompter.prompts()[0].icon, plat::PromptIcon::Warning);
    EXPECT_EQ(listModel().rowCount(), 2);
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek");
    // Counted directly in the database: had the added "delete" run, the table would be empty.
    EXPECT_EQ(db().execute("select count(*) from dunra").value(0, 0).toInt(), 2);

    // Building the statement again meets the same damaged line but must not warn a second time.
    form.UdelejSQL();
    EXPECT_EQ(m_prompter.prompts().size(), 1u) << "warned once";
    // Taking the damaged step back restores the sound one before it.
    ui().FILTRsmazatposledn1->trigger();
    EXPECT_EQ(listModel().rowCount(), 1);
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek - filtr: ROK = 2006");
}

TEST_F(RegisterWindow, ClearWholeFilter)
{
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", kZeroDate}});
    insertApplication(db(), {{"ROK", "2007"}, {"ZRUSENA", kZeroDate}});
    m_folder->writeFile("dunrahla.Fi_", {"where ROK = '2006'"});
    m_folder->writeFile("dunrahla.Te_", {"ROK = 2006"});
    start();
    ASSERT_EQ(listModel().rowCount(), 1);
    // Unlike the step-by-step command, this empties the whole history at once; the caption text
    // then reads "Žádný filtr" and the clause is empty.
    ui().FILTRsmazatcelfiltr1->trigger();
    EXPECT_EQ(listModel().rowCount(), 2);
    EXPECT_EQ(m_form->filter(), (FilterState{"", "Žádný filtr"}));
    EXPECT_EQ(m_folder->readFile("dunrahla.Fi_"), "");
}

// A title click sorts in memory until the next statement; the server order stays.
TEST_F(RegisterWindow, TitleSortLastsUntilTheNextStatement)
{
    // The values are chosen so that the two orders are opposite: by ROK the rows come as C, B, A
    // and by PODNIK as A, B, C. The first row alone therefore tells which order is in force.
    insertApplication(db(), {{"ROK", "2006"}, {"PODNIK", "B"}, {"MJ", "kg"}, {"ZRUSENA", kZeroDate}});
    insertApplication(db(), {{"ROK", "2007"}, {"PODNIK", "A"}, {"MJ", "t"}, {"ZRUSENA", kZeroDate}});
    insertApplication(db(), {{"ROK", "2005"}, {"PODNIK", "C"}, {"MJ", "g"}, {"ZRUSENA", kZeroDate}});
    TForm1 &form = start();
    selectCell(0, "ROK");
    ui().Setdtpodlesloupce1->trigger();
    ASSERT_EQ(cell(0, "ROK"), "2005");

    // The search dialog that follows the sort closes with storno.
    EXPECT_TRUE(searchtest::whileSearching([&] { emit ui().suiDBGrid1->titleClicked("PODNIK"); },
                                           [](TSearchForm2 &) {}));
    EXPECT_EQ(cell(0, "PODNIK"), "A");
    EXPECT_EQ(cell(2, "PODNIK"), "C");

    // The new statement drops the sort in memory, and the rows return to the order by ROK that the
    // server delivers.
    form.UdelejSQL();
    EXPECT_EQ(form.ZQuery1().sortedFields(), "");
    EXPECT_EQ(cell(0, "ROK"), "2005");
    EXPECT_EQ(cell(2, "ROK"), "2007");
}

TEST_F(RegisterWindow, NotRecognisedAreaIsRed)
{
    insertApplication(db(), {{"ROK", "2006"}, {"NEUZN_PLO", 0.5}, {"ZRUSENA", kZeroDate}});
    insertApplication(db(), {{"ROK", "2007"}, {"NEUZN_PLO", 0.0}, {"ZRUSENA", kZeroDate}});
    insertApplication(db(), {{"ROK", "2008"}, {"ZRUSENA", kZeroDate}});
    insertApplication(db(), {{"ROK", "2009"}, {"UZN_PLOCH", 3.0}, {"ZRUSENA", kZeroDate}});
    start();
    // Sorting by ROK fixes the rows as 2006 to 2009, so the numbers 0 to 3 below match the order
    // of insertion.
    selectCell(0, "ROK");
    ui().Setdtpodlesloupce1->trigger();
    const auto isRed = [this](int row, const QString &fieldName) {
        for (int column = 0; column < listModel().columnCount(); ++column) {
            if (listModel().columnFieldName(column) == fieldName)
                return ListCellDelegate::isWarningCell(listModel().index(row, column));
        }
        return false;
    };
    // Only a value above zero in NEUZN_PLO is marked. Zero and null are not, and neither is 3.0 in
    // the neighbouring field UZN_PLOCH.
    EXPECT_TRUE(isRed(0, "NEUZN_PLO"));
    EXPECT_FALSE(isRed(1, "NEUZN_PLO"));
    EXPECT_FALSE(isRed(2, "NEUZN_PLO")) << "null";
    EXPECT_FALSE(isRed(3, "UZN_PLOCH"));
}

// The user's column layout comes back at the next start, until "Smazat nastavení seznamu".
TEST_F(RegisterWindow, ColumnLayoutIsKeptUntilForgotten)
{
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", kZeroDate}});
    start();
    QHeaderView *titles = ui().suiDBGrid1->horizontalHeader();
    // The columns have not been moved yet, so section 1 is the second column both by position and
    // by model index. It gets a width unlikely to be a default and goes to the front.
    titles->resizeSection(1, 222);
    titles->moveSection(1, 0);
    closeWindow();
    ASSERT_TRUE(QFile::exists(m_folder->filePath("dunrahla.slo")));

    start();
    QList<ListColumn> columns = ui().suiDBGrid1->listColumns();
    ASSERT_FALSE(columns.isEmpty());
    EXPECT_EQ(columns[0], (ListColumn{"DATUM", "DATUM", 222, true}));
    // The earlier header went with the earlier window, so the pointer is fetched again. Position
    // and model column can differ after a move, and logicalIndex(0) gives the model column that is
    // shown first.
    titles = ui().suiDBGrid1->horizontalHeader();
    EXPECT_EQ(titles->sectionSize(titles->logicalIndex(0)), 222);
    EXPECT_EQ(listModel().columnFieldName(titles->logicalIndex(0)), "DATUM");
    // The layout also outlives a new statement.
    m_form->UdelejSQL();
    EXPECT_EQ(listModel().columnFieldName(titles->logicalIndex(0)), "DATUM");
    EXPECT_EQ(titles->sectionSize(titles->logicalIndex(0)), 222);

    // This command closes the window itself, and closing normally saves the layout. The file must
    // still be absent after the form is freed, otherwise the old layout would return at the next
    // start.
    ui().Smazatnastavenseznamu1->trigger();
    EXPECT_FALSE(m_form->isVisible());
    m_form.reset();
    EXPECT_FALSE(QFile::exists(m_folder->filePath("dunrahla.slo")));

    start();
    columns = ui().suiDBGrid1->listColumns();
    EXPECT_EQ(columns, builtInListColumns());
}

TEST_F(RegisterWindow, CancelledSwitchAndYearAreKeptBetweenStarts)
{
    start();
    ui().suiCheckBoxZrusene->setChecked(true);
    emit ui().suiComboBoxRok->activated(3);
    closeWindow();
    start();
    // The restored choices are also in force at once: the start's own statement already carries
    // the cancelled condition and the year, 2012 for entry 3.
    EXPECT_TRUE(ui().suiCheckBoxZrusene->isChecked());
    EXPECT_EQ(ui().suiComboBoxRok->itemIndex(), 3);
    EXPECT_EQ(statementDump(), (QStringList{"select * from dunra", " where ", " zrusena > '1999-12-31'",
                                            " AND rok = '2012'"}));
}

TEST_F(RegisterWindow, MenuItemsOfLaterWorkAreDisabled)
{
    start();
    for (const QAction *action :
         {ui().Tiskdokladu1, ui().erpnUL1, ui().Stedisko1, ui().Stediska1, ui().Zkladnopis1})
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
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", kZeroDate}});
    insertApplication(db(), {{"ROK", "2007"}, {"ZRUSENA", kZeroDate}});
    m_folder->writeFile("dunrahla.Fi_", {"where ROK = '2006'"});
    m_folder->writeFile("dunrahla.Te_", {"ROK = 2006"});
    // Port 1 takes the place of the test server's port, so the connection fails and the start
    // gives its one message.
    writeLogOn(1);
    m_prompter.answer(0);

    TForm1 &form = start();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_TRUE(m_prompter.prompts()[0].text.startsWith("Nepodařilo se připojit k SQL serveru."));
    // The filter is read from its files without the database, so it is there although the query
    // could not be opened.
    EXPECT_EQ(form.filter(), (FilterState{"where ROK = '2006'", "ROK = 2006"}));
    EXPECT_FALSE(form.ZQuery1().isActive());

    // Corrects the port on the living form, without a restart. Choosing entry 0, which adds no
    // year, runs the statement and connects on the way; the filter from the files then leaves one
    // of the two rows, and no further message appears.
    form.ZConnection1().setPort(db().port());
    emit ui().suiComboBoxRok->activated(0);
    EXPECT_EQ(listModel().rowCount(), 1);
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek - filtr: ROK = 2006");
    EXPECT_EQ(m_prompter.prompts().size(), 1u);
}

// A server that takes the connection and never answers ends the start with a
// message once the connect timeout from the settings has run out.
TEST_F(RegisterWindow, ServerThatNeverAnswersEndsTheStartWithAMessage)
{
    // Has to live until the start is over, because the timeout only applies while something holds
    // the connection open without answering.
    const polnartest::SilentServer silent;
    // One second keeps the test short, and the same number has to appear in the message.
    writeLogOn(silent.port(), {"SQLConnectTimeout=1"});
    m_prompter.answer(0);

    start();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    const QStringList lines = m_prompter.prompts()[0].text.split('\n');
    EXPECT_EQ(lines.value(0), "Nepodařilo se připojit k SQL serveru.");
    EXPECT_TRUE(lines.contains("Server neodpověděl do 1 s.")) << lines.join('|').toStdString();
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek");
}

// The connection error names the server, port, database and the settings file
// used, or that file as missing; never the password.
TEST_F(RegisterWindow, ConnectionErrorNamesTheSettingsUsed)
{
    // The first case takes port and database from the file. In the second the file is absent, and
    // the defaults 3306 and polnar appear in their place.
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
        QFile::remove(m_folder->filePath("../Polnar05.ini"));
        if (c.sharedFile) {
            m_folder->writeFile("../Polnar05.ini",
                                {"[LogON]", "IP=127.0.0.1", "SQLport=1", "Database=evidence", "User=pol",
                                 "Password=Tajne-Heslo-77"});
        }
        // When the shared file is missing, this is the one place in the test that still gives an
        // address. It is rewritten in each pass, after the former window has saved its state and
        // closed.
        m_folder->writeFile("dunra.ini",
                            {"[TFmozno]", "EditIP_Text=127.0.0.1", "suiCheckBoxTestVerze_Checked=False"});
        m_prompter.answer(0);
        // Both cases share the fixture's prompter, so each one looks for exactly one prompt more
        // than before.
        const size_t before = m_prompter.prompts().size();
        start();
        ASSERT_EQ(m_prompter.prompts().size(), before + 1);
        const plat::ScriptedPrompter::Prompt &prompt = m_prompter.prompts().back();
        const QStringList lines = prompt.text.split('\n');
        // Makes sure that the three lines compared below exist before they are indexed.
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
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", kZeroDate}});
    // Each case blocks one of the two files and states which half of the user's changes has to
    // survive.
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
        // Both files are removed so that nothing saved in the previous pass, nor in an earlier
        // one, can pass for a result of this one.
        QFile::remove(m_folder->filePath("dunrahla.slo"));
        QFile::remove(plat::FormStorage::defaultFileName());
        start();
        // One change for each kind of state: the switch and the year belong to the form state, the
        // width 123 to the column file.
        ui().suiCheckBoxZrusene->setChecked(true);
        emit ui().suiComboBoxRok->activated(3);
        ui().suiDBGrid1->horizontalHeader()->resizeSection(0, 123);
        // A folder where the file should go cannot be replaced by a file.
        ASSERT_TRUE(QDir().mkpath(c.blocked));
        m_prompter.answer(0);
        closeWindow();
        // The single queued answer was used up, so a prompt did appear while closing.
        ASSERT_EQ(m_prompter.unusedAnswers(), 0u) << "the failure is reported";
        // The folder has to go before the next start, which would otherwise meet it where it
        // expects a file.
        ASSERT_TRUE(QDir(c.blocked).removeRecursively());

        start();
        EXPECT_EQ(ui().suiCheckBoxZrusene->isChecked(), c.formStateSaved);
        EXPECT_EQ(ui().suiComboBoxRok->itemIndex(), c.formStateSaved ? 3 : 0);
        // value(0) gives a default column when the list is empty, so a lost layout fails the
        // comparison instead of stopping the program.
        EXPECT_EQ(ui().suiDBGrid1->listColumns().value(0).width == 123, c.columnsSaved);
        closeWindow();
    }
}

// Filter values are data: the caption shows them as typed, tags and all.
TEST_F(RegisterWindow, MarkupInDataShowsAsTyped)
{
    const QString podnik = "<b>Tučně</b> a.s.";
    insertApplication(db(), {{"ROK", "2006"}, {"NAZEVPODNI", podnik}, {"ZRUSENA", kZeroDate}});
    TForm1 &form = start();
    selectCell(0, "NAZEVPODNI");
    form.UdelejFiltr(" = ");
    EXPECT_EQ(ui().suiPanelSeznam->caption(), "Seznam přihlášek - filtr: NAZEVPODNI = " + podnik);
    int shown = 0;
    // Qt's default label format guesses whether a text is rich, and would then draw "<b>" as bold
    // and hide the tags. Every label that carries the value has to be set to plain text, and the
    // count makes sure that at least one was examined.
    for (const QLabel *label : form.findChildren<QLabel *>()) {
        if (!label->text().contains(podnik))
            continue;
        ++shown;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    EXPECT_EQ(shown, 1);
}

// A list statement that fails after the start is shown from each control that
// runs it, and the window goes on.
TEST_F(RegisterWindow, StatementThatFailsAfterStartIsShownAndTheWindowGoesOn)
{
    insertApplication(db(), {{"ROK", "2006"}, {"ZRUSENA", kZeroDate}});
    start();
    const QString caption = ui().suiPanelOvladani->caption();
    // With the table renamed, any list statement fails in the server while the row itself is kept
    // for the end of the test.
    db().execute("rename table dunra to dunra_pryc");
    // Each entry is a different way for the user to run the list statement, and each has to report
    // the failure by itself.
    const std::pair<const char *, std::function<void()>> controls[] = {
        {"jen zrušené", [this] { ui().suiCheckBoxZrusene->toggle(); }},
        {"year", [this] { emit ui().suiComboBoxRok->activated(2); }},
        {"sort", [this] { ui().Setdtpodlesloupce1->trigger(); }},
        {"clear filter", [this] { ui().FILTRsmazatcelfiltr1->trigger(); }},
    };
    for (const auto &[name, use] : controls) {
        SCOPED_TRACE(name);
        // The sort command needs a current cell, so the selection is renewed before every control.
        selectCell(0, "ROK");
        m_prompter.answer(0);
        const size_t before = m_prompter.prompts().size();
        use();
        ASSERT_EQ(m_prompter.prompts().size(), before + 1);
        EXPECT_TRUE(m_prompter.prompts().back().text.contains("dunra' doesn't exist"))
            << m_prompter.prompts().back().text.toStdString();
        // The count and area of the last successful statement stay; a failed one must not show an
        // empty list as a result.
        EXPECT_EQ(ui().suiPanelOvladani->caption(), caption);
    }
    db().execute("rename table dunra_pryc to dunra");
    // The switch and year chosen above stayed set although their statements failed. Both are put
    // back, because the only row is not cancelled and is from 2006, so cancelled rows of 2013
    // would leave the list empty.
    ui().suiCheckBoxZrusene->setChecked(false);
    emit ui().suiComboBoxRok->activated(0);
    EXPECT_EQ(listModel().rowCount(), 1);
}

} // namespace
} // namespace dunra

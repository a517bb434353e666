/*
 * Runs the XLS export dialog against a real main window and a test database, then reads the
 * written workbook back and compares its cells as tagged strings. The fixture puts settings files
 * into a program folder and four applications into the table before it creates the window, because
 * the list is expected to be filled from the start. An export test may filter or sort the window's
 * query, then sends the dialog through folder, choice and OK and checks the sheet. The other tests
 * cover the remembered folder, an unwritable folder, the popup item and a closed query.
 */
#include "platform/error/EDatabaseError.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "platform/text/DayNumber.h"
#include "platform/ui/FormStorage.h"
#include "platform/ui/ScriptedPrompter.h"
#include "register/excel/XlsSheets.h"
#include "register/excel/doXLS.h"
#include "register/list/ListGrid.h"
#include "register/list/YearComboBox.h"
#include "register/mainwindow/dunrahla.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/register/support/RegisterTestSupport.h"
#include "tests/register/support/WorkbookReader.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

using regtest::insertApplication;
using regtest::readWorkbook;
using regtest::WorkbookSheet;

// Cells are compared as text with a type tag: "s:" for a string, "n:" for a number, "d:" for a
// date followed by a bar and its number format. A blank cell is an empty string.
const QString kDate20060503 = QStringLiteral("d:2006-05-03T00:00:00|d.m.yyyy");
// Day 1 of Excel's 1900 date system. It lies before the 29 February 1900 that Excel wrongly
// counts, so a serial number that is right for 2006 can still be one off here.
const QString kDate19000101 = QStringLiteral("d:1900-01-01T00:00:00|d.m.yyyy");

class XlsExport : public polnartest::SqlTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the log-on lines and the inserted rows below both
        // take db().
        SqlTest::SetUp();
        // Test mode goes on before the form storage file is removed, so a path taken from
        // QStandardPaths leads to the test location and not to the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        // A folder remembered by an earlier test would otherwise become the starting folder of the
        // dialog.
        QFile::remove(plat::FormStorage::defaultFileName());
        m_folder = std::make_unique<regtest::ProgramFolder>();
        m_folder->writeFile("../Polnar05.ini", regtest::logOnLines(db()));
        m_folder->writeFile("dunra.ini", {"[TFmozno]", "suiCheckBoxTestVerze_Checked=False"});
        // An executable stub with nothing but its shebang line. Its path is handed to the main
        // window in the startup options below.
        m_folder->writeFile("../kertu", {"#!/bin/sh"});
        QFile(m_folder->filePath("../kertu")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        // The user's layout: some columns moved, one hidden, titles of their own.
        m_folder->writeFile("dunrahla.slo",
                            {"NAZEVPODNI\t150\t1\tNázev podniku", "VYMERA\t80\t1\tVýměra", "ROK\t40\t0\tRok",
                             "DATUM\t80\t1\tDatum", "ZRUSENA\t80\t1\tZrušena"});
        ASSERT_TRUE(QDir(m_folder->path()).mkpath("../export"));
        // The ".." is resolved here because the tests compare this path as a string with the
        // dialog's folder and label.
        m_exportFolder = QDir::cleanPath(m_folder->filePath("../export"));

        // Inserted first, yet it has the largest area, the later seed kind and the highest
        // applicant number of the 2006 rows. An export left in insertion order therefore fails
        // each of the sorted expectations.
        m_zelesice = insertApplication(db(), {{"ROK", "2006"},
                                              {"DATUM", QDate(2006, 5, 3)},
                                              {"PODNIK", "0101"},
                                              {"NAZEVPODNI", "Šlechtitelská stanice Želešice"},
                                              {"NOMENKLA", "B"},
                                              {"VYMERA", 1500.5},
                                              {"ZRUSENA", plat::zeroDate()}});
        m_caslav = insertApplication(db(), {{"ROK", "2006"},
                                            {"DATUM", QDate(1900, 1, 1)},
                                            {"PODNIK", "0001"},
                                            {"NAZEVPODNI", "Agro Čáslav"},
                                            {"NOMENKLA", "A"},
                                            {"VYMERA", 2.25},
                                            {"ZRUSENA", plat::zeroDate()}});
        // Has neither DATUM nor NAZEVPODNI, so it shows what an unset date and an unset text
        // become in the sheet: blank cells. Its year keeps it out of the lists filtered to 2006.
        m_older = insertApplication(db(), {{"ROK", "2005"},
                                           {"PODNIK", "0001"},
                                           {"NOMENKLA", "C"},
                                           {"VYMERA", 100.0},
                                           {"ZRUSENA", plat::zeroDate()}});
        // A real date in ZRUSENA marks the row as cancelled, whereas the zero date of the others
        // means not cancelled. Only the whole-table export may contain it.
        m_cancelled = insertApplication(db(), {{"ROK", "2006"},
                                               {"PODNIK", "0002"},
                                               {"NOMENKLA", "A"},
                                               {"VYMERA", 7.0},
                                               {"ZRUSENA", QDate(2007, 6, 1)}});
        // Created last, once the ini file, the column layout and the rows are all in place for it
        // to load.
        m_form = std::make_unique<TForm1>(StartupOptions{0, m_folder->filePath("../kertu"), {}});
        m_form->show();
    }

    void TearDown() override
    {
        // The window goes before the folder, since it was given paths inside that folder.
        m_form.reset();
        m_folder.reset();
        QStandardPaths::setTestModeEnabled(false);
    }

    // The dialog is shown without a modal loop, so the test keeps control. It has the main window
    // as parent but belongs to the returned pointer, which must be gone before the window is
    // destroyed.
    std::unique_ptr<TFdoXLS> openDialog()
    {
        auto dialog = std::make_unique<TFdoXLS>(
            XlsExportSources{m_form->ui().suiDBGrid1, &m_form->ZQuery1(), &m_form->ZConnection1()},
            m_folder->path(), m_form.get());
        dialog->show();
        return dialog;
    }

    // Exports into the export folder as the user does: folder, choice, "OK".
    WorkbookSheet exportSheet(int mode)
    {
        auto dialog = openDialog();
        dialog->setFolder(m_exportFolder);
        dialog->suiRadioGroup1()->button(mode)->setChecked(true);
        dialog->suiButton1()->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
        const auto sheets = readWorkbook(exportFile());
        EXPECT_EQ(sheets.size(), 1);
        // value(0) gives an empty sheet when the workbook could not be read, so the caller's
        // comparisons fail instead of the process crashing.
        return sheets.value(0);
    }
    QString exportFile() const { return m_exportFolder + QStringLiteral("/dunra.xls"); }

    // The cells of one column of the list's fields, found by the title row.
    static QStringList column(const WorkbookSheet &sheet, const QString &fieldName)
    {
        // A missing title gives -1, and each data row then yields "(no column)", which makes the
        // failure readable. A row shorter than the title row yields an empty string.
        const qsizetype index = sheet.rows.value(0).indexOf(QStringLiteral("s:") + fieldName);
        QStringList cells;
        for (qsizetype row = 1; row < sheet.rows.size(); ++row)
            cells.append(index < 0 ? QStringLiteral("(no column)") : sheet.rows[row].value(index));
        return cells;
    }
    // Record ids in the notation of number cells, in the order given: {7, 3} becomes "n:7", "n:3".
    QStringList ids(const std::initializer_list<int> &rows) const
    {
        QStringList cells;
        for (int id : rows)
            cells.append(QStringLiteral("n:%1").arg(id));
        return cells;
    }

    std::unique_ptr<regtest::ProgramFolder> m_folder;
    QString m_exportFolder;
    plat::ScriptedPrompter m_prompter;
    // Declared after the prompter it installs, so it is destroyed first and never refers to a dead
    // one.
    plat::ScopedPrompter m_scopedPrompter{m_prompter};
    std::unique_ptr<TForm1> m_form;
    int m_zelesice = 0;
    int m_caslav = 0;
    int m_older = 0;
    int m_cancelled = 0;
};

// Choice 0: the grid as shown (the user's columns in their order, hidden ones
// left out, their titles) and its rows in the grid's order, here sorted in
// memory; an existing file is replaced.
TEST_F(XlsExport, ShownColumnsAndRowsOfTheGrid)
{
    {
        // The inner block closes the file before the export has to replace it.
        QFile old(exportFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older export");
    }
    // Ascending area gives 2.25, 100, 1500.5. The cancelled row with 7 would stand second if the
    // list let it through.
    m_form->ZQuery1().setSortedFields(QStringLiteral("VYMERA"));
    const WorkbookSheet sheet = exportSheet(TFdoXLS::SelectedRowsSelectedColumns);
    EXPECT_EQ(sheet.name, QStringLiteral("Sheet1"));
    // ROK is missing because its flag in the layout file is 0. The other titles are the user's own
    // texts in the layout's order, not field names.
    const QList<QStringList> expected{
        {"s:Název podniku", "s:Výměra", "s:Datum", "s:Zrušena"},
        {"s:Agro Čáslav", "n:2.25", kDate19000101, ""},
        {"", "n:100", "", ""},
        {"s:Šlechtitelská stanice Želešice", "n:1500.5", kDate20060503, ""},
    };
    EXPECT_EQ(sheet.rows, expected);
    EXPECT_EQ(QDir::currentPath(), m_folder->path());
}

// Choice 1: every field of the list query, its rows as filtered (year 2006,
// not cancelled) and sorted in memory.
TEST_F(XlsExport, EveryFieldOfTheListedRows)
{
    YearComboBox *years = m_form->ui().suiComboBoxRok;
    years->setItemIndex(years->findText("2006"));
    m_form->UdelejSQL();
    // Seed kind A comes before B, so Čáslav precedes Želešice, the reverse of their insertion.
    m_form->ZQuery1().setSortedFields(QStringLiteral("NOMENKLA"));
    const WorkbookSheet sheet = exportSheet(TFdoXLS::SelectedRowsAllFields);

    EXPECT_EQ(sheet.name, QStringLiteral("přihlášky"));
    QStringList fieldNames;
    for (const plat::Field *field : m_form->ZQuery1().fields())
        fieldNames.append(QStringLiteral("s:") + field->fieldName());
    EXPECT_EQ(sheet.rows.value(0), fieldNames);
    EXPECT_EQ(column(sheet, "id"), ids({m_caslav, m_zelesice}));
    EXPECT_EQ(column(sheet, "NAZEVPODNI"),
              (QStringList{"s:Agro Čáslav", "s:Šlechtitelská stanice Želešice"}));
    EXPECT_EQ(column(sheet, "VYMERA"), (QStringList{"n:2.25", "n:1500.5"}));
    EXPECT_EQ(column(sheet, "DATUM"), (QStringList{kDate19000101, kDate20060503}));
    EXPECT_EQ(column(sheet, "ZRUSENA"), (QStringList{"", ""}));
    // ICO was never set on either row. The column must still be there, with blank cells.
    EXPECT_EQ(column(sheet, "ICO"), (QStringList{"", ""}));
}

// Choice 2: the whole table by year, applicant and seed kind, cancelled
// applications included, whatever the list shows.
TEST_F(XlsExport, WholeTableInItsOwnOrder)
{
    YearComboBox *years = m_form->ui().suiComboBoxRok;
    years->setItemIndex(years->findText("2006"));
    m_form->UdelejSQL();
    const WorkbookSheet sheet = exportSheet(TFdoXLS::AllRowsAllFields);

    EXPECT_EQ(sheet.name, QStringLiteral("přihlášky"));
    EXPECT_EQ(sheet.rows.value(0).value(0), QStringLiteral("s:ROK"));
    EXPECT_EQ(sheet.rows.value(0).size(), m_form->ZQuery1().fieldCount());
    // 2005 comes first. Within 2006 the applicants follow as 0001, 0002 and 0101, which puts the
    // cancelled row between the other two.
    EXPECT_EQ(column(sheet, "id"), ids({m_older, m_caslav, m_cancelled, m_zelesice}));
    EXPECT_EQ(column(sheet, "ZRUSENA"), (QStringList{"", "", "d:2007-06-01T00:00:00|d.m.yyyy", ""}));
    // The list keeps its own rows.
    EXPECT_EQ(m_form->ZQuery1().recordCount(), 2);
}

// The folder is kept in the form state; a kept folder that is gone gives the
// program folder. The current folder never moves.
TEST_F(XlsExport, FolderIsKeptBetweenUses)
{
    {
        auto dialog = openDialog();
        EXPECT_EQ(dialog->folder(), m_folder->path());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export do DUNRA.XLS"));
        EXPECT_EQ(dialog->suiRadioGroup1()->checkedId(), TFdoXLS::SelectedRowsSelectedColumns);
        // The user picks the folder in the tree; the label follows.
        QTreeView *tree = dialog->DirectoryListBox1();
        // The cast relies on the tree's model being a QFileSystemModel. Its index(path) is valid
        // only for an existing path, which the fixture created.
        tree->setCurrentIndex(static_cast<QFileSystemModel *>(tree->model())->index(m_exportFolder));
        EXPECT_EQ(dialog->Label1()->text(), m_exportFolder);
        // Leaving by the second button rejects the dialog and writes no workbook, yet the folder
        // picked is remembered for the next opening.
        dialog->suiButton2()->click();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(QFile::exists(exportFile()));
    }
    // The temporary dialog is destroyed at the end of this statement, before the folder is removed
    // below.
    EXPECT_EQ(openDialog()->folder(), m_exportFolder);
    ASSERT_TRUE(QDir(m_exportFolder).removeRecursively());
    EXPECT_EQ(openDialog()->folder(), m_folder->path());
    EXPECT_EQ(QDir::currentPath(), m_folder->path());
}

// A folder the export cannot write to: the error dialog names the file, the
// previous export stays, the dialog stays open.
TEST_F(XlsExport, UnwritableFolderKeepsThePreviousFile)
{
    {
        QFile old(exportFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older export");
    }
    const ReadOnlyFolder readOnly(m_exportFolder);
    // Where permissions do not bind the current user the export would succeed, so there is nothing
    // to test.
    if (!readOnly.locked())
        GTEST_SKIP() << "this file system lets the superuser write into any folder";

    auto dialog = openDialog();
    dialog->setFolder(m_exportFolder);
    // The answer is queued before the click, because the error prompt is raised and answered
    // inside it.
    m_prompter.answer(0);
    dialog->suiButton1()->click();
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].icon, plat::PromptIcon::Stop);
    EXPECT_TRUE(m_prompter.prompts()[0].text.contains(QDir::toNativeSeparators(exportFile())))
        << m_prompter.prompts()[0].text.toStdString();
    EXPECT_TRUE(dialog->isVisible());
    QFile old(exportFile());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("an older export"));
}

// The list's popup item opens the dialog on the main window.
TEST_F(XlsExport, PopupItemOpensTheDialog)
{
    QAction *item = m_form->ui().ExportvybranchdajdoXLS1;
    ASSERT_TRUE(item->isEnabled());
    QString shown;
    // Triggering the item blocks in the dialog's own event loop, so the check is queued beforehand
    // and runs inside that loop. It closes whatever modal window it finds, even a wrong one, so
    // that trigger() returns.
    QTimer::singleShot(0, [&shown] {
        QWidget *modal = QApplication::activeModalWidget();
        if (qobject_cast<TFdoXLS *>(modal))
            shown = modal->windowTitle();
        if (modal)
            modal->close();
    });
    item->trigger();
    EXPECT_EQ(shown, QStringLiteral("Export do DUNRA.XLS"));
}

// A list that did not open (the server was down) gives no workbook, so an
// earlier export is not replaced by an empty one.
TEST(XlsSheets, ClosedListGivesNoSheet)
{
    // A query that was never opened has no fields to export. It must throw rather than return a
    // sheet with nothing in it.
    plat::SqlQuery closed;
    EXPECT_THROW(dataSetSheet(closed), plat::EDatabaseError);
}

} // namespace
} // namespace dunra

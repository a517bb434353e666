/*
 * Builds the surroundings in which the entry tests run the real main window. SetUp lays down the
 * settings, the updater script and the dBase code lists, and start() then writes dunra.ini and
 * opens the window. The remaining helpers act as the user through focus and key events, or read
 * results from the work table, the splitter and the database. Answers to prompts are queued before
 * the action that asks for them.
 */
#include "tests/register/mainwindow/EntryTestSupport.h"

#include "dbf/components/DsDatabase.h"
#include "platform/ui/FormStorage.h"
#include "register/entry/EntryTab.h"
#include "tests/platform/data/AppendRows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSplitter>
#include <QStandardPaths>

namespace regtest
{

// With this clock the time part of a record identifier is 060503140509.
const QDateTime kEntryNow(QDate(2006, 5, 3), QTime(14, 5, 9));

void writeDbfTable(const QString &folder, const QString &name, const plat::FieldDefs &defs,
                   const QList<QVariantList> &rows)
{
    // The database is declared before the table that points to it, so it is destroyed after the
    // table.
    TDsDatabase database;
    database.SetDatabaseName(folder);
    TDsDbfTable table;
    table.SetDatabase(&database);
    table.SetTableName(name);
    // The definitions must be set before CreateTable, which lays out the file from them. The table
    // is opened for the rows after that.
    table.setFieldDefs(defs);
    table.CreateTable();
    table.open();
    appendRows(table, rows);
    table.close();
}

void writePartners(const QString &folder)
{
    plat::FieldDefs defs;
    defs.add(QStringLiteral("ico"), plat::FieldType::String, 10);
    defs.add(QStringLiteral("zadatel"), plat::FieldType::String, 4);
    defs.add(QStringLiteral("nazevpodni"), plat::FieldType::String, 30);
    defs.add(QStringLiteral("sidlo"), plat::FieldType::String, 30);
    defs.add(QStringLiteral("ulicecislo"), plat::FieldType::String, 30);
    defs.add(QStringLiteral("psc"), plat::FieldType::String, 6);
    defs.add(QStringLiteral("posta"), plat::FieldType::String, 30);
    defs.add(QStringLiteral("kodpar"), plat::FieldType::String, 20);
    // Values are matched to the fields by position, so a new field above needs a value in both
    // rows.
    writeDbfTable(folder, QStringLiteral("adresar.dbf"), defs,
                  {{"12345678", "A1", "Osiva Žatec a.s.", "Žatec", "Husova 5", "43801", "Žatec", "P-001"},
                   {"87654321", "B2", "Semo Smržice", "Smržice", "Hlavní 1", "79817", "Smržice", "P-002"}});
}

void writeSeedKinds(const QString &folder)
{
    plat::FieldDefs defs;
    defs.add(QStringLiteral("nomenkla"), plat::FieldType::String, 12);
    defs.add(QStringLiteral("nazevosiva"), plat::FieldType::String, 28);
    defs.add(QStringLiteral("mj"), plat::FieldType::String, 2);
    defs.add(QStringLiteral("dan"), plat::FieldType::Float);
    defs.add(QStringLiteral("druh"), plat::FieldType::String, 4);
    defs.add(QStringLiteral("odruda"), plat::FieldType::String, 5);
    defs.add(QStringLiteral("stupen"), plat::FieldType::String, 3);
    defs.add(QStringLiteral("naz_dru"), plat::FieldType::String, 40);
    defs.add(QStringLiteral("naz_odru"), plat::FieldType::String, 40);
    writeDbfTable(
        folder, QStringLiteral("cenik.dbf"), defs,
        {{"PSE-01", "Pšenice ozimá Bohemia C1", "t", 15.0, "PSO", "BOH", "C1", "pšenice setá ozimá",
          "Bohemia"},
         {"JEC-02", "Ječmen jarní Bojos E", "t", 15.0, "JEJ", "BOJ", "E", "ječmen setý jarní", "Bojos"}});
}

void EntryWindow::SetUp()
{
    SqlTest::SetUp();
    // Test mode is switched on before the path below is asked for, so that a location from
    // QStandardPaths is the test one and not the user's own. Removing the file drops what an
    // earlier test stored there.
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(plat::FormStorage::defaultFileName());
    m_folder = std::make_unique<ProgramFolder>();
    // The file lies one level above the program folder. CisloPC is the workstation number, which
    // opens the record identifiers as 8888.
    m_folder->writeFile("../Polnar05.ini", logOnLines(db()) << "CisloPC=88");
    // An executable script that does nothing, whose path start() hands to the window.
    QFile updater(m_folder->filePath("../kertu"));
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write("#!/bin/sh\n");
    updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QDir(m_folder->path()).mkdir("data"));
    writePartners(m_folder->filePath("data"));
    writeSeedKinds(m_folder->filePath("data"));
}

void EntryWindow::TearDown()
{
    // The window goes first, while its folder and the database still exist. Test mode ends last.
    m_form.reset();
    m_folder.reset();
    QStandardPaths::setTestModeEnabled(false);
}

void EntryWindow::setOwnSettings(const QStringList &keys)
{
    // The settings are just remembered here and reach the window at the next start().
    m_ownSettings = keys;
}

dunra::TForm1 &EntryWindow::start()
{
    // The file is written anew at each start, with the test's own lines after the shared one in
    // the same section.
    m_folder->writeFile("dunra.ini",
                        QStringList{"[TFmozno]", "suiCheckBoxTestVerze_Checked=False"} << m_ownSettings);
    // The old window is destroyed before the new one is built. Plain assignment would construct
    // the new one first, and two would exist for a moment.
    m_form.reset();
    m_form = std::make_unique<dunra::TForm1>(
        dunra::StartupOptions{0, m_folder->filePath("../kertu"), [] { return kEntryNow; }});
    m_form->show();
    // Focus moves only within the active window.
    QApplication::setActiveWindow(m_form.get());
    return *m_form;
}

dunra::EntryTab &EntryWindow::tab() const
{
    return *ui().entryTab;
}

QLineEdit *EntryWindow::edit(const QString &fieldName) const
{
    QLineEdit *found = tab().edit(fieldName);
    // Throwing names the wrong field in the test result, where a null pointer would crash the test
    // later.
    if (!found)
        throw std::logic_error("no edit for " + fieldName.toStdString());
    return found;
}

QString EntryWindow::text(const QString &fieldName) const
{
    // Reads the work table and not the edit, so text still being typed does not count.
    return work().fieldByName(fieldName).asString();
}

double EntryWindow::number(const QString &fieldName) const
{
    return work().fieldByName(fieldName).asFloat();
}

bool EntryWindow::entryShown() const
{
    // The entry is the second pane of the splitter and counts as shown when it has a size above 0.
    return ui().OvcSplitter1->sizes().value(1) > 0;
}

int EntryWindow::rowCount()
{
    return db().execute(QStringLiteral("select count(*) from dunra")).value(0, 0).toInt();
}

void EntryWindow::retype(QLineEdit *edit, const QString &text) const
{
    // Key events take the path of real typing, so the edit reports a user's change, which setText
    // would not do. The key code can be 0 because the character travels in the event's text, and
    // Czech letters work the same way.
    edit->setFocus();
    edit->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(edit, &erase);
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

void EntryWindow::focus(QWidget *widget) const
{
    widget->setFocus(Qt::TabFocusReason);
}

void EntryWindow::answerOk(int count)
{
    // Answer 0 stands for "OK". The answers must be queued before the click, because the prompt
    // runs inside it.
    for (int i = 0; i < count; ++i)
        m_prompter.answer(0);
}

QStringList EntryWindow::promptTexts() const
{
    QStringList texts;
    for (const plat::ScriptedPrompter::Prompt &prompt : m_prompter.prompts())
        texts.append(prompt.text);
    return texts;
}

} // namespace regtest

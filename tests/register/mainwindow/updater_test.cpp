// The register with the real code-list updater: the day's first start and
// "aktualizovat" both leave fresh partner and seed-kind tables in the data
// folder, which the register then reads.
#include "dbf/components/DsDbfTable.h"
#include "platform/sql/SqlConnection.h"
#include "platform/ui/ScriptedPrompter.h"
#include "register/mainwindow/dunrahla.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/register/support/RegisterTestSupport.h"

#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

// Fixture that gives the register a database with one partner and one seed kind, and a program
// folder of its own whose settings lead the updater to that database.
class RegisterWithUpdater : public polnartest::SqlTest
{
protected:
    void SetUp() override
    {
        SqlTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        m_folder = std::make_unique<regtest::ProgramFolder>();
        // The shared settings lie one level above the data folder. They carry the log-on of the
        // test database, so the updater, a separate program, reads the same rows the test inserts.
        m_folder->writeFile("../Polnar05.ini", regtest::logOnLines(db()) << "CisloPC=7");
        // With the version check off, the start asks nothing, which the test relies on when it
        // expects no prompts.
        m_folder->writeFile("dunra.ini", {"[TFmozno]", "suiCheckBoxTestVerze_Checked=False"});
        m_folder->writeFile("kertu.ini", {"[TForm1]", "EditCoDelat_Text=01"});
        db().execute("insert into adresar (ICO, NAZEVPODNI, lic_vnitro) values ('111', 'Žďárská a.s.', 'A')");
        db().execute("insert into cenik (NOMENKLA, NAZEVOSIVA, pro_labor) values ('PS1', 'Pšenice', 'A')");
    }
    void TearDown() override
    {
        // The form goes before the folder, so that its tables are closed while their files still
        // exist.
        m_form.reset();
        m_folder.reset();
        QStandardPaths::setTestModeEnabled(false);
    }

    // Reads one column of a table in file order through the form's own DbfA. The table is closed
    // before its name changes and again after reading, so each call opens the file as it is at
    // that moment.
    QStringList values(const QString &tableName, const QString &fieldName)
    {
        TDsDbfTable &table = m_form->DbfA();
        table.close();
        table.SetTableName(tableName);
        table.open();
        QStringList read;
        for (table.first(); !table.eof(); table.next())
            read.append(table.fieldByName(fieldName).asString());
        table.close();
        return read;
    }

    std::unique_ptr<regtest::ProgramFolder> m_folder;
    plat::ScriptedPrompter m_prompter;
    // Declared after m_prompter because it refers to it. Members are destroyed in reverse order,
    // so it ends before the prompter does.
    plat::ScopedPrompter m_scopedPrompter{m_prompter};
    std::unique_ptr<TForm1> m_form;
};

TEST_F(RegisterWithUpdater, FirstStartAndRefreshWriteThePartnerAndSeedKindTables)
{
    m_form = std::make_unique<TForm1>(StartupOptions{0, QStringLiteral(POLNAR_KERTU), {}});
    m_form->show();
    // Read straight after show, so the start must have waited for the updater to finish.
    EXPECT_EQ(values("adresar.dbf", "NAZEVPODNI"), QStringList{QStringLiteral("Žďárská a.s.")});
    EXPECT_EQ(values("cenik.dbf", "NAZEVOSIVA"), QStringList{QStringLiteral("Pšenice")});

    db().execute("insert into adresar (ICO, NAZEVPODNI, lic_vnitro) values ('222', 'Nový', 'A')");
    m_form->ui().suiButton2->click();
    // The click adds partner 222 and must keep 111, each once, in this order.
    EXPECT_EQ(values("adresar.dbf", "ICO"), (QStringList{"111", "222"}));
    EXPECT_TRUE(m_prompter.prompts().empty());
}

} // namespace
} // namespace dunra

// The database component: a folder whose tables it closes when it disconnects,
// and whose open modes its tables follow.
#include "tests/dbf/support/dbftable_test_support.h"

using namespace dbftest;
using plat::FieldType;

namespace
{

class Database : public DbfFolder
{
protected:
    void SetUp() override
    {
        DbfFolder::SetUp();
        plat::FieldDefs defs;
        defs.add(QStringLiteral("NAZEV"), FieldType::String, 10);
        createTable(QStringLiteral("okres"), defs);
    }
};

TEST_F(Database, ConnectsWithAFolderNameOnly)
{
    TDsDatabase nameless;
    EXPECT_EQ(errorText([&] { nameless.Open(); }), QStringLiteral("Database name missing"));
    EXPECT_FALSE(nameless.Connected());
    database.Open();
    EXPECT_TRUE(database.Connected());
}

TEST_F(Database, OpeningATableConnectsAndDisconnectingClosesIt)
{
    TDsDbfTable first, second;
    attach(first, QStringLiteral("okres"), false);
    attach(second, QStringLiteral("okres"), false);
    first.open();
    second.open();
    EXPECT_TRUE(database.Connected());

    // A new folder name keeps the connection and the open tables.
    database.SetDatabaseName(dir.path() + u'/');
    EXPECT_TRUE(database.Connected());
    EXPECT_TRUE(first.isActive());

    database.Close();
    EXPECT_FALSE(database.Connected());
    EXPECT_FALSE(first.isActive());
    EXPECT_FALSE(second.isActive());
    first.open();
    EXPECT_TRUE(database.Connected());
}

TEST_F(Database, ChangingTheOpenModesDisconnects)
{
    TDsDbfTable table;
    attach(table, QStringLiteral("okres"), false);
    table.open();
    database.SetReadOnly(true);
    EXPECT_FALSE(table.isActive());
    table.open();
    EXPECT_FALSE(table.canModify());
    database.SetExclusive(true);
    EXPECT_FALSE(table.isActive());

    // Tables of an exclusive database open exclusively: a second open fails.
    table.open();
    TDsDbfTable other;
    attach(other, QStringLiteral("okres"), false);
    EXPECT_EQ(errorText([&] { other.open(); }), QStringLiteral("Cannot open file"));
    table.close();

    table.SetExclusive(false);
    EXPECT_TRUE(table.Exclusive());
}

TEST_F(Database, TablesForgetADatabaseThatIsDestroyed)
{
    TDsDbfTable table;
    {
        TDsDatabase temporary;
        temporary.SetDatabaseName(dir.path());
        table.SetDatabase(&temporary);
        table.SetTableName(QStringLiteral("okres"));
        table.open();
    }
    EXPECT_FALSE(table.isActive());
    EXPECT_EQ(table.Database(), nullptr);
    EXPECT_EQ(errorText([&] { table.open(); }), QStringLiteral("Missing Database property"));
}

TEST_F(Database, ADestroyedTableLeavesTheDatabase)
{
    {
        TDsDbfTable table;
        attach(table, QStringLiteral("okres"));
        table.open();
    }
    database.Close(); // would touch the destroyed table if it were still attached
    EXPECT_FALSE(database.Connected());
}

} // namespace

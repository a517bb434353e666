// The register's work table: dunra.dbf made from the field definitions of
// "select * from dunra", the application's row copied in by name, edited,
// posted and emptied.
#include "dbf/components/DsMemTableCopy.h"
#include "tests/dbf_sql/dbf_sql_support.h"

using namespace dbfsqltest;
using plat::FieldType;

namespace
{

class WorkTable : public DbfSqlTest
{
protected:
    void SetUp() override
    {
        DbfSqlTest::SetUp();
        dbf5.SetDatabase(&database);
        query.setConnection(&db());
    }

    int insertApplication()
    {
        exec(QStringLiteral("insert into dunra (ROK, DATUM, PODNIK, ICO, NAZEVPODNI, NAZ_DRU, VYMERA, KOEF, "
                            "MNOZSTVI1, ZRUSENA, JAKYKOEF) values ('2024', '2024-04-15', 'A1', '12345678', "
                            ":NAZEV, :DRUH, 12.5, 0.8, 1500, '1899-12-30', 'P')"),
             {{QStringLiteral("NAZEV"), QStringLiteral("Zemědělské družstvo Žďár")},
              {QStringLiteral("DRUH"), QStringLiteral("Pšenice setá")}});
        plat::SqlQuery last(&db());
        last.setSql(QStringLiteral("select max(id) as id from dunra"));
        last.open();
        return last.field(0).asInteger();
    }

    // Loading the work table: a fresh dunra.dbf with the query's columns and one record.
    void loadWorkTable(const QString &statement, const QVariant &id)
    {
        dbf5.close();
        query.close();
        query.setSql(statement);
        if (id.isValid())
            query.setParam(QStringLiteral("ID1"), id);
        query.open();
        dbf5.SetTableName(QStringLiteral("dunra.dbf"));
        dbf5.setFieldDefs(query.fieldDefs());
        dbf5.SetExclusive(true);
        dbf5.CreateTable();
        dbf5.open();
        dbf5.append();
        if (!query.isEmpty())
            CopyQueryRowToDbf(query, dbf5, true);
        dbf5.post();
        query.close();
    }

    plat::SqlQuery query;
    TDsDbfTable dbf5;
};

TEST_F(WorkTable, CopyEditPostAndEmpty)
{
    const int id = insertApplication();
    loadWorkTable(QStringLiteral("select * from dunra where id = :ID1"), id);

    EXPECT_EQ(dbf5.recordCount(), 1);
    EXPECT_EQ(dbf5.fieldByName(QStringLiteral("id")).dataType(), FieldType::Float);
    EXPECT_EQ(dbf5.fieldByName(QStringLiteral("id")).asString(), QString::number(id));
    EXPECT_EQ(dbf5.fieldByName(QStringLiteral("NAZEVPODNI")).asString(),
              QStringLiteral("Zemědělské družstvo Žďár"));
    EXPECT_EQ(dbf5.fieldByName(QStringLiteral("NAZ_DRU")).asString(), QStringLiteral("Pšenice setá"));
    EXPECT_EQ(dbf5.fieldByName(QStringLiteral("DATUM")).value(), QVariant(QDate(2024, 4, 15)));
    EXPECT_EQ(dbf5.fieldByName(QStringLiteral("ZRUSENA")).value(), QVariant(QDate(1899, 12, 30)));
    EXPECT_EQ(dbf5.fieldByName(QStringLiteral("VYMERA")).asFloat(), 12.5);
    EXPECT_EQ(dbf5.fieldByName(QStringLiteral("KOEF")).asFloat(), 0.8);
    EXPECT_TRUE(dbf5.fieldByName(QStringLiteral("MNOZSTVI2")).isNull());

    // "Nový doklad" starts from the copy: edit state, fields set, posted.
    dbf5.edit();
    dbf5.fieldByName(QStringLiteral("ZRUSENA")).clear();
    dbf5.fieldByName(QStringLiteral("DATUM")).setValue(QDate(2024, 6, 1));
    dbf5.fieldByName(QStringLiteral("NAZEVPODNI")).setAsString(QStringLiteral("Ořech a syn"));
    dbf5.fieldByName(QStringLiteral("MNOZSTVI1")).setAsFloat(1750.25);
    dbf5.post();
    dbf5.close();
    dbf5.open();
    EXPECT_EQ(dbf5.recordCount(), 1);
    EXPECT_TRUE(dbf5.fieldByName(QStringLiteral("ZRUSENA")).isNull());
    EXPECT_EQ(dbf5.fieldByName(QStringLiteral("DATUM")).value(), QVariant(QDate(2024, 6, 1)));
    EXPECT_EQ(dbf5.fieldByName(QStringLiteral("NAZEVPODNI")).asString(), QStringLiteral("Ořech a syn"));
    EXPECT_EQ(dbf5.fieldByName(QStringLiteral("MNOZSTVI1")).asFloat(), 1750.25);
    EXPECT_EQ(dbf5.fieldByName(QStringLiteral("id")).asString(), QString::number(id));

    dbf5.EmptyTable();
    EXPECT_EQ(dbf5.recordCount(), 0);
    EXPECT_TRUE(dbf5.isEmpty());
}

TEST_F(WorkTable, AnEmptyListGivesABlankRecordWithTheTablesColumns)
{
    const int id = insertApplication();
    loadWorkTable(QStringLiteral("select * from dunra where id = :ID1"), id);
    exec(QStringLiteral("delete from dunra"));

    loadWorkTable(QStringLiteral("select * from dunra limit 0,1"), QVariant());
    EXPECT_EQ(dbf5.recordCount(), 1);
    EXPECT_EQ(dbf5.fieldCount(), 42);
    EXPECT_TRUE(dbf5.fieldByName(QStringLiteral("NAZEVPODNI")).isNull());
    EXPECT_TRUE(dbf5.fieldByName(QStringLiteral("id")).isNull());
}

} // namespace

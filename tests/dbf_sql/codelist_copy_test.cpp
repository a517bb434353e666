// The code-list updater's chain on a real query: rows from the server into a
// memory table, a new dBase table from the query's field definitions, and the
// memory table written into it. The file must hold the server's rows exactly
// and read the same in an independent reader; the query's rows appended
// straight into the table must write the same bytes.
#include "dbf/components/DsMemTable.h"
#include "dbf/components/DsMemTableCopy.h"
#include "tests/dbf/support/dbf_test_support.h"
#include "tests/dbf/support/dbftable_test_support.h"
#include "tests/dbf_sql/dbf_sql_support.h"

#include <QFile>

using namespace dbfsqltest;
using plat::FieldType;

namespace
{

class CodeListCopy : public DbfSqlTest
{
protected:
    void SetUp() override
    {
        DbfSqlTest::SetUp();
        const QString insert = QStringLiteral(
            "insert into adresar (ICO, zadatel, NAZEVPODNI, SIDLO, ULICECISLO, PSC, POSTA, KODPAR, "
            "KOD_PLATCE, lic_vnitro) values (:ICO, :ZAD, :NAZEV, :SIDLO, :ULICE, :PSC, :POSTA, :KODPAR, "
            ":PLATCE, :LIC)");
        const QList<QVariantList> rows = {
            {"12345678", "A1", QStringLiteral("Zemědělské družstvo Žďár"), QStringLiteral("Žďár nad Sázavou"),
             QStringLiteral("Nádražní 12"), "59101", QStringLiteral("Žďár n. S."), "KP1", "CZ12345678", "A"},
            {"87654321", "B2", QStringLiteral("Šťastný Ořech s.r.o."), QStringLiteral("Čáslav"), QVariant(),
             "28601", QStringLiteral("Čáslav"), "KP2", QVariant(), "A"},
            {"11111111", "C3", QStringLiteral("Vnitřní"), "Brno", QVariant(), "60200", "Brno", "KP3",
             QVariant(), "N"},
        };
        const QStringList names = {"ICO", "ZAD",   "NAZEV",  "SIDLO",  "ULICE",
                                   "PSC", "POSTA", "KODPAR", "PLATCE", "LIC"};
        for (const QVariantList &row : rows) {
            QList<QPair<QString, QVariant>> params;
            for (int i = 0; i < names.size(); ++i)
                params.append({names[i], row[i]});
            ASSERT_EQ(exec(insert, params), 1);
        }
        query.setConnection(&db());
        table.SetDatabase(&database);
        table.SetTableName(QStringLiteral("adresar.dbf"));
        table.SetExclusive(true);
    }

    enum class Through { MemoryTable, Query };

    // A refresh of one code list from the statement: through a memory table,
    // or the query's rows appended straight into the new table.
    void refresh(const QString &statement, Through through = Through::MemoryTable)
    {
        query.setSql(statement);
        query.open();
        table.setFieldDefs(query.fieldDefs());
        table.CreateTable();
        if (through == Through::MemoryTable) {
            TDsMemTable memory;
            memory.LoadFromDataSet(query, 0, false);
            memory.SaveToDataSet(table, 0);
        } else {
            table.open();
            query.first();
            EXPECT_EQ(AppendRecordsByName(query, table, 0), query.recordCount());
        }
        query.close();
        table.close();
    }

    QString tableFile() const { return dir.filePath(QStringLiteral("adresar.dbf")); }

    static constexpr const char *kAdresar =
        "select ICO,zadatel,NAZEVPODNI,SIDLO,ULICECISLO,PSC,POSTA,KODPAR,KOD_PLATCE,lic_vnitro from adresar\n"
        " where lic_vnitro <> \"N\"";

    plat::SqlQuery query;
    TDsDbfTable table;
};

TEST_F(CodeListCopy, TheFileHoldsTheServersRowsExactly)
{
    refresh(QString::fromLatin1(kAdresar));

    query.open();
    table.open();
    ASSERT_EQ(table.fieldCount(), query.fieldCount());
    for (int i = 0; i < query.fieldCount(); ++i) {
        EXPECT_EQ(table.field(i).fieldName(), query.field(i).fieldName());
        EXPECT_EQ(table.field(i).dataType(), FieldType::String);
        EXPECT_EQ(table.field(i).size(), query.field(i).size()) << query.field(i).fieldName().toStdString();
    }
    EXPECT_EQ(table.recordCount(), 2);
    for (table.first(), query.first(); !query.eof(); table.next(), query.next()) {
        ASSERT_FALSE(table.eof());
        for (int i = 0; i < query.fieldCount(); ++i)
            EXPECT_EQ(table.field(i).value(), query.field(i).value())
                << query.field(i).fieldName().toStdString();
    }
    table.next();
    EXPECT_TRUE(table.eof());
    table.close();

    const auto python = dbftest::dbfreadPython();
    if (!python)
        GTEST_SKIP() << "python3-dbfread is not installed";
    EXPECT_EQ(
        dbftest::dbfreadDump(*python, tableFile()),
        QStringLiteral("'12345678'|'A1'|'Zemědělské družstvo Žďár'|'Žďár nad Sázavou'|'Nádražní 12'|"
                       "'59101'|'Žďár n. S.'|'KP1'|'CZ12345678'|'A'\n"
                       "'87654321'|'B2'|'Šťastný Ořech s.r.o.'|'Čáslav'|''|'28601'|'Čáslav'|'KP2'|''|'A'\n"));
}

TEST_F(CodeListCopy, NumbersAndDatesCopyToo)
{
    ASSERT_EQ(exec(QStringLiteral("insert into cenik (NOMENKLA, NAZEVOSIVA, NC, DAN) values "
                                  "('P01', 'Pšenice ozimá', 1234.5, 21), ('J02', 'Ječmen', -0.25, NULL)")),
              2);
    table.SetTableName(QStringLiteral("cenik"));
    refresh(
        QStringLiteral("select NOMENKLA, NAZEVOSIVA, NC, DAN, cast('2024-05-01' as date) as OD from cenik "
                       "order by NOMENKLA desc"));
    table.open();
    EXPECT_EQ(table.fieldByName(QStringLiteral("NC")).value(), QVariant(1234.5));
    EXPECT_EQ(table.fieldByName(QStringLiteral("DAN")).asString(), QStringLiteral("21"));
    EXPECT_EQ(table.fieldByName(QStringLiteral("OD")).value(), QVariant(QDate(2024, 5, 1)));
    table.next();
    EXPECT_EQ(table.fieldByName(QStringLiteral("NC")).value(), QVariant(-0.25));
    EXPECT_TRUE(table.fieldByName(QStringLiteral("DAN")).isNull());
    table.close();

    const auto python = dbftest::dbfreadPython();
    if (!python)
        GTEST_SKIP() << "python3-dbfread is not installed";
    EXPECT_EQ(dbftest::dbfreadDump(*python, dir.filePath(QStringLiteral("cenik.dbf"))),
              QStringLiteral("'P01'|'Pšenice ozimá'|1234.5|21.0|datetime.date(2024, 5, 1)\n"
                             "'J02'|'Ječmen'|-0.25|None|datetime.date(2024, 5, 1)\n"));
}

// Every column kind a code list can hold, with Czech text, blanks, NULLs and
// memos, copied both ways into tables of their own: the same bytes on disk.
TEST_F(CodeListCopy, RowsAppendedStraightFromTheQueryWriteTheSameFilesAsThroughAMemoryTable)
{
    QString longText;
    while (longText.size() < 1500)
        longText += QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. ");
    exec(QStringLiteral(
        "create table vzorek (KOD char(8), NAZEV varchar(40), MALE tinyint, KRATKE smallint, "
        "STREDNI mediumint, CELE int, CENA decimal(10,2), PODIL float, VAHA double, ROK year, DATUM date, "
        "ZMENA datetime, CAS time, POZN text, OBRAZ blob, DRUH enum('ozimá','jarní'), id int)"));
    ASSERT_EQ(
        exec(QStringLiteral("insert into vzorek values "
                            "('P01', 'Pšenice ozimá – Žďár', -5, 1234, 70000, -2000000, 1234.56, 0.25, "
                            "-1e-3, 2024, '2024-05-01', '2023-12-31 23:59:58', '13:45:07', :long, "
                            "x'00FF1A0D', 'ozimá', 1), "
                            "('', '', 0, 0, 0, 0, 0, 0, 0, 1999, '1900-01-01', '2000-02-29 00:00:00', "
                            "'00:00:00', '', '', 'jarní', 2), "
                            "(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                            "NULL, NULL, NULL, 3), "
                            "('ŘÍJEN', 'Ječmen jarní „Kangoo“', 127, -32768, -8388608, 2147483647, "
                            "-99999999.99, 98765.5, 3.14159265358979, 2155, '2099-12-31', "
                            "'1970-01-01 00:00:01', '-838:59:59', 'ř', x'41', NULL, 4)"),
             {{QStringLiteral("long"), longText}}),
        4);
    const QString statement =
        QStringLiteral("select KOD,NAZEV,MALE,KRATKE,STREDNI,CELE,CENA,PODIL,VAHA,ROK,DATUM,ZMENA,CAS,POZN,"
                       "OBRAZ,DRUH from vzorek order by id");
    table.SetTableName(QStringLiteral("vzorek"));
    QMap<QString, QByteArray> written[2];
    for (const Through through : {Through::MemoryTable, Through::Query}) {
        refresh(statement, through);
        for (const QString &name : {QStringLiteral("vzorek.dbf"), QStringLiteral("vzorek.dbt")}) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            written[int(through)][name] = file.readAll();
            file.close();
            file.remove();
        }
    }
    EXPECT_EQ(written[0][QStringLiteral("vzorek.dbt")].size(), 512 + 6 * 512)
        << "the long text takes three blocks, the one character and either byte string one each";
    for (const auto &[name, bytes] : written[0].asKeyValueRange())
        EXPECT_EQ(bytes, written[1][name]) << name.toStdString();
}

TEST_F(CodeListCopy, ARefreshReplacesTheOldTable)
{
    refresh(QStringLiteral("select ICO, NAZEVPODNI from adresar"));
    table.open();
    EXPECT_EQ(table.recordCount(), 3);
    table.close();
    refresh(QString::fromLatin1(kAdresar));
    table.open();
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_EQ(table.fieldCount(), 10);
}

TEST_F(CodeListCopy, ASixtyFourBitColumnFailsAndKeepsTheOldTable)
{
    refresh(QString::fromLatin1(kAdresar));
    QFile file(tableFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    EXPECT_EQ(dbftest::errorText([&] {
                  refresh(QStringLiteral("select ICO, count(*) as POCET from adresar group by ICO"));
              }),
              QStringLiteral("Invalid field type"));
    query.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

} // namespace

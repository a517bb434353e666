// The query data set against the real server: the statements the register runs.
#include "platform/data/DataSource.h"
#include "platform/data/FieldValue.h"
#include "platform/data/widgets/DataSetTableModel.h"
#include "platform/error/EDatabaseError.h"
#include "platform/sql/SqlQuery.h"
#include "tests/platform/sql/DunraColumns.h"
#include "tests/platform/sql/SqlTestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

using plat::DataSetTableModel;
using plat::DataSource;
using plat::EDatabaseError;
using plat::FieldType;
using plat::SqlQuery;

namespace
{

struct ApplicationRow {
    QString rok;
    QString cisloPrih;
    QString podnik;
    QString nazevPodni;
    QString nazDru;
    QVariant datum;
    QVariant vymera;
};

// A query on the scratch database with a few applications in `dunra`,
// inserted in this order (so `id` follows it).
class QueryTest : public polnartest::SqlTest
{
protected:
    void SetUp() override
    {
        SqlTest::SetUp();
        query.setConnection(&db());
    }

    void insert(const ApplicationRow &row)
    {
        SqlQuery insert(&db());
        insert.addSql(
            QStringLiteral("insert into dunra (ROK, CISLO_PRIH, PODNIK, NAZEVPODNI, NAZ_DRU, DATUM, "
                           "VYMERA, ZRUSENA)"));
        insert.addSql(QStringLiteral("values (:ROK, :CISLO, :PODNIK, :NAZEV, :DRUH, :DATUM, :VYMERA, "
                                     "'1899-12-30')"));
        insert.setParam(QStringLiteral("ROK"), row.rok);
        insert.setParam(QStringLiteral("CISLO"), row.cisloPrih);
        insert.setParam(QStringLiteral("PODNIK"), row.podnik);
        insert.setParam(QStringLiteral("NAZEV"), row.nazevPodni);
        insert.setParam(QStringLiteral("DRUH"), row.nazDru.isNull() ? QVariant() : QVariant(row.nazDru));
        insert.setParam(QStringLiteral("DATUM"), row.datum);
        insert.setParam(QStringLiteral("VYMERA"), row.vymera);
        ASSERT_EQ(insert.execSql(), 1);
    }

    void insertCrops()
    {
        const ApplicationRow rows[] = {
            {"2006", "1", "P1", "Agro Žďár", "hrách", QDate(2006, 5, 3), 12.5},
            {"2005", "2", "P2", "Chmelařství", "chmel", QDate(2005, 1, 31), 0.25},
            {"2006", "3", "P1", "Čechy a.s.", QString(), QVariant(), QVariant()},
            {"2006", "4", "P3", "Cukrovar", "cibule", QDate(2006, 5, 3), 7.0},
            {"2005", "5", "P2", "Družstvo", "čočka", QDate(2005, 2, 1), 0.25},
            {"2006", "6", "P4", "Zemědělec", "Cukr", QDate(2006, 6, 1), 12.5},
        };
        for (const ApplicationRow &row : rows)
            insert(row);
    }

    // The values of one field in the order the query shows its rows.
    QStringList column(const QString &fieldName)
    {
        QStringList values;
        for (query.first(); !query.eof(); query.next())
            values.append(query.fieldByName(fieldName).isNull() ? QStringLiteral("<null>")
                                                                : query.fieldByName(fieldName).asString());
        return values;
    }

    void openList()
    {
        query.close();
        query.setSql(QStringLiteral("select * from dunra order by id"));
        query.open();
    }

    SqlQuery query;
};

} // namespace

TEST_F(QueryTest, DunraFieldsHaveTheRegisterTypesAndSizes)
{
    query.setSql(QStringLiteral("select * from dunra limit 0,1"));
    query.open();
    EXPECT_TRUE(query.isEmpty());
    EXPECT_EQ(query.recordCount(), 0);
    ASSERT_EQ(query.fieldDefs().count(), int(std::size(polnartest::kDunraColumns)));
    ASSERT_EQ(query.fieldCount(), query.fieldDefs().count());
    for (int i = 0; i < query.fieldCount(); ++i) {
        const polnartest::DunraColumn &expected = polnartest::kDunraColumns[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(query.field(i).fieldName(), QString::fromLatin1(expected.name));
        EXPECT_EQ(query.field(i).dataType(), expected.type);
        EXPECT_EQ(query.field(i).size(), expected.size);
        EXPECT_FALSE(query.field(i).isRequired());
    }
    // The definitions stay for a table created from them after the query closes.
    query.close();
    EXPECT_EQ(query.fieldDefs().count(), int(std::size(polnartest::kDunraColumns)));
}

TEST_F(QueryTest, RowsReadThroughFieldsInTheirStoredForm)
{
    insertCrops();
    openList();
    ASSERT_EQ(query.recordCount(), 6);
    EXPECT_EQ(query.recNo(), 1);
    EXPECT_EQ(query.fieldByName(QStringLiteral("NAZEVPODNI")).asString(), QStringLiteral("Agro Žďár"));
    EXPECT_EQ(query.fieldByName(QStringLiteral("datum")).value(), QVariant(QDate(2006, 5, 3)));
    EXPECT_EQ(query.fieldByName(QStringLiteral("DATUM")).displayText(), QStringLiteral("3.5.2006"));
    EXPECT_EQ(query.fieldByName(QStringLiteral("VYMERA")).value(), QVariant(12.5));
    EXPECT_EQ(query.fieldByName(QStringLiteral("VYMERA")).asString(), QStringLiteral("12,5"));
    EXPECT_EQ(query.fieldByName(QStringLiteral("ZRUSENA")).value(), QVariant(QDate(1899, 12, 30)));
    EXPECT_EQ(query.fieldByName(QStringLiteral("id")).value().typeId(), QMetaType::Int);

    query.setRecNo(3);
    EXPECT_EQ(query.fieldByName(QStringLiteral("NAZEVPODNI")).asString(), QStringLiteral("Čechy a.s."));
    EXPECT_TRUE(query.fieldByName(QStringLiteral("NAZ_DRU")).isNull());
    EXPECT_TRUE(query.fieldByName(QStringLiteral("DATUM")).isNull());
    EXPECT_TRUE(query.fieldByName(QStringLiteral("VYMERA")).isNull());
    EXPECT_TRUE(query.fieldByName(QStringLiteral("UZN_LIST1")).isNull());

    query.last();
    EXPECT_EQ(query.recNo(), 6);
    EXPECT_EQ(query.fieldByName(QStringLiteral("NAZEVPODNI")).asString(), QStringLiteral("Zemědělec"));
    query.next();
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.recNo(), 6);
}

TEST_F(QueryTest, AggregateOfAnEmptyTableReadsAsZeroCountAndNullSum)
{
    query.addSql(QStringLiteral("select count(*) as pocet,sum(vymera) as sumvym from dunra"));
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldByName(QStringLiteral("pocet")).dataType(), FieldType::Largeint);
    EXPECT_EQ(query.fieldByName(QStringLiteral("pocet")).value(), QVariant(qint64(0)));
    EXPECT_TRUE(query.fieldByName(QStringLiteral("sumvym")).isNull());
}

TEST_F(QueryTest, ParameterWithQuoteAndBackslashGoesInAndComesBackUnchanged)
{
    const QString name = QStringLiteral("O'Brien \\ 'x' \\' \"Ř\" :ROK %_");
    insert({"2006", "7", "P9", name, "len", QDate(2006, 1, 2), 1.0});
    insert({"2006", "8", "P9", QStringLiteral("O"), "len", QDate(2006, 1, 2), 1.0});

    query.setSql(QStringLiteral("select NAZEVPODNI from dunra where NAZEVPODNI = :NAZEV"));
    query.setParam(QStringLiteral("nazev"), name);
    query.open();
    ASSERT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldByName(QStringLiteral("NAZEVPODNI")).asString(), name);
}

TEST_F(QueryTest, StatementBuiltFromLinesKeepsItsLineBreaks)
{
    insertCrops();
    // The comment ends at its line; joined without breaks it would swallow the rest.
    query.addSql(QStringLiteral("select count(*) as pocet from dunra"));
    query.addSql(QStringLiteral("-- where rok = '1999'"));
    query.addSql(QStringLiteral(" where rok = :ROK"));
    query.addSql(QString());
    query.setParam(QStringLiteral("ROK"), QStringLiteral("2005"));
    EXPECT_EQ(query.sqlLines().size(), 4);
    query.open();
    EXPECT_EQ(query.fieldByName(QStringLiteral("pocet")).asInteger(), 2);

    // A change of the text closes the query, so its rows always belong to it.
    query.addSql(QStringLiteral(" and podnik = 'P2'"));
    EXPECT_FALSE(query.isActive());

    query.setSql(QStringLiteral("select rok\r\nfrom dunra\r\nwhere id = :ID1\r\n"));
    EXPECT_EQ(query.sqlLines(), QStringList({"select rok", "from dunra", "where id = :ID1"}));
    EXPECT_EQ(query.sql(), QStringLiteral("select rok\nfrom dunra\nwhere id = :ID1"));
    query.setParam(QStringLiteral("ID1"), 2);
    query.open();
    EXPECT_EQ(query.fieldByName(QStringLiteral("rok")).asString(), QStringLiteral("2005"));

    query.clearSql();
    EXPECT_FALSE(query.isActive());
    EXPECT_TRUE(query.sql().isEmpty());
}

TEST_F(QueryTest, ExecSqlReportsChangedRowsAndErrorsLeaveTheQueryClosed)
{
    insertCrops();
    query.setSql(QStringLiteral("delete from dunra where id = :ID1"));
    query.setParam(QStringLiteral("ID1"), QStringLiteral("3")); // the register passes it as text
    EXPECT_EQ(query.execSql(), 1);
    EXPECT_EQ(query.execSql(), 0);
    EXPECT_FALSE(query.isActive());

    query.setSql(QStringLiteral("update dunra set rok = '2007' where rok = :ROK"));
    query.setParam(QStringLiteral("ROK"), QStringLiteral("2006"));
    EXPECT_EQ(query.execSql(), 3);

    query.setSql(QStringLiteral("select * from chybi"));
    try {
        query.open();
        FAIL() << "opened";
    } catch (const EDatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("chybi' doesn't exist"))) << error.what();
    }
    EXPECT_FALSE(query.isActive());

    query.setSql(QStringLiteral("drop table if exists chybi"));
    EXPECT_THROW(query.open(), EDatabaseError);
    EXPECT_FALSE(query.isActive());

    query.setSql(QStringLiteral("select * from dunra where id = :NENI"));
    EXPECT_THROW(query.open(), EDatabaseError);

    // No field type holds it.
    query.setSql(QStringLiteral("select ~0 as big"));
    EXPECT_THROW(query.open(), EDatabaseError);
    EXPECT_FALSE(query.isActive());

    SqlQuery unconnected;
    unconnected.setSql(QStringLiteral("select 1"));
    EXPECT_THROW(unconnected.open(), EDatabaseError);
    EXPECT_THROW(unconnected.execSql(), EDatabaseError);
}

TEST_F(QueryTest, QueryIsReadOnly)
{
    insertCrops();
    openList();
    EXPECT_FALSE(query.canModify());
    EXPECT_THROW(query.edit(), EDatabaseError);
    EXPECT_THROW(query.append(), EDatabaseError);
    EXPECT_THROW(query.deleteRecord(), EDatabaseError);
    EXPECT_EQ(query.recordCount(), 6);
}

TEST_F(QueryTest, SortInMemoryFollowsCzechOrderWithNullsFirstUntilClosed)
{
    insertCrops();
    openList();
    query.setRecNo(4); // Cukrovar
    query.setSortedFields(QStringLiteral("naz_dru"));
    EXPECT_EQ(query.fieldByName(QStringLiteral("NAZEVPODNI")).asString(), QStringLiteral("Cukrovar"));
    EXPECT_EQ(query.recNo(), 2);
    EXPECT_EQ(column(QStringLiteral("NAZ_DRU")),
              QStringList({"<null>", "cibule", "Cukr", "čočka", "hrách", "chmel"}));

    // Ties keep the server's order; the later key decides only between ties.
    query.setSortedFields(QStringLiteral("ROK; VYMERA"));
    EXPECT_EQ(column(QStringLiteral("CISLO_PRIH")), QStringList({"2", "5", "3", "4", "1", "6"}));
    EXPECT_EQ(column(QStringLiteral("DATUM")),
              QStringList({"31.1.2005", "1.2.2005", "<null>", "3.5.2006", "3.5.2006", "1.6.2006"}));
    query.setSortedFields(QStringLiteral("datum;podnik"));
    EXPECT_EQ(column(QStringLiteral("CISLO_PRIH")), QStringList({"3", "2", "5", "1", "4", "6"}));

    // Bookmarks keep naming their rows; they compare in the order shown.
    query.first();
    const plat::Bookmark first = query.bookmark();
    query.next();
    const plat::Bookmark second = query.bookmark();
    EXPECT_LT(query.compareBookmarks(first, second), 0);
    query.setSortedFields(QString());
    EXPECT_GT(query.compareBookmarks(first, second), 0);
    query.gotoBookmark(first);
    EXPECT_EQ(query.fieldByName(QStringLiteral("CISLO_PRIH")).asString(), QStringLiteral("3"));
    EXPECT_EQ(query.recNo(), 3);

    EXPECT_THROW(query.setSortedFields(QStringLiteral("ROK;NENI")), EDatabaseError);
    EXPECT_EQ(column(QStringLiteral("CISLO_PRIH")), QStringList({"1", "2", "3", "4", "5", "6"}));

    // Closing drops the sort; the reopened list is in the server's order.
    query.setSortedFields(QStringLiteral("NAZEVPODNI"));
    query.close();
    EXPECT_TRUE(query.sortedFields().isEmpty());
    query.open();
    EXPECT_EQ(column(QStringLiteral("CISLO_PRIH")), QStringList({"1", "2", "3", "4", "5", "6"}));

    // A sort chosen while closed applies when it opens.
    query.close();
    query.setSortedFields(QStringLiteral("NAZEVPODNI"));
    query.open();
    EXPECT_EQ(column(QStringLiteral("NAZEVPODNI")),
              QStringList({"Agro Žďár", "Cukrovar", "Čechy a.s.", "Družstvo", "Chmelařství", "Zemědělec"}));
}

TEST_F(QueryTest, LocateFindsTheSavedRowOnSeveralFields)
{
    insertCrops();
    openList();
    query.setSortedFields(QStringLiteral("NAZ_DRU"));
    insert({"2006", "9", "P2", "Nová přihláška", "len", QDate(2006, 7, 1), 3.0});

    openList();
    const QVariantList key = {QStringLiteral("2006"), QStringLiteral("9"), QStringLiteral("P2")};
    ASSERT_TRUE(query.locate(QStringLiteral("rok;cislo_prih;podnik"), key));
    EXPECT_EQ(query.fieldByName(QStringLiteral("NAZEVPODNI")).asString(), QStringLiteral("Nová přihláška"));
    EXPECT_EQ(query.recNo(), 7);

    const QVariantList missing = {QStringLiteral("2006"), QStringLiteral("9"), QStringLiteral("P1")};
    EXPECT_FALSE(query.locate(QStringLiteral("rok;cislo_prih;podnik"), missing));
    EXPECT_EQ(query.recNo(), 7);

    // In a sorted list the first match in the order shown.
    query.setSortedFields(QStringLiteral("NAZ_DRU"));
    ASSERT_TRUE(query.locate(QStringLiteral("rok;podnik"), QVariantList{"2006", "P1"}));
    EXPECT_EQ(query.fieldByName(QStringLiteral("CISLO_PRIH")).asString(), QStringLiteral("3"));
}

TEST_F(QueryTest, RepeatedColumnNamesGetNumberedFields)
{
    insertCrops();
    query.setSql(QStringLiteral("select 1 as a, 2 as A, 3 as a_1, 4 as b, 5 as a"));
    query.open();
    QStringList names;
    for (const plat::Field *field : query.fields())
        names.append(field->fieldName());
    EXPECT_EQ(names, QStringList({"a", "A_1", "a_1_1", "b", "a_2"}));
    EXPECT_EQ(query.fieldByName(QStringLiteral("a_1")).asInteger(), 2);
    EXPECT_EQ(query.fieldByName(QStringLiteral("a_2")).asInteger(), 5);

    // The usual case: a join of two tables that both have an `id`.
    query.setSql(QStringLiteral("select d.id, n.id, d.rok from dunra d join dunra n on n.id = d.id + 1 "
                                "order by d.id"));
    query.open();
    EXPECT_EQ(query.field(0).fieldName(), QStringLiteral("id"));
    EXPECT_EQ(query.field(1).fieldName(), QStringLiteral("id_1"));
    EXPECT_EQ(query.fieldByName(QStringLiteral("id_1")).asInteger(),
              query.fieldByName(QStringLiteral("id")).asInteger() + 1);
}

TEST_F(QueryTest, ManyRowsReadInOrder)
{
    query.setSql(
        QStringLiteral("select seq, concat('řádek ', seq) as t, if(seq mod 1000 = 0, null, seq / 4) as q "
                       "from seq_1_to_20000"));
    query.open();
    ASSERT_EQ(query.recordCount(), 20000);
    int expected = 0;
    bool valuesMatch = true;
    for (query.first(); !query.eof(); query.next()) {
        ++expected;
        const QVariant q = query.fieldByName(QStringLiteral("q")).value();
        valuesMatch = valuesMatch && query.field(0).asInteger() == expected &&
                      query.field(1).asString() == QStringLiteral("řádek %1").arg(expected) &&
                      (expected % 1000 == 0 ? !q.isValid() : q == QVariant(expected / 4.0));
    }
    EXPECT_EQ(expected, 20000);
    EXPECT_TRUE(valuesMatch);
}

TEST_F(QueryTest, GridShowsTheQueryRowsInTheirOrder)
{
    insertCrops();
    DataSource source(&query);
    DataSetTableModel model(&source);
    openList();
    model.setColumns({{QStringLiteral("NAZEVPODNI"), QStringLiteral("Název")},
                      {QStringLiteral("DATUM"), QString()},
                      {QStringLiteral("VYMERA"), QString()}});
    ASSERT_EQ(model.rowCount(), 6);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Název")));
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Agro Žďár"));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("3.5.2006"));
    EXPECT_EQ(model.index(1, 2).data().toString(), QStringLiteral("0,25"));
    EXPECT_EQ(model.index(2, 1).data().toString(), QString());

    // A title click sorts; the grid follows and keeps the current record.
    query.setRecNo(2);
    EXPECT_EQ(model.currentRow(), 1);
    query.setSortedFields(QStringLiteral("NAZEVPODNI"));
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("Cukrovar"));
    EXPECT_EQ(model.index(4, 0).data().toString(), QStringLiteral("Chmelařství"));
    EXPECT_EQ(model.currentRow(), 4);

    ASSERT_TRUE(model.setCurrentRow(0));
    EXPECT_EQ(query.fieldByName(QStringLiteral("NAZEVPODNI")).asString(), QStringLiteral("Agro Žďár"));

    query.close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(QueryTest, QueryDestroyedWhileOpenLeavesItsGridEmpty)
{
    insertCrops();
    DataSource source;
    DataSetTableModel model(&source);
    {
        SqlQuery list(&db());
        list.setSql(QStringLiteral("select * from dunra"));
        source.setDataSet(&list);
        list.open();
        EXPECT_EQ(model.rowCount(), 6);
    }
    EXPECT_EQ(source.dataSet(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

// Grids read a long list by position without moving the current record.
TEST_F(QueryTest, ValuesByPositionFollowTheOrderShown)
{
    insertCrops();
    EXPECT_FALSE(query.hasRandomAccess()) << "closed";
    openList();
    ASSERT_TRUE(query.hasRandomAccess());
    const int name = query.fieldByName(QStringLiteral("NAZEVPODNI")).index();
    const int area = query.fieldByName(QStringLiteral("VYMERA")).index();
    query.setRecNo(3);
    EXPECT_EQ(query.valueAt(0, name), QVariant(QStringLiteral("Agro Žďár")));
    EXPECT_EQ(query.valueAt(1, area), QVariant(0.25));
    EXPECT_FALSE(query.valueAt(2, area).isValid()) << "null";
    query.setSortedFields(QStringLiteral("NAZEVPODNI"));
    EXPECT_EQ(query.valueAt(1, name), QVariant(QStringLiteral("Cukrovar")));
    EXPECT_EQ(query.valueAt(5, name), QVariant(QStringLiteral("Zemědělec")));
    EXPECT_EQ(query.fieldByName(QStringLiteral("NAZEVPODNI")).asString(), QStringLiteral("Čechy a.s."))
        << "the current record stays";
    EXPECT_FALSE(query.valueAt(6, name).isValid());
    EXPECT_FALSE(query.valueAt(-1, name).isValid());
    EXPECT_FALSE(query.valueAt(0, query.fieldCount()).isValid());
}

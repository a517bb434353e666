#include "tests/dbf/support/dbftable_test_support.h"

#include "platform/data/EDatabaseError.h"

namespace dbftest
{

QString errorText(const std::function<void()> &call)
{
    try {
        call();
    } catch (const plat::EDatabaseError &error) {
        return error.message();
    }
    return QString();
}

QString columnText(plat::DataSet &dataSet, const QString &fieldName)
{
    QStringList texts;
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        texts.append(dataSet.fieldByName(fieldName).asString());
    return texts.join(u',');
}

void DbfFolder::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    database.SetDatabaseName(dir.path());
}

void DbfFolder::createTable(const QString &tableName, const plat::FieldDefs &defs)
{
    TDsDbfTable table;
    table.SetDatabase(&database);
    table.SetTableName(tableName);
    table.setFieldDefs(defs);
    table.CreateTable();
}

void DbfFolder::attach(TDsDbfTable &table, const QString &tableName, bool exclusive)
{
    table.SetDatabase(&database);
    table.SetTableName(tableName);
    table.SetExclusive(exclusive);
}

void appendRows(plat::DataSet &dataSet, const QList<QVariantList> &rows)
{
    for (const QVariantList &row : rows) {
        dataSet.append();
        for (int i = 0; i < row.size(); ++i)
            dataSet.field(i).setValue(row[i]);
        dataSet.post();
    }
}

} // namespace dbftest

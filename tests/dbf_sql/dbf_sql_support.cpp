#include "tests/dbf_sql/dbf_sql_support.h"

namespace dbfsqltest
{

void DbfSqlTest::SetUp()
{
    SqlTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    database.SetDatabaseName(dir.path());
}

qint64 DbfSqlTest::exec(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    plat::SqlQuery statement(&db());
    statement.setSql(sql);
    for (const auto &param : params)
        statement.setParam(param.first, param.second);
    return statement.execSql();
}

} // namespace dbfsqltest

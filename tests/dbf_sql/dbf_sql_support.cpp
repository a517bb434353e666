#include "tests/dbf_sql/dbf_sql_support.h"

#include "platform/data/EDatabaseError.h"

#include <QProcess>

namespace dbfsqltest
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

std::optional<QString> dbfreadPython()
{
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QStringLiteral("import dbfread")});
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return python;
    return std::nullopt;
}

QString dbfreadDump(const QString &python, const QString &path)
{
    static const char *script = "import sys, dbfread\n"
                                "t = dbfread.DBF(sys.argv[1], encoding='cp1250', load=True)\n"
                                "for r in t.records:\n"
                                "    print('|'.join(repr(v) for v in r.values()))\n";
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), path});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()) +
           QString::fromUtf8(process.readAllStandardError());
}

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

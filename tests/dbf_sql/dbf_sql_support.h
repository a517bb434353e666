#pragma once
// Helpers of the end-to-end tests: a scratch database with a folder for dBase
// tables beside it, and the independent reader python3-dbfread.

#include "dbf/DsDatabase.h"
#include "dbf/DsDbfTable.h"
#include "platform/sql/SqlQuery.h"
#include "tests/platform/data/QtPrinters.h"
#include "tests/platform/sql/SqlTestDatabase.h"

#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace dbfsqltest
{

// The message of the database error that call raises; empty when it raises none.
QString errorText(const std::function<void()> &call);

// /usr/bin/python3 when it can import dbfread.
std::optional<QString> dbfreadPython();
// The records of a table as dbfread reads them, one line each, the values'
// repr joined by '|'.
QString dbfreadDump(const QString &python, const QString &path);

class DbfSqlTest : public polnartest::SqlTest
{
protected:
    void SetUp() override;
    // Runs a statement with its parameters; the rows it changed.
    qint64 exec(const QString &sql, const QList<QPair<QString, QVariant>> &params = {});

    QTemporaryDir dir;
    TDsDatabase database;
};

} // namespace dbfsqltest

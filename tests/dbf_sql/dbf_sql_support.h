#pragma once
// Helpers of the end-to-end tests: a scratch database with a folder for dBase
// tables beside it.

#include "dbf/components/DsDatabase.h"
#include "dbf/components/DsDbfTable.h"
#include "platform/sql/SqlQuery.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/support/QtPrinters.h"

#include <QTemporaryDir>

namespace dbfsqltest
{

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

#pragma once
// Helpers of the component tests: the message a call raises, the visible
// records of a data set as text, and a database folder with tables made
// through the table component.

#include "dbf/components/DsDatabase.h"
#include "dbf/components/DsDbfTable.h"
#include "platform/data/DataSet.h"
#include "tests/support/QtPrinters.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace dbftest
{

// The message of the database error that call raises; empty when it raises none.
QString errorText(const std::function<void()> &call);

// The text of field fieldName in every visible record from the first, joined by
// ','; the data set ends on its last record.
QString columnText(plat::DataSet &dataSet, const QString &fieldName);

// Appends records with the values in field order (null for a missing value).
void appendRows(plat::DataSet &dataSet, const QList<QVariantList> &rows);

// A fresh database folder.
class DbfFolder : public ::testing::Test
{
protected:
    void SetUp() override;

    QString path(const QString &name) const { return dir.filePath(name); }
    // Lays a table down through a table component of the folder's database.
    void createTable(const QString &tableName, const plat::FieldDefs &defs);
    // Points table at a table of the folder's database.
    void attach(TDsDbfTable &table, const QString &tableName, bool exclusive = true);

    QTemporaryDir dir;
    TDsDatabase database;
};

} // namespace dbftest

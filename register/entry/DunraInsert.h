#pragma once
// ZapisDunra's statement: the application in the work table as a new row of
// `dunra`. Every value is a parameter: texts as they stand, floats as numbers
// (none is 0), dates as dates (none is the zero date 1899-12-30), and the
// record identifier made at the save.

#include "platform/sql/SqlParams.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace plat
{
class DataSet;
}

namespace dunra
{

struct InsertStatement {
    // The lines of the statement with ":NAME" where each value goes.
    QStringList lines;
    plat::SqlParams params;
};

// The 41 columns the register writes, in the statement's order.
const QStringList &insertedColumns();

InsertStatement dunraInsert(const plat::DataSet &work, const QString &identifik);

// IDENTIFIK: the workstation number twice and the time as yymmddhhnnss, cut to
// the column's 16 characters, as a server in its lenient mode would store it.
QString recordIdentifier(const QString &cisloPC, const QDateTime &now);

} // namespace dunra

#pragma once
// The start of the register: connecting to the SQL server and writing the
// usage-log row of table `historiem`.

#include <QDateTime>
#include <QString>

namespace plat
{
class SqlConnection;
}

namespace dunra
{

// The values of one `historiem` row, as text.
struct UsageRow {
    QString modul;
    QString pc;
    QString stredisko;
    QString datumcas;
    QString ipadr;
    QString computeruser;
    QString computername;
    QString mdatumcas;
    QString mverze;
};

// "yyyy-mm-dd hh:nn:ss", the form of the row's date-times.
QString usageDateTimeText(const QDateTime &dateTime);

// This start's row: now, this computer, its user and the executable's time and version.
UsageRow collectUsageRow(const QString &module, const QString &centre, const QString &computerNumber);

// Every value goes in as an escaped literal, so any user or computer name is stored unchanged.
void insertUsageRow(plat::SqlConnection &connection, const UsageRow &row);

// Connects on the open port when one is given; when that works the connection
// is left as it is (port back to the SQL port, no session statements, no row)
// and the answer is false. Otherwise connects on the SQL port with an empty
// SQL mode and cp1250 names, writes the usage row and answers true. A failed
// connection answers false and raises nothing; an error of the insert is raised.
bool ConnectAndLogUsage(plat::SqlConnection &connection, const QString &sqlPort, const QString &openPort,
                        const QString &module, const QString &centre, const QString &computerNumber);

} // namespace dunra

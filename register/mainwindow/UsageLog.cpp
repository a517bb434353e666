/*
 * Connects to the SQL server at start-up and records the start as one row in historiem.
 * ConnectAndLogUsage drives the rest: it tries the open port first if there is one, and only a
 * connection made on the SQL port leads to collectUsageRow and insertUsageRow. Port texts go
 * through portNumber, so an unusable one counts as a failed connection instead of raising an
 * error.
 */
#include "register/mainwindow/UsageLog.h"

#include "platform/data/EDatabaseError.h"
#include "platform/os/ExecutableInfo.h"
#include "platform/os/LocalAddress.h"
#include "platform/os/SystemIdentity.h"
#include "platform/sql/SqlConnection.h"
#include "platform/text/NumberText.h"

#include <limits>
#include <optional>

namespace dunra
{
namespace
{

// Surrounding blanks are allowed, so " 3306 " gives 3306, while "-1" gives nothing. The upper test
// keeps the conversion to int lossless; it does not hold the number to the range of TCP ports.
std::optional<int> portNumber(const QString &text)
{
    const std::optional<std::int64_t> port = plat::textToInteger(text.trimmed());
    if (!port || *port < 0 || *port > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*port);
}

// Connects on the port; false when the text is no port or the server does not answer.
bool tryConnect(plat::SqlConnection &connection, const QString &port)
{
    const std::optional<int> number = portNumber(port);
    if (!number)
        return false;
    connection.setPort(*number);
    try {
        connection.connect();
    } catch (const plat::EDatabaseError &) {
        return false;
    }
    return connection.connected();
}

} // namespace

// Hours run from 00 to 23. An invalid date-time gives an empty text.
QString usageDateTimeText(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

UsageRow collectUsageRow(const QString &module, const QString &centre, const QString &computerNumber)
{
    UsageRow row;
    row.modul = module;
    row.pc = computerNumber;
    row.stredisko = centre;
    row.datumcas = usageDateTimeText(QDateTime::currentDateTime());
    row.ipadr = plat::ipAddressToText(plat::localIpAddress());
    row.computeruser = plat::userName();
    row.computername = plat::computerName();
    row.mdatumcas = usageDateTimeText(plat::executableModificationTime());
    row.mverze = plat::versionText(plat::executableVersion());
    return row;
}

void insertUsageRow(plat::SqlConnection &connection, const UsageRow &row)
{
    // Values are bound by name, so each placeholder needs an entry of the same name in the list
    // below; a new column has to be added in all three places.
    connection.execute(QStringLiteral("insert into historiem "
                                      "(modul,pc,stredisko,datumcas,ipadr,computeruser,computername,"
                                      "mdatumcas,mverze) values (:MODUL,:PC,:STREDISKO,:DATUMCAS,:IPADR,"
                                      ":COMPUTERUSER,:COMPUTERNAME,:MDATUMCAS,:MVERZE)"),
                       {{QStringLiteral("MODUL"), row.modul},
                        {QStringLiteral("PC"), row.pc},
                        {QStringLiteral("STREDISKO"), row.stredisko},
                        {QStringLiteral("DATUMCAS"), row.datumcas},
                        {QStringLiteral("IPADR"), row.ipadr},
                        {QStringLiteral("COMPUTERUSER"), row.computeruser},
                        {QStringLiteral("COMPUTERNAME"), row.computername},
                        {QStringLiteral("MDATUMCAS"), row.mdatumcas},
                        {QStringLiteral("MVERZE"), row.mverze}});
}

bool ConnectAndLogUsage(plat::SqlConnection &connection, const QString &sqlPort, const QString &openPort,
                        const QString &module, const QString &centre, const QString &computerNumber)
{
    if (!openPort.isEmpty()) {
        // The open port's connection stays exactly as it came up; the client
        // character set is cp1250 on it as on every connection.
        connection.setSessionStatements({});
        const bool open = tryConnect(connection, openPort);
        if (open) {
            // The port is changed only after connecting, so the open connection was made on the
            // open port. If the SQL port's text is no number, the open port stays set.
            if (const std::optional<int> port = portNumber(sqlPort))
                connection.setPort(*port);
            // False here means only that no row was written; the connection is up, so the caller
            // must ask the connection itself whether it is connected.
            return false;
        }
    }
    // On the SQL port the session statements also run at every reconnection.
    connection.setSessionStatements(
        {QStringLiteral("set @@session.sql_mode=\"\""), QStringLiteral("SET names cp1250")});
    // Also reached after a failed attempt on the open port, which had cleared the session
    // statements; hence they are set again just before.
    if (!tryConnect(connection, sqlPort))
        return false;
    insertUsageRow(connection, collectUsageRow(module, centre, computerNumber));
    return true;
}

} // namespace dunra

/*
 * Runs ConnectAndLogUsage against a real test server and reads back what it left there. The
 * function gets two ports: over the SQL port it writes a row into historiem and sets up the
 * session, while over a reachable open port it connects without doing either. Each test drops the
 * fixture's connection first, so the connection under test is made by the function or by a later
 * statement. Ports on which nothing listens stand for servers that cannot be reached.
 */
#include "platform/os/ExecutableInfo.h"
#include "platform/os/LocalAddress.h"
#include "platform/os/SystemIdentity.h"
#include "platform/sql/SqlConnection.h"
#include "register/mainwindow/UsageLog.h"
#include "tests/platform/sql/SqlTestDatabase.h"
#include "tests/register/support/RegisterTestSupport.h"

#include <QDateTime>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dunra
{
namespace
{

class UsageLog : public polnartest::SqlTest
{
protected:
    void SetUp() override
    {
        SqlTest::SetUp();
        // The port is noted before disconnecting, because the tests pass it in either role and
        // ConnectAndLogUsage changes the port of db().
        m_port = QString::number(db().port());
        db().disconnect();
    }

    int historyRows() { return db().execute("select count(*) from historiem").value(0, 0).toInt(); }
    QString sessionValue(const char *variable)
    {
        return db().execute(QStringLiteral("select @@") + variable).value(0, 0).toString();
    }
    // A port on which nothing answers: taken from the system and given back.
    static QString closedPort()
    {
        // The address is zeroed, so bind asks for port 0 and the system picks a free one, which
        // getsockname then reads back. The socket does not listen and is closed at once, so a
        // connection to that port is refused.
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd, reinterpret_cast<sockaddr *>(&address), length);
        getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
        close(fd);
        // The socket address holds the port in network byte order, so it is turned round before it
        // is printed.
        return QString::number(ntohs(address.sin_port));
    }

    QString m_port;
};

TEST_F(UsageLog, SqlPortWritesTheRowOfThisStart)
{
    // The time of the row must fall between the two readings, with a second allowed on each side
    // because the stored time may lose its fraction.
    const QString before = usageDateTimeText(QDateTime::currentDateTime().addSecs(-1));
    ASSERT_TRUE(ConnectAndLogUsage(db(), m_port, QString(), "Přihlášky", "", "88"));
    const QString after = usageDateTimeText(QDateTime::currentDateTime().addSecs(1));

    const plat::SqlResult row = db().execute("select modul,pc,stredisko,datumcas,ipadr,computeruser,"
                                             "computername,mdatumcas,mverze from historiem");
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, 0), "Přihlášky");
    EXPECT_EQ(row.value(0, 1), "88");
    EXPECT_EQ(row.value(0, 2), "");
    const QString stamp = usageDateTimeText(row.value(0, 3).toDateTime());
    // The texts are compared as strings, which follows the order of time as long as they run from
    // the largest unit to the smallest.
    EXPECT_TRUE(stamp >= before && stamp <= after) << stamp.toStdString();
    EXPECT_EQ(row.value(0, 4), plat::ipAddressToText(plat::localIpAddress()));
    EXPECT_EQ(row.value(0, 5), plat::userName());
    EXPECT_EQ(row.value(0, 6), plat::computerName());
    // Both times go through usageDateTimeText, so they are compared at the precision of that text.
    EXPECT_EQ(usageDateTimeText(row.value(0, 7).toDateTime()),
              usageDateTimeText(plat::executableModificationTime()));
    EXPECT_EQ(row.value(0, 8), plat::versionText(plat::executableVersion()));
    // The session of the SQL port: empty SQL mode, cp1250 names.
    EXPECT_EQ(sessionValue("session.sql_mode"), "");
    EXPECT_EQ(sessionValue("character_set_client"), "cp1250");
    EXPECT_EQ(sessionValue("character_set_results"), "cp1250");
}

TEST_F(UsageLog, ValuesGoInUnchanged)
{
    UsageRow row = collectUsageRow("Přihlášky", "stř'1", "7");
    // Quotes, a backslash and the end of a statement would break or change an insert that pasted
    // the values in as they are. Reading the row back shows both that the texts are intact and
    // that the table is still there.
    row.computeruser = R"(o'neil\novák "x")";
    row.computername = R"(PC\'; drop table historiem; --)";
    insertUsageRow(db(), row);
    const plat::SqlResult stored = db().execute("select computeruser,computername,stredisko from historiem");
    ASSERT_EQ(stored.rowCount(), 1);
    EXPECT_EQ(stored.value(0, 0), row.computeruser);
    EXPECT_EQ(stored.value(0, 1), row.computername);
    EXPECT_EQ(stored.value(0, 2), "stř'1");
}

// A reachable open port is used as it comes: no row, no session statements,
// but cp1250 all the same; the port property goes back to the SQL port.
TEST_F(UsageLog, OpenPortConnectsWithoutRowOrSessionStatements)
{
    // The roles are swapped: nothing answers on the SQL port and the server is passed as the open
    // port, so the connection can come from the open port alone.
    const QString sqlPort = closedPort();
    EXPECT_FALSE(ConnectAndLogUsage(db(), sqlPort, m_port, "Přihlášky", "", "88"));
    ASSERT_TRUE(db().connected());
    // The property now names a port on which nothing listens, so the statements below work over
    // the connection already open.
    EXPECT_EQ(db().port(), sqlPort.toInt());
    EXPECT_NE(sessionValue("session.sql_mode"), "") << "the server's own mode stays";
    EXPECT_EQ(sessionValue("character_set_client"), "cp1250");
    EXPECT_EQ(historyRows(), 0);
    // The Czech letters must survive the way in and out, which needs the same character set in
    // both directions.
    db().execute("insert into dunra (NAZEVPODNI) values ('Zemědělské družstvo Třeboň')");
    EXPECT_EQ(db().execute("select NAZEVPODNI from dunra").value(0, 0), "Zemědělské družstvo Třeboň");
}

TEST_F(UsageLog, UnreachableOpenPortFallsBackToTheSqlPort)
{
    // The result is true and a row is written, just as when no open port is given.
    EXPECT_TRUE(ConnectAndLogUsage(db(), m_port, closedPort(), "Přihlášky", "", "88"));
    EXPECT_EQ(db().port(), m_port.toInt());
    EXPECT_EQ(historyRows(), 1);
    EXPECT_EQ(sessionValue("session.sql_mode"), "");
}

TEST_F(UsageLog, NoServerAnswersFalseAndRaisesNothing)
{
    const QString port = closedPort();
    EXPECT_FALSE(ConnectAndLogUsage(db(), port, port, "Přihlášky", "", "88"));
    // A port that is not a number counts as a failed connection too, and the empty open port
    // offers no other way.
    EXPECT_FALSE(ConnectAndLogUsage(db(), "not a port", QString(), "Přihlášky", "", "88"));
    EXPECT_FALSE(db().connected());
}

// The session statements of the SQL port also hold after the connection is made again.
TEST_F(UsageLog, ReconnectionKeepsTheSqlPortSession)
{
    ASSERT_TRUE(ConnectAndLogUsage(db(), m_port, QString(), "Přihlášky", "", "88"));
    // The next statement makes the connection again. A new session begins with the server's own
    // mode, so an empty one shows that the session statements were repeated.
    db().disconnect();
    EXPECT_EQ(sessionValue("session.sql_mode"), "");
}

} // namespace
} // namespace dunra

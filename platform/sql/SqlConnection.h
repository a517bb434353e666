#pragma once
// A connection to the MySQL/MariaDB server. It always speaks Windows-1250: the
// client character set is set through the client library before every
// connect, so the library's escaping and the server agree on the bytes.

#include "platform/sql/SqlParams.h"
#include "platform/sql/SqlResult.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <memory>

struct st_mysql;

namespace plat
{

// Limits in seconds on the client library's waits, so that a server that
// accepts and never answers cannot hold the program for good.
struct SqlTimeouts {
    int connect = 10;
    // Each wait for the server's next bytes, and for the server to take ours.
    int read = 60;
    int write = 60;
};

class SqlConnection
{
public:
    SqlConnection();
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    // A change of these takes effect at the next connect.
    const QString &host() const { return m_host; }
    void setHost(const QString &host) { m_host = host; }
    int port() const { return m_port; }
    void setPort(int port) { m_port = port; }
    const QString &database() const { return m_database; }
    void setDatabase(const QString &database) { m_database = database; }
    const QString &user() const { return m_user; }
    void setUser(const QString &user) { m_user = user; }
    const QString &password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }
    const SqlTimeouts &timeouts() const { return m_timeouts; }
    void setTimeouts(const SqlTimeouts &timeouts) { m_timeouts = timeouts; }
    // The settings file that host, port and database were read from, and whether
    // it was there; connection errors name it, so the user knows what to mend.
    void setSettingsFile(const QString &path, bool found);
    // The client/server protocol compressed (slow links to a distant server).
    bool compressed() const { return m_compressed; }
    void setCompressed(bool compressed) { m_compressed = compressed; }
    // Run after every connect, such as the session's SQL mode.
    const QStringList &sessionStatements() const { return m_sessionStatements; }
    void setSessionStatements(const QStringList &statements) { m_sessionStatements = statements; }

    // Does nothing when connected. Failures raise EDatabaseError and leave it
    // disconnected: what failed, server, port, database and settings file (never
    // the password), a timeout that ran out, then the library's own message.
    // Inside a transaction it never connects again: the statements after a
    // lost connection raise, so half of one change never commits on its own.
    void connect();
    void disconnect();
    bool connected() const { return m_mysql != nullptr; }

    // Runs one statement with its ":NAME" parameters bound as values, connecting
    // first when not connected. A lost connection is closed, so the statement
    // after the failing one connects again.
    SqlResult execute(const QString &sql, const SqlParams &params = {});

    // The statements from begin to commit are one change (SqlTransaction.h is
    // the usual way in). Begin raises when one is already open; rollback of a
    // lost connection only ends it, as the server has dropped the change.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // The id the server gave the row that the last insert added; 0 when none.
    qint64 lastInsertId() const;

    // The literal of a value for the few statements that are built as text:
    // text and bytes quoted and escaped by the client library for the
    // connection's character set, other values as plainSqlLiteral gives them.
    // Connects when not connected, since the escaping depends on the session.
    QString literal(const QVariant &value);

    // An identifier in back-quotes with inner back-quotes doubled; only for
    // names checked against the tables or columns that exist.
    static QString quoteIdentifier(QStringView name);

private:
    struct Closer {
        void operator()(st_mysql *mysql) const;
    };

    // Raises the connection's last error; a lost connection is closed first.
    // `waited` is how long the failed call waited, to tell a timeout.
    [[noreturn]] void fail(qint64 waited = -1);
    [[noreturn]] void fail(unsigned code, const QString &message, qint64 waited = -1);
    // A failure of the connection itself, in the user's words, then the library's.
    QString connectionMessage(const QString &what, int timeoutSeconds, qint64 waited,
                              const QString &libraryMessage) const;
    // The rows of the statement just run.
    SqlResult readRows();
    QByteArray escaped(const QByteArray &bytes);

    QString m_host;
    int m_port = 3306;
    QString m_database;
    QString m_user;
    QString m_password;
    SqlTimeouts m_timeouts;
    QString m_settingsFile;
    bool m_settingsFileFound = true;
    bool m_compressed = false;
    QStringList m_sessionStatements;
    std::unique_ptr<st_mysql, Closer> m_mysql;
    bool m_inTransaction = false;
};

} // namespace plat

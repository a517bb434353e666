#include "platform/sql/SqlConnection.h"

#include "platform/error/EDatabaseError.h"
#include "platform/sql/ESqlError.h"
#include "platform/sql/SqlValue.h"
#include "platform/text/cp1250.h"

#include <QElapsedTimer>
#include <errmsg.h>
#include <mysql.h>
#include <utility>

namespace plat
{
namespace
{

struct ResultFree {
    void operator()(MYSQL_RES *result) const { mysql_free_result(result); }
};

QList<SqlColumn> readColumns(MYSQL_RES &result)
{
    const unsigned columnCount = mysql_num_fields(&result);
    const MYSQL_FIELD *fields = mysql_fetch_fields(&result);
    QList<SqlColumn> columns;
    columns.reserve(columnCount);
    for (unsigned i = 0; i < columnCount; ++i)
        columns.append(sqlColumn(fields[i]));
    return columns;
}

} // namespace

void SqlConnection::Closer::operator()(MYSQL *mysql) const
{
    mysql_close(mysql);
}

SqlConnection::SqlConnection() = default;
SqlConnection::~SqlConnection() = default;

void SqlConnection::setSettingsFile(const QString &path, bool found)
{
    m_settingsFile = path;
    m_settingsFileFound = found;
}

QString SqlConnection::connectionMessage(const QString &what, int timeoutSeconds, qint64 waited,
                                         const QString &libraryMessage) const
{
    QStringList lines{what, QStringLiteral("Server: %1, port: %2, databáze: %3")
                                .arg(m_host, QString::number(m_port), m_database)};
    if (!m_settingsFile.isEmpty()) {
        lines.append(
            m_settingsFileFound
                ? QStringLiteral("Nastavení ze souboru %1").arg(m_settingsFile)
                : QStringLiteral("Soubor nastavení %1 chybí, platí výchozí hodnoty.").arg(m_settingsFile));
    }
    if (timeoutSeconds > 0 && waited >= qint64(timeoutSeconds) * 1000)
        lines.append(QStringLiteral("Server neodpověděl do %1 s.").arg(timeoutSeconds));
    lines.append(libraryMessage);
    return lines.join(u'\n');
}

// The one way in, for the first connection and every reconnection alike.
void SqlConnection::connect()
{
    if (m_mysql)
        return;
    if (m_inTransaction)
        throw EDatabaseError(QStringLiteral("The connection to the SQL server was lost during a change; "
                                            "nothing of it was written"));
    MYSQL *mysql = mysql_init(nullptr);
    if (!mysql)
        throw EDatabaseError(QStringLiteral("Out of memory for a new SQL connection"));
    m_mysql.reset(mysql);
    // The library then also escapes for cp1250. Automatic reconnects stay off:
    // they would skip the session statements below.
    mysql_optionsv(mysql, MYSQL_SET_CHARSET_NAME, "cp1250");
    const auto limit = [mysql](mysql_option option, int seconds) {
        const unsigned value = unsigned(seconds);
        if (seconds > 0)
            mysql_optionsv(mysql, option, &value);
    };
    limit(MYSQL_OPT_CONNECT_TIMEOUT, m_timeouts.connect);
    limit(MYSQL_OPT_READ_TIMEOUT, m_timeouts.read);
    limit(MYSQL_OPT_WRITE_TIMEOUT, m_timeouts.write);
    if (m_compressed)
        mysql_optionsv(mysql, MYSQL_OPT_COMPRESS, nullptr);
    const QByteArray host = toCp1250(m_host);
    const QByteArray user = toCp1250(m_user);
    const QByteArray password = toCp1250(m_password);
    const QByteArray database = toCp1250(m_database);
    QElapsedTimer waiting;
    waiting.start();
    if (!mysql_real_connect(mysql, host.constData(), user.constData(), password.constData(),
                            database.isEmpty() ? nullptr : database.constData(), unsigned(m_port), nullptr,
                            0)) {
        const QString message =
            connectionMessage(QStringLiteral("Nepodařilo se připojit k SQL serveru."), m_timeouts.connect,
                              waiting.elapsed(), fromCp1250(std::string_view(mysql_error(mysql))));
        m_mysql.reset();
        throw EDatabaseError(message);
    }
    try {
        for (const QString &statement : std::as_const(m_sessionStatements))
            execute(statement);
    } catch (...) {
        m_mysql.reset();
        throw;
    }
}

void SqlConnection::disconnect()
{
    m_mysql.reset();
}

void SqlConnection::beginTransaction()
{
    if (m_inTransaction)
        throw EDatabaseError(QStringLiteral("A transaction is already open on this connection"));
    execute(QStringLiteral("start transaction"));
    m_inTransaction = true;
}

void SqlConnection::commit()
{
    if (!m_inTransaction)
        return;
    // A failed commit has lost the change either way, so the transaction ends;
    // it ends only afterwards, so a lost connection is not made again for it.
    struct End {
        bool &open;
        ~End() { open = false; }
    } end{m_inTransaction};
    execute(QStringLiteral("commit"));
}

void SqlConnection::rollback()
{
    const bool wasOpen = std::exchange(m_inTransaction, false);
    if (wasOpen && m_mysql && mysql_rollback(m_mysql.get()) != 0)
        fail();
}

qint64 SqlConnection::lastInsertId() const
{
    return m_mysql ? qint64(mysql_insert_id(m_mysql.get())) : 0;
}

void SqlConnection::fail(qint64 waited)
{
    fail(mysql_errno(m_mysql.get()), fromCp1250(std::string_view(mysql_error(m_mysql.get()))), waited);
}

void SqlConnection::fail(unsigned code, const QString &message, qint64 waited)
{
    if (code != CR_SERVER_GONE_ERROR && code != CR_SERVER_LOST)
        throw ESqlError(code, message);
    m_mysql.reset();
    throw EDatabaseError(connectionMessage(QStringLiteral("Spojení s SQL serverem se přerušilo."),
                                           m_timeouts.read, waited, message));
}

SqlResult SqlConnection::execute(const QString &sql, const SqlParams &params)
{
    connect();
    const QString text = params.isEmpty() ? sql : bindSqlParams(sql, params, [this](const QVariant &value) {
        return literal(value);
    });
    const QByteArray bytes = toCp1250(text);
    QElapsedTimer waiting;
    waiting.start();
    if (mysql_real_query(m_mysql.get(), bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0)
        fail(waiting.elapsed());
    if (mysql_field_count(m_mysql.get()) == 0)
        return SqlResult(qint64(mysql_affected_rows(m_mysql.get())));
    return readRows();
}

SqlResult SqlConnection::readRows()
{
    // Rows are kept as they arrive rather than after the whole result has
    // been buffered; freeing the result reads whatever is left.
    std::unique_ptr<MYSQL_RES, ResultFree> result(mysql_use_result(m_mysql.get()));
    if (!result)
        fail();
    QList<SqlColumn> columns = readColumns(*result);
    const qsizetype columnCount = columns.size();
    SqlCells cells{int(columnCount)};
    while (MYSQL_ROW row = mysql_fetch_row(result.get())) {
        const unsigned long *lengths = mysql_fetch_lengths(result.get());
        for (qsizetype i = 0; i < columnCount; ++i) {
            if (row[i])
                cells.append(std::string_view(row[i], lengths[i]));
            else
                cells.appendNull();
        }
    }
    // The end of the rows and a connection lost in the middle look alike. The
    // result goes before the connection may close.
    if (const unsigned code = mysql_errno(m_mysql.get())) {
        const QString message = fromCp1250(std::string_view(mysql_error(m_mysql.get())));
        result.reset();
        fail(code, message);
    }
    return SqlResult(std::move(columns), std::move(cells));
}

QByteArray SqlConnection::escaped(const QByteArray &bytes)
{
    connect();
    QByteArray out(bytes.size() * 2 + 1, Qt::Uninitialized);
    const unsigned long length = mysql_real_escape_string(m_mysql.get(), out.data(), bytes.constData(),
                                                          static_cast<unsigned long>(bytes.size()));
    out.truncate(qsizetype(length));
    return out;
}

QString SqlConnection::literal(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return QLatin1Char('\'') + fromCp1250(escaped(toCp1250(value.toString()))) + QLatin1Char('\'');
    case QMetaType::QByteArray:
        return QLatin1Char('\'') + fromCp1250(escaped(value.toByteArray())) + QLatin1Char('\'');
    default:
        if (const std::optional<QString> plain = plainSqlLiteral(value))
            return *plain;
        throw EDatabaseError(QStringLiteral("A value of type %1 cannot go into a statement")
                                 .arg(QLatin1String(value.typeName())));
    }
}

QString SqlConnection::quoteIdentifier(QStringView name)
{
    QString quoted = name.toString();
    quoted.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + quoted + QLatin1Char('`');
}

} // namespace plat

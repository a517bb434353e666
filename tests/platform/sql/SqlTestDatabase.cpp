#include "tests/platform/sql/SqlTestDatabase.h"

#include "platform/text/cp1250.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace polnartest
{
namespace
{

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

QString envPath(const char *name)
{
    const QString path = qEnvironmentVariable(name);
    if (path.isEmpty())
        throw std::runtime_error(std::string(name) + " is not set; run the SQL tests through ctest");
    return path;
}

// Reads the keys of section LogON; the file is written by our own script, so
// plain "key=value" lines are all there is to it.
QHash<QString, QString> logOnSettings()
{
    QHash<QString, QString> values;
    bool inLogOn = false;
    const QString text = plat::fromCp1250(readFile(envPath("POLNAR_SQL_SETTINGS")));
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inLogOn = line.compare(QLatin1String("[LogON]"), Qt::CaseInsensitive) == 0;
        else if (inLogOn && line.contains(QLatin1Char('=')))
            values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return values;
}

QString scratchName()
{
    QString program = QCoreApplication::applicationName().toLower();
    program.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return QStringLiteral("polnar_scratch_") + program;
}

// The schema file ends every statement with ";" at the end of a line.
QStringList schemaStatements()
{
    const QString path = envPath("POLNAR_SOURCE_DIR") + QStringLiteral("/sql/schema.sql");
    QStringList statements;
    QString current;
    for (const QString &line : QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            statements.append(current);
            current.clear();
        }
    }
    return statements;
}

} // namespace

std::unique_ptr<plat::SqlConnection> fixtureConnection()
{
    const QHash<QString, QString> settings = logOnSettings();
    auto connection = std::make_unique<plat::SqlConnection>();
    connection->setHost(settings.value(QStringLiteral("IP")));
    connection->setPort(settings.value(QStringLiteral("SQLport")).toInt());
    connection->setDatabase(settings.value(QStringLiteral("Database")));
    connection->setUser(settings.value(QStringLiteral("User")));
    connection->setPassword(settings.value(QStringLiteral("Password")));
    return connection;
}

std::unique_ptr<plat::SqlConnection> freshScratchDatabase()
{
    auto connection = fixtureConnection();
    const QString name = plat::SqlConnection::quoteIdentifier(scratchName());
    connection->execute(QStringLiteral("DROP DATABASE IF EXISTS ") + name);
    connection->execute(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" CHARACTER SET cp1250"));
    connection->disconnect();
    connection->setDatabase(scratchName());
    for (const QString &statement : schemaStatements())
        connection->execute(statement);
    return connection;
}

} // namespace polnartest

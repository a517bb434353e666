/*
 * Gives a test its own program folder and database rows. Constructing ProgramFolder creates a
 * temporary tree and moves the process's current folder into it; destroying it moves back, so
 * relative paths in code under test resolve there. The file helpers work against that folder, and
 * the two free functions turn a connection into settings lines and a column map into an inserted
 * row.
 */
#include "tests/register/support/RegisterTestSupport.h"

#include "platform/sql/SqlConnection.h"
#include "platform/text/cp1250.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

namespace regtest
{

ProgramFolder::ProgramFolder() : m_previous(QDir::currentPath())
{
    // The move is the last condition, so a throw from any of the three leaves the process where it
    // was.
    if (!m_root.isValid() || !QDir(m_root.path()).mkdir(QStringLiteral("prog")) || !QDir::setCurrent(path()))
        throw std::runtime_error("cannot make the program folder");
}

ProgramFolder::~ProgramFolder()
{
    // Runs before m_root is destroyed and removes the tree; a platform such as Windows refuses to
    // delete a folder that is still current.
    QDir::setCurrent(m_previous);
}

QString ProgramFolder::path() const
{
    return m_root.filePath(QStringLiteral("prog"));
}

QString ProgramFolder::filePath(const QString &name) const
{
    return QDir(path()).filePath(name);
}

void ProgramFolder::writeFile(const QString &name, const QStringList &lines) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + name.toStdString());
    for (const QString &line : lines)
        file.write(plat::toCp1250(line) + "\r\n");
}

QByteArray ProgramFolder::readFile(const QString &name) const
{
    QFile file(filePath(name));
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList logOnLines(const plat::SqlConnection &connection)
{
    return {QStringLiteral("[LogON]"),
            QStringLiteral("IP=") + connection.host(),
            QStringLiteral("SQLport=") + QString::number(connection.port()),
            QStringLiteral("Database=") + connection.database(),
            QStringLiteral("User=") + connection.user(),
            QStringLiteral("Password=") + connection.password()};
}

int insertApplication(plat::SqlConnection &connection, const QVariantMap &columns)
{
    QStringList names;
    QStringList values;
    plat::SqlParams params;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names.append(it.key());
        values.append(u':' + it.key());
        params.append({it.key(), it.value()});
    }
    // Names and placeholders grow in one loop, so they stay paired: columns a and b give "insert
    // into dunra (a,b) values (:a,:b)". Values are bound; the keys go into the statement text as
    // they are.
    connection.execute(
        QStringLiteral("insert into dunra (%1) values (%2)").arg(names.join(u','), values.join(u',')),
        params);
    // last_insert_id() is kept per connection, so it must be asked on the connection that did the
    // insert.
    return connection.execute(QStringLiteral("select last_insert_id()")).value(0, 0).toInt();
}

} // namespace regtest

#pragma once
// What the register's tests share: a program folder made current for a test,
// with the product's Polnar05.ini one level up, and rows of the `dunra` table.

#include "register/list/VexFiltr.h"
#include "tests/support/QtPrinters.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>
#include <ostream>

namespace plat
{
class SqlConnection;
}

namespace dunra
{
inline void PrintTo(const FilterState &filter, std::ostream *out)
{
    *out << "{\"" << filter.clause.toStdString() << "\", \"" << filter.caption.toStdString() << "\"}";
}
} // namespace dunra

namespace regtest
{

// A temporary "prog" folder made the current folder for the life of the object.
class ProgramFolder
{
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    QString path() const;
    QString filePath(const QString &name) const;
    // Writes a file in the program folder (`name`) or beside it ("../name"),
    // Windows-1250 with the lines ended by CR LF.
    void writeFile(const QString &name, const QStringList &lines) const;
    QByteArray readFile(const QString &name) const;

private:
    QTemporaryDir m_root;
    QString m_previous;
};

// Section LogON of Polnar05.ini for the connection's server, database and account.
QStringList logOnLines(const plat::SqlConnection &connection);

// Inserts a row into `dunra` with the given columns (the others stay null) and gives its id.
int insertApplication(plat::SqlConnection &connection, const QVariantMap &columns);

} // namespace regtest

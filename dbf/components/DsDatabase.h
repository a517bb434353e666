#pragma once
// A folder of dBase tables as one connection: the tables that name it open
// their files there, and disconnecting it closes them all.

#include "dbf/file/DsDbApi.h"

#include <QList>
#include <QString>
#include <memory>

class TDsDbfTable;

class TDsDatabase
{
public:
    TDsDatabase() = default;
    // Disconnects, and the tables that named it forget it.
    ~TDsDatabase();
    TDsDatabase(const TDsDatabase &) = delete;
    TDsDatabase &operator=(const TDsDatabase &) = delete;

    // The folder of the .dbf files, absolute or relative to the current folder;
    // Windows forms ("data\") are accepted. A change keeps the database connected
    // and leaves open tables alone.
    const QString &DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &name);

    // Tables of this database open exclusively, or read-only. A change
    // disconnects first, which closes the tables.
    bool Exclusive() const { return m_exclusive; }
    void SetExclusive(bool exclusive);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);

    // Raises "Database name missing" without a folder name.
    void Open();
    // Closes every table of the database; they stay attached to it.
    void Close();
    bool Connected() const { return m_handle != nullptr; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }

private:
    friend class TDsDbfTable;
    void attach(TDsDbfTable *table);
    void detach(TDsDbfTable *table);

    QString m_databaseName;
    bool m_exclusive = false;
    bool m_readOnly = false;
    std::unique_ptr<TDsDbHandle> m_handle;
    QList<TDsDbfTable *> m_tables;
};

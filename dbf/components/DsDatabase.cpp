#include "dbf/components/DsDatabase.h"

#include "dbf/components/DsDbfTable.h"

TDsDatabase::~TDsDatabase()
{
    Close();
    const QList<TDsDbfTable *> tables = m_tables;
    m_tables.clear();
    for (TDsDbfTable *table : tables)
        table->databaseDestroyed();
}

void TDsDatabase::SetDatabaseName(const QString &name)
{
    if (name == m_databaseName)
        return;
    m_databaseName = name;
    if (m_handle)
        m_handle->SetFolderName(name);
}

void TDsDatabase::SetExclusive(bool exclusive)
{
    if (exclusive == m_exclusive)
        return;
    Close();
    m_exclusive = exclusive;
}

void TDsDatabase::SetReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    Close();
    m_readOnly = readOnly;
}

void TDsDatabase::Open()
{
    if (m_handle)
        return;
    if (m_databaseName.isEmpty())
        throw EDsDbfError(QString::fromLatin1(SDsDatabaseNameMissing));
    m_handle = std::make_unique<TDsDbHandle>(m_databaseName);
}

void TDsDatabase::Close()
{
    if (!m_handle)
        return;
    const QList<TDsDbfTable *> tables = m_tables;
    for (TDsDbfTable *table : tables)
        table->close();
    m_handle.reset();
}

void TDsDatabase::attach(TDsDbfTable *table)
{
    if (!m_tables.contains(table))
        m_tables.append(table);
}

void TDsDatabase::detach(TDsDbfTable *table)
{
    m_tables.removeAll(table);
}

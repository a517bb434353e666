#include "codelists/CodeListReplacement.h"

#include "dbf/components/DsDbfTablePath.h"
#include "dbf/file/DsConsts.h"
#include "dbf/file/DsFile.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace kertu
{
namespace
{

QString memoPathOf(const QString &tablePath)
{
    return tablePath.chopped(4) + QStringLiteral(".dbt");
}

void renameOver(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        DbfCheck(DsErr::CannotCreateFile);
}

} // namespace

CodeListReplacement::CodeListReplacement(QString folder, QString table)
    : m_folder(std::move(folder)), m_table(std::move(table))
{
}

QString CodeListReplacement::workTableName() const
{
    return m_table + QStringLiteral("-kertu-new.dbf");
}

void CodeListReplacement::removeLeftovers() const
{
    const QString work = DbfTablePath(m_folder, workTableName());
    QFile::remove(work);
    QFile::remove(memoPathOf(work));
}

void CodeListReplacement::copyCurrentToWork() const
{
    removeLeftovers();
    const QString work = DbfTablePath(m_folder, workTableName());
    const QString current = ResolvePathCase(DbfTablePath(m_folder, m_table + QStringLiteral(".dbf")));
    if (!QFile::copy(current, work))
        DbfCheck(DsErr::CannotOpenFile);
    const QString currentMemo = ResolvePathCase(memoPathOf(current));
    if (QFileInfo::exists(currentMemo) && !QFile::copy(currentMemo, memoPathOf(work)))
        DbfCheck(DsErr::CannotCreateFile);
}

void CodeListReplacement::putInPlace() const
{
    const QString work = DbfTablePath(m_folder, workTableName());
    const QString target = ResolvePathCase(DbfTablePath(m_folder, m_table + QStringLiteral(".dbf")));
    // Held for the swap, so a program that has the old table open keeps it.
    TDsFile old;
    if (QFileInfo::exists(target) && !old.Open(target, TDsFile::Access::ReadOnly, TDsFile::Share::Exclusive))
        DbfCheck(DsErr::CannotOpenFile);

    const QString workMemo = memoPathOf(work);
    const QString oldMemo = ResolvePathCase(memoPathOf(target));
    if (QFileInfo::exists(workMemo)) {
        renameOver(workMemo, oldMemo);
        renameOver(work, target);
    } else {
        renameOver(work, target);
        // A memo file of the old table belongs to no table now.
        QFile::remove(oldMemo);
    }
}

} // namespace kertu

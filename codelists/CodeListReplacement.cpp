/*
 * Builds the paths of a code list's work pair, fills that pair from the current files and finally
 * renames it over them. Copying starts by clearing leftovers, and the swap takes its order of
 * renames from prepareMemoSwap, so that the table in place can find its memos between the two
 * renames wherever the old blocks were kept. Failures go through DbfCheck.
 */
#include "codelists/CodeListReplacement.h"

#include "codelists/MemoSwap.h"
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
    // Cuts the four characters of ".dbf", so the path must end in an extension of that length:
    // "cenik.dbf" gives "cenik.dbt".
    return tablePath.chopped(4) + QStringLiteral(".dbt");
}

void renameOver(const QString &from, const QString &to)
{
    // QFile::rename refuses a target that already exists, whereas POSIX rename replaces it in one
    // step.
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

QString CodeListReplacement::currentTablePath() const
{
    return ResolvePathCase(DbfTablePath(m_folder, m_table + QStringLiteral(".dbf")));
}

QString CodeListReplacement::workTablePath() const
{
    return DbfTablePath(m_folder, workTableName());
}

bool CodeListReplacement::hasMemoFile() const
{
    const QString current = currentTablePath();
    return QFileInfo::exists(ResolvePathCase(memoPathOf(current)));
}

QString CodeListReplacement::scratchPath() const
{
    return memoPathOf(DbfTablePath(m_folder, m_table + QStringLiteral("-kertu-merge.dbf")));
}

void CodeListReplacement::removeLeftovers() const
{
    const QString work = workTablePath();
    QFile::remove(work);
    QFile::remove(memoPathOf(work));
    QFile::remove(scratchPath());
}

void CodeListReplacement::copyCurrentToWork() const
{
    // QFile::copy does not overwrite, so a work file left from before would make the copy fail.
    removeLeftovers();
    const QString work = workTablePath();
    const QString current = currentTablePath();
    if (!QFile::copy(current, work))
        DbfCheck(DsErr::CannotOpenFile);
    const QString currentMemo = ResolvePathCase(memoPathOf(current));
    // A missing memo file is no error; the work table then simply starts without one.
    if (QFileInfo::exists(currentMemo) && !QFile::copy(currentMemo, memoPathOf(work)))
        DbfCheck(DsErr::CannotCreateFile);
}

void CodeListReplacement::putInPlace() const
{
    const QString work = workTablePath();
    const QString target = currentTablePath();
    const QString workMemo = memoPathOf(work);
    const QString oldMemo = ResolvePathCase(memoPathOf(target));
    // Done before the first rename, as it writes only to the work pair and the scratch file: an
    // error here leaves the old pair as it was.
    const MemoSwap swap = prepareMemoSwap({work, workMemo}, {target, oldMemo}, scratchPath());

    // Held for the swap, so a program that has the old table open keeps it.
    TDsFile old;
    // A code list without a table yet has nothing to hold, and the work pair just becomes the
    // first one.
    if (QFileInfo::exists(target) && !old.Open(target, TDsFile::Access::ReadOnly, TDsFile::Share::Exclusive))
        DbfCheck(DsErr::CannotOpenFile);

    if (swap.order == MemoSwap::Order::MemoFirst) {
        renameOver(workMemo, oldMemo);
        renameOver(work, target);
        // Only blocks that no table refers to go; a cut that fails leaves them
        // unused in the file, which the next replacement cuts again.
        if (swap.keepBytes >= 0)
            QFile::resize(oldMemo, swap.keepBytes);
    } else if (QFileInfo::exists(workMemo)) {
        // This order comes only for a work table that refers to no memo block, so it can stand
        // beside the old memo file until the second rename.
        renameOver(work, target);
        renameOver(workMemo, oldMemo);
    } else {
        renameOver(work, target);
        // A memo file of the old table belongs to no table now.
        QFile::remove(oldMemo);
    }
}

} // namespace kertu

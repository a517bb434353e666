/*
 * Joins folder and table name into one path with forward slashes and the extension .dbf.
 */
#include "dbf/components/DsDbfTablePath.h"

namespace
{

QString withSlashes(QString path)
{
    return path.replace(u'\\', u'/');
}

QString withDbfExtension(const QString &tableName)
{
    // Only a dot after the last slash starts an extension: a.b/list becomes a.b/list.dbf, and
    // list.db becomes list.dbf.
    const qsizetype slash = tableName.lastIndexOf(u'/');
    const qsizetype dot = tableName.lastIndexOf(u'.');
    const QString stem = dot > slash ? tableName.left(dot) : tableName;
    return stem + QStringLiteral(".dbf");
}

} // namespace

QString DbfTablePath(const QString &folderName, const QString &tableName)
{
    QString folder = withSlashes(folderName);
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + withDbfExtension(withSlashes(tableName));
}

/*
 * Numbers one metafile per page and writes it through a temporary file, so a partial page never
 * takes the final name.
 */
#include "report/engine/store/MetafilePageFile.h"

#include "report/engine/store/TSestVystup.h"

#include <QFileInfo>
#include <QSaveFile>

QString MetafilePageFileName(const QString &fileName, int pageIndex, bool enhanced)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // Only the last suffix goes: a.b.emf with index 0 gives a.b1.emf.
    const QString stem = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return stem + QString::number(pageIndex + 1) +
           (enhanced ? QStringLiteral(".emf") : QStringLiteral(".wmf"));
}

bool SaveMetafilePage(TSestVystup &store, const QString &fileName, int pageIndex, bool enhanced)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && store.SavePageMetafile(file, pageIndex, enhanced) && file.commit())
        return true;
    file.cancelWriting();
    // Cancelling spares an older file of this name, which would pass for this page.
    if (QFileInfo(fileName).isFile())
        QFile::remove(fileName);
    return false;
}

#include "report/engine/template/TemplateFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <unistd.h>

TemplateReadResult ReadTemplateFile(const QString &path, TPredloha &text)
{
    if (!QFileInfo::exists(path))
        return TemplateReadResult::Missing;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return TemplateReadResult::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return TemplateReadResult::Unreadable;
    if (!LooksLikeTemplate(bytes))
        return TemplateReadResult::NotTemplate;
    text.SetBytes(bytes);
    return TemplateReadResult::Read;
}

QString TemplateBackupName(const QString &path)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    return (dot > nameStart ? path.left(dot) : path) + QStringLiteral(".BAK");
}

// The whole file is written to a temporary one beside it, flushed and renamed over
// the target, so a crash leaves either the old or the new file.
static bool replaceFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WriteTemplateFile(const QString &path, const TPredloha &text)
{
    if (QFileInfo(path).isFile()) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly))
            return false;
        const QByteArray oldBytes = old.readAll();
        if (old.error() != QFileDevice::NoError || !replaceFile(TemplateBackupName(path), oldBytes))
            return false;
    }
    return ReplaceTemplateFile(path, text);
}

bool ReplaceTemplateFile(const QString &path, const TPredloha &text)
{
    return replaceFile(path, text.Bytes());
}

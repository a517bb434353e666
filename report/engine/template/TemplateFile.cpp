#include "report/engine/template/TemplateFile.h"

#include <QCryptographicHash>
#include <QFileInfo>

TemplateReadResult ReadTemplateFile(const QString &path, TPredloha &text)
{
    if (!QFileInfo::exists(path))
        return TemplateReadResult::Missing;
    QByteArray bytes;
    if (!QFileInfo(path).isFile() || !plat::readFile(path, bytes))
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

plat::FileResult WriteTemplateFile(const QString &path, const TPredloha &text)
{
    const QString backup = TemplateBackupName(path);
    plat::removeLeftoverReplacements(backup);
    if (QFileInfo(path).isFile()) {
        QByteArray oldBytes;
        if (const plat::FileResult read = plat::readFile(path, oldBytes); !read)
            return read;
        if (const plat::FileResult kept = plat::replaceFile(backup, oldBytes, path); !kept)
            return kept;
    }
    return ReplaceTemplateFile(path, text);
}

plat::FileResult ReplaceTemplateFile(const QString &path, const TPredloha &text)
{
    plat::removeLeftoverReplacements(path);
    return plat::replaceFile(path, text.Bytes(), path);
}

QByteArray TemplateFileDigest(const QString &path)
{
    QByteArray bytes;
    if (!QFileInfo(path).isFile() || !plat::readFile(path, bytes))
        return {};
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

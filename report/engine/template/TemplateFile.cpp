/*
 * Reads template files and replaces them under a lock, optionally after asking about a version the
 * caller has not seen. WriteTemplateFile compares digests, asks if they differ, writes the backup
 * and only then the template; ReplaceTemplateFile does neither check nor backup. Failures come
 * back with the file they concern, so a caller can tell the template from its backup.
 */
#include "report/engine/template/TemplateFile.h"

#include "platform/file/ReplacementLock.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace
{

QByteArray bytesDigest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

TemplateSaveResult failedOn(const QString &file, const plat::FileResult &failure)
{
    return {failure, file, false};
}

// Removes what an interrupted save of `path` left and replaces it.
plat::FileResult replaceTemplateFile(const QString &path, const QByteArray &bytes, const QString &model)
{
    // Callers hold the template's lock here, so what is cleared away is not the unfinished copy of
    // another save of the same template.
    plat::removeLeftoverReplacements(path);
    return plat::replaceFile(path, bytes, model);
}

} // namespace

TemplateReadResult ReadTemplateFile(const QString &path, TPredloha &text)
{
    if (!QFileInfo::exists(path))
        return TemplateReadResult::Missing;
    QByteArray bytes;
    // A folder of that name exists but is no file, so it counts as Unreadable, not Missing.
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
    // The dot must lie inside the file name: /a.b/c gives /a.b/c.BAK, and a name that starts with
    // its only dot, .pts, gives .pts.BAK.
    return (dot > nameStart ? path.left(dot) : path) + QStringLiteral(".BAK");
}

TemplateSaveResult WriteTemplateFile(const QString &path, const TPredloha &text,
                                     const TemplateVersionCheck *check)
{
    // The backup is named after the path the user gave, also where that is a link.
    const QString backup = TemplateBackupName(path);
    // A copy, because each answer of yes moves it on to the version that was asked about.
    QByteArray expected = check ? check->expected : QByteArray();
    plat::ReplacementLock lock;
    QByteArray oldBytes;
    for (;;) {
        if (const plat::FileResult taken = lock.take(path); !taken)
            return failedOn(path, taken);
        if (const plat::FileResult read = lock.read(oldBytes); !read)
            return failedOn(path, read);
        // A file that is gone raises no question, since there is no other version to lose.
        if (!check || !lock.holdsFile() || bytesDigest(oldBytes) == expected)
            break;
        // No other save waits on this one while the user thinks it over; the version
        // the answer is about is the one looked at again under the lock.
        lock.release();
        if (!check->mayOverwrite())
            return {{}, path, true};
        // If the caller expects A and finds B, a yes makes B expected. The loop then takes the
        // lock and reads again: B is replaced, but a C saved in the meantime is asked about anew.
        expected = bytesDigest(oldBytes);
    }
    // The backup comes first, so if it fails the template has not been touched. oldBytes is what
    // was read under the lock still held.
    if (lock.holdsFile()) {
        if (const plat::FileResult kept = replaceTemplateFile(backup, oldBytes, path); !kept)
            return failedOn(backup, kept);
    }
    if (const plat::FileResult written = replaceTemplateFile(path, text.Bytes(), path); !written)
        return failedOn(path, written);
    return {};
}

TemplateSaveResult ReplaceTemplateFile(const QString &path, const TPredloha &text)
{
    plat::ReplacementLock lock;
    if (const plat::FileResult taken = lock.take(path); !taken)
        return failedOn(path, taken);
    if (const plat::FileResult written = replaceTemplateFile(path, text.Bytes(), path); !written)
        return failedOn(path, written);
    return {};
}

QByteArray TemplateFileDigest(const QString &path)
{
    QByteArray bytes;
    // Empty means no readable file; an existing file of no bytes still gives a full 32-byte
    // digest, so the two are not confused.
    if (!QFileInfo(path).isFile() || !plat::readFile(path, bytes))
        return {};
    return bytesDigest(bytes);
}

// Hashes the same bytes that a save writes, so after a save the caller can use it as the next
// expected digest without reading the file again.
QByteArray TemplateTextDigest(const TPredloha &text)
{
    return bytesDigest(text.Bytes());
}

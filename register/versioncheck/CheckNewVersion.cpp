/*
 * One FTP client fetches the small version file first, and the installer only when the stamp in
 * that file is greater than the local one. Both files land in the program folder under their
 * server names, and the stamp is read back from the saved copy. A transfer error at either step
 * returns Failed, while a malformed stamp leaves as an exception, so a caller has two kinds of
 * failure to handle.
 */
#include "register/versioncheck/CheckNewVersion.h"

#include "platform/data/EDatabaseError.h"
#include "platform/os/ExecutableInfo.h"
#include "platform/text/DayNumber.h"
#include "register/shared/StringListFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace dunra
{
namespace
{

const QString kVersionLog = QStringLiteral("verze.log");

// The stamp is checked, not only cut: letters would compare above digits and
// announce a newer build that is not there.
QString remoteStamp(const QString &versionFile, const QString &shownName)
{
    // A file that cannot be opened gives no lines and so ends in the same error as one without a
    // second line or a third field.
    QFile file(versionFile);
    const QList<QByteArray> lines =
        file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>();
    const QList<QByteArray> fields = lines.size() > 1 ? lines[1].split('\t') : QList<QByteArray>();
    // The cut at 19 characters drops whatever follows the seconds, such as the carriage return of
    // a Windows line end.
    const QString stamp = fields.size() > 2 ? QString::fromLatin1(fields[2].left(19)) : QString();
    static const QRegularExpression form(
        QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$"));
    if (!form.match(stamp).hasMatch())
        throw plat::EDatabaseError(
            QStringLiteral("Soubor %1 nemá na 2. řádku ve 3. poli datum a čas verze (rrrr-mm-dd hh:mm:ss).")
                .arg(shownName));
    return stamp;
}

// Empty when the file is not there.
QString localStamp(const QString &stampFile)
{
    const QDateTime written = plat::fileModificationTime(stampFile);
    return written == plat::zeroDateTime() ? QString()
                                           : written.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// "2024-03-05 10:20:30" becomes "20240305102030"; an empty stamp stays empty.
QString comparable(QString stamp)
{
    return stamp.remove(QRegularExpression(QStringLiteral("[ :-]")));
}

} // namespace

VersionCheckResult CheckNewVersion(const plat::FtpServer &server, const UpdateFiles &files,
                                   const QString &programFolder, const QString &stampFile)
{
    const QDir folder(programFolder);
    plat::FtpClient client(server);
    try {
        client.download(files.remoteFolder, files.versionFile, folder.filePath(files.versionFile));
    } catch (const plat::FtpError &) {
        return VersionCheckResult::Failed;
    }

    const QString remote =
        remoteStamp(folder.filePath(files.versionFile), files.remoteFolder + u'/' + files.versionFile);
    const QString local = localStamp(stampFile);
    // Written before the comparison, so the log holds both stamps even when nothing newer is
    // found.
    saveStringList(folder.filePath(kVersionLog),
                   {QStringLiteral("Verze programu: ") + local, QStringLiteral("Verze internet: ") + remote});
    // Digits of fixed width from year to second sort as texts in time order. Equal stamps count as
    // not newer. An empty local stamp lies below every well-formed one, so a missing stamp file
    // leads to the download.
    if (comparable(remote) <= comparable(local))
        return VersionCheckResult::NoNewer;
    try {
        client.download(files.remoteFolder, files.installer, folder.filePath(files.installer));
    } catch (const plat::FtpError &) {
        return VersionCheckResult::Failed;
    }
    return VersionCheckResult::Downloaded;
}

} // namespace dunra

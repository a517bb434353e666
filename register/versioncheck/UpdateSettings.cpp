/*
 * Fills the update settings from one ini file. A missing key is not reported: it yields the
 * fallback passed with its read.
 */
#include "register/versioncheck/UpdateSettings.h"

#include "platform/ini/IniFile.h"

#include <QDir>

namespace dunra
{

UpdateSettings readUpdateSettings(const QString &sharedFile)
{
    const plat::IniFile shared(sharedFile);
    const QString logOn = QStringLiteral("LogON");
    UpdateSettings settings;
    plat::FtpServer &server = settings.server;
    server.host = shared.readString(logOn, QStringLiteral("FTP"), QString());
    server.user = shared.readString(logOn, QStringLiteral("FTPuser"), QString());
    server.password = shared.readString(logOn, QStringLiteral("FTPpassword"), QString());
    bool portIsNumber = false;
    server.port =
        shared.readString(logOn, QStringLiteral("FTPport"), QStringLiteral("21")).toInt(&portIsNumber);
    // A text such as "21a" does not convert and leaves port 0.
    if (!portIsNumber)
        server.port = 0;
    // The comparison is case-sensitive: "false" or "0" leaves passive mode on.
    server.passive = shared.readString(logOn, QStringLiteral("FTPpassive"), QStringLiteral("True")) !=
                     QStringLiteral("False");

    QString certificate = shared.readString(logOn, QStringLiteral("FTPcert"), QString());
    certificate.replace(u'\\', u'/');
    // An empty path has to stay empty: made absolute, it would become the current folder's own
    // path and no longer read as "no certificate".
    if (!certificate.isEmpty())
        settings.publisherCertificate = QDir::current().absoluteFilePath(certificate);
    settings.drive = shared.readString(QStringLiteral("Removable"), QStringLiteral("Drive"), QString());
    return settings;
}

} // namespace dunra

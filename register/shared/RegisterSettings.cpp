/*
 * Reads the own file first and the shared file second into one settings object, so the order of
 * the two blocks decides which value wins.
 */
#include "register/shared/RegisterSettings.h"

#include "platform/ini/IniFile.h"
#include "platform/sql/SqlTimeoutSettings.h"

#include <QDir>
#include <QFileInfo>

namespace dunra
{
RegisterSettings readRegisterSettings(const QString &ownFile, const QString &sharedFile)
{
    RegisterSettings settings;
    const plat::IniFile own(ownFile);
    const QString options = QStringLiteral("TFmozno");
    settings.host = own.readString(options, QStringLiteral("EditIP_Text"), QStringLiteral("localhost"));
    settings.computerNumber = own.readString(options, QStringLiteral("EditcisloPC_Text"), QString());
    // The two check boxes compare exact texts, and in opposite senses.
    settings.centrum = own.readString(options, QStringLiteral("suiCheckBoxCentrum_Checked"),
                                      QStringLiteral("False")) != QStringLiteral("False");
    // A missing key gives false for centrum and true for testVerze. Any other text, such as "true"
    // in lower case, turns centrum on but testVerze off.
    settings.testVerze = own.readString(options, QStringLiteral("suiCheckBoxTestVerze_Checked"),
                                        QStringLiteral("True")) == QStringLiteral("True");

    const plat::IniFile shared(sharedFile);
    const QString logOn = QStringLiteral("LogON");
    // The value read so far is passed as the default: the shared key wins when present, then the
    // own file's, then "localhost". The computer number below works the same way, ending in an
    // empty text.
    settings.host = shared.readString(logOn, QStringLiteral("IP"), settings.host);
    settings.user = shared.readString(logOn, QStringLiteral("User"), QString());
    settings.password = shared.readString(logOn, QStringLiteral("Password"), QString());
    settings.database = shared.readString(logOn, QStringLiteral("Database"), QStringLiteral("polnar"));
    settings.sqlPort = shared.readString(logOn, QStringLiteral("SQLport"), QStringLiteral("3306"));
    settings.openPort = shared.readString(logOn, QStringLiteral("OPENport"), QString());
    settings.computerNumber = shared.readString(logOn, QStringLiteral("CisloPC"), settings.computerNumber);
    settings.timeouts = plat::readSqlTimeouts(shared, logOn);
    const QFileInfo sharedInfo(sharedFile);
    // A relative path is resolved against the working directory, so messages can show the full
    // location even when the file is missing.
    settings.sharedFilePath = QDir::cleanPath(sharedInfo.absoluteFilePath());
    settings.sharedFileFound = sharedInfo.isFile();
    return settings;
}

} // namespace dunra

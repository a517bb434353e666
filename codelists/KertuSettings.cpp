/*
 * Reads the settings from two ini files into plain structures, with a default for each key that is
 * missing. The form settings come first, because their address is the fallback for the host of the
 * shared file. Both server readers pass their port through portNumber, so a bad one raises before
 * a connection is tried with it.
 */
#include "codelists/KertuSettings.h"

#include "platform/error/EDatabaseError.h"
#include "platform/ini/IniFile.h"
#include "platform/sql/SqlTimeoutSettings.h"

namespace kertu
{
namespace
{

// Blanks around the number are accepted: " 3307 " gives 3307. An empty text or "33a" raises the
// integer error, while "0" and "65536" parse and raise the port error. The messages quote the text
// untrimmed, as it was read.
int portNumber(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok)
        throw plat::EDatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    // The client library takes 0 for its default port and wraps a negative
    // one: either would reach a server nobody named.
    if (port < 1 || port > 65535)
        throw plat::EDatabaseError(QStringLiteral("'%1' is not a valid port number").arg(text));
    return port;
}

} // namespace

QString kertuIniFile()
{
    return QStringLiteral("kertu.ini");
}

FormSettings readFormSettings()
{
    const plat::IniFile own(kertuIniFile());
    const QString form = QStringLiteral("TForm1");
    FormSettings settings;
    settings.address = own.readString(form, QStringLiteral("EditIP_Text"), QStringLiteral("localhost"));
    settings.workList = own.readString(form, QStringLiteral("EditCoDelat_Text"), QString());
    settings.exportSetting = own.readString(form, QStringLiteral("EditDoPolnar_Text"), QString());
    settings.dataFolder =
        own.readString(form, QStringLiteral("EditCestaData_Text"), QStringLiteral("data\\"));
    return settings;
}

ConnectionSettings readConnectionSettings(const FormSettings &form)
{
    ConnectionSettings settings;
    const plat::IniFile shared(QStringLiteral("../Polnar05.ini"));
    const QString logOn = QStringLiteral("LogON");
    // The address from the window's own settings counts only when LogON has no IP key.
    settings.server.host = shared.readString(logOn, QStringLiteral("IP"), form.address);
    settings.server.user = shared.readString(logOn, QStringLiteral("User"), QString());
    settings.server.password = shared.readString(logOn, QStringLiteral("Password"), QString());
    settings.server.port =
        portNumber(shared.readString(logOn, QStringLiteral("SQLport"), QStringLiteral("3306")));
    settings.server.database = shared.readString(logOn, QStringLiteral("Database"), QStringLiteral("polnar"));
    // Taken from LogON even when the connection later goes to the varieties server, whose own
    // section has no time limits.
    settings.timeouts = plat::readSqlTimeouts(shared, logOn);
    return settings;
}

ServerSettings readVarietiesServer()
{
    const plat::IniFile own(kertuIniFile());
    const QString section = QStringLiteral("JENODRUDA");
    ServerSettings server;
    server.host = own.readString(section, QStringLiteral("IP"), QString());
    server.user = own.readString(section, QStringLiteral("User"), QString());
    server.password = own.readString(section, QStringLiteral("Password"), QString());
    server.database = own.readString(section, QStringLiteral("Database"), QString());
    // A missing key gives 3306, but a key with an unusable value raises instead of falling back to
    // it.
    server.port = portNumber(own.readString(section, QStringLiteral("SQLport"), QStringLiteral("3306")));
    return server;
}

} // namespace kertu

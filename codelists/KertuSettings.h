#pragma once
// What the updater reads at start: its own kertu.ini in the current folder and
// the product's shared ../Polnar05.ini (section LogON, read only).

#include "platform/sql/SqlConnection.h"

#include <QString>

namespace kertu
{

struct ServerSettings {
    QString host;
    int port = 3306;
    QString user;
    QString password;
    QString database;
};

// The window's own keys (kertu.ini, section TForm1).
struct FormSettings {
    // The server's address unless LogON names one.
    QString address;
    // Digits of the code lists to refresh in batch mode; empty: interactive.
    QString workList;
    // "ANO": export mode for the DOS-era program.
    QString exportSetting;
    QString dataFolder;
};

struct ConnectionSettings {
    ServerSettings server;
    // The time limits of the connection, to whichever server it goes (LogON:
    // SQLConnectTimeout, SQLReadTimeout, SQLWriteTimeout).
    plat::SqlTimeouts timeouts;
};

// The updater's own settings file, relative to the current folder.
QString kertuIniFile();

FormSettings readFormSettings();
// The server of LogON in ../Polnar05.ini. Raises plat::EDatabaseError when
// SQLport is no port number (1-65535).
ConnectionSettings readConnectionSettings(const FormSettings &form);

// The remote server of the varieties-only switch (section JENODRUDA of kertu.ini:
// IP, User, Password, Database, SQLport); no built-in address or account.
ServerSettings readVarietiesServer();

} // namespace kertu

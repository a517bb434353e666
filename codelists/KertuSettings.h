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

struct KertuSettings {
    ServerSettings server;
    // The time limits of the connection, to whichever server it goes (LogON:
    // SQLConnectTimeout, SQLReadTimeout, SQLWriteTimeout).
    plat::SqlTimeouts timeouts;
    // Digits of the code lists to refresh in batch mode; empty: interactive.
    QString workList;
    // "ANO": export mode for the DOS-era program.
    QString exportSetting;
    QString dataFolder;
};

// The updater's own settings file, relative to the current folder.
QString kertuIniFile();

// Raises plat::EDatabaseError when SQLport is no number.
KertuSettings readKertuSettings();

// The remote server of the varieties-only switch (section JENODRUDA of kertu.ini:
// IP, User, Password, Database, SQLport); no built-in address or account.
ServerSettings readVarietiesServer();

} // namespace kertu

#pragma once
// The settings the main window starts with: its own file `./dunra.ini`
// (section TFmozno, written by the settings dialog) and the product's shared
// `../Polnar05.ini` (section LogON). Host and workstation number come from the
// own file first; the shared file's keys override them when set.

#include "platform/sql/SqlConnection.h"

#include <QString>

namespace dunra
{

struct RegisterSettings {
    QString host;
    QString database;
    QString user;
    QString password;
    QString sqlPort;
    // Tried first when not empty.
    QString openPort;
    // Seconds, from the keys SQLConnectTimeout, SQLReadTimeout and SQLWriteTimeout;
    // a missing key or a number below 1 keeps the default.
    plat::SqlTimeouts timeouts;
    // The shared file as the connection's errors name it, and whether it was there.
    QString sharedFilePath;
    bool sharedFileFound = false;
    // CisloPC: the workstation's number.
    QString computerNumber;
    // CENTRUM mode of the entry.
    bool centrum = false;
    // The new-version check on the day's first start.
    bool testVerze = true;
};

inline constexpr char kOwnSettingsFile[] = "./dunra.ini";
inline constexpr char kSharedSettingsFile[] = "../Polnar05.ini";

// Missing files and keys give the defaults.
RegisterSettings readRegisterSettings(const QString &ownFile = QString::fromLatin1(kOwnSettingsFile),
                                      const QString &sharedFile = QString::fromLatin1(kSharedSettingsFile));

} // namespace dunra

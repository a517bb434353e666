#pragma once
// Where the new-version check finds its server and whom it trusts: the product's
// shared `../Polnar05.ini`, section LogON (FTP, FTPuser, FTPpassword, FTPport,
// FTPpassive, FTPcert) and section Removable (Drive). Read afresh for every check.

#include "platform/net/FtpClient.h"
#include "register/shared/RegisterSettings.h"

#include <QString>

namespace dunra
{

struct UpdateSettings {
    // No built-in server or account; the port "21"; passive unless FTPpassive is exactly "False".
    // A port that is not a number makes the check fail as a connection would.
    plat::FtpServer server;
    // The PEM file of the publisher's certificate, made absolute against the program
    // folder; empty: no installer is trusted.
    QString publisherCertificate;
    // The prefix of the installer's target folder; empty: the installer chooses.
    QString drive;
};

UpdateSettings readUpdateSettings(const QString &sharedFile = QString::fromLatin1(kSharedSettingsFile));

} // namespace dunra

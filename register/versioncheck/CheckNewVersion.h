#pragma once
// CheckNewVersion: is the build on the update server newer than this program?
// The server's version file holds the build stamp (second line, third TAB-separated
// field, "yyyy-mm-dd hh:nn:ss"); this program's stamp is the time its executable
// was written. Both are compared as texts without spaces, "-" and ":".

#include "platform/net/FtpClient.h"

#include <QString>

namespace dunra
{

enum class VersionCheckResult : char {
    Downloaded = 'A', // the server's build is newer; its installer was downloaded
    NoNewer = 'N',
    Failed = 'E', // no connection, log-in refused, or a download failed
};

// The server's files, in `remoteFolder` relative to the log-in folder.
struct UpdateFiles {
    QString installer;
    QString versionFile;
    QString remoteFolder;
};

// Downloads the version file into `programFolder`, writes both stamps to "verze.log"
// there and, when the server's stamp is the greater, downloads the installer beside
// it. `stampFile` is this program's executable. A version file without a well-formed
// stamp raises plat::EDatabaseError naming it, and nothing more is downloaded.
VersionCheckResult CheckNewVersion(const plat::FtpServer &server, const UpdateFiles &files,
                                   const QString &programFolder, const QString &stampFile);

} // namespace dunra

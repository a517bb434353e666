#pragma once
// Binary downloads from one FTP server over one session: the first download
// connects and logs in, the later ones reuse the connection. The account goes
// to the server as options, never into an address or a message.

#include "platform/error/EDatabaseError.h"

#include <QString>
#include <memory>

namespace plat
{

// A download that failed: no connection, log-in refused, a missing folder or
// file, a broken transfer, or a local file that cannot be written.
class FtpError : public EDatabaseError
{
public:
    using EDatabaseError::EDatabaseError;
};

struct FtpServer {
    QString host;
    int port = 21;
    QString user;
    QString password;
    // Passive transfers (the client connects for the data); active ones have the
    // server connect back to the address of the control connection.
    bool passive = true;
    // Also how long a silent server or a stalled transfer is waited for.
    int connectTimeoutSeconds = 20;
};

class FtpClient
{
public:
    explicit FtpClient(FtpServer server);
    ~FtpClient();
    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    // Downloads `fileName` from `remoteFolder` (relative to the log-in folder) into
    // `localPath`. The file is written under a temporary name and takes its own only
    // when complete, so a failed download leaves what was there. Raises FtpError.
    void download(const QString &remoteFolder, const QString &fileName, const QString &localPath);

private:
    struct Session;
    // The session's curl handle (CURL is void), set up at the first download; the
    // connection stays open in it.
    void *session();
    FtpServer m_server;
    std::unique_ptr<Session> m_session;
};

} // namespace plat

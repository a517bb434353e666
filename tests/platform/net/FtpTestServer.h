#pragma once
// A private FTP server for a test (python3-pyftpdlib): 127.0.0.1, a port the
// system chooses, its own account and a temporary home folder; ended by its pid.

#include "platform/net/FtpClient.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace nettest
{

class FtpTestServer
{
public:
    enum class Downloads {
        Free,
        // Every download waits until openGate() (20 seconds at most).
        Gated,
    };

    explicit FtpTestServer(Downloads downloads = Downloads::Free);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer &) = delete;
    FtpTestServer &operator=(const FtpTestServer &) = delete;

    // The server's address and account, passive.
    plat::FtpServer account() const;
    // Puts a file under the home folder; `path` is relative to it.
    void putFile(const QString &path, const QByteArray &content) const;
    // The commands received so far, in order ("USER u", "TYPE I", "EPSV").
    QStringList commands() const;
    void openGate() const;
    // Ends the server; its port then refuses connections.
    void stop();

private:
    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
};

} // namespace nettest

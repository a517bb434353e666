#include "tests/platform/net/FtpTestServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace nettest
{
namespace
{

const QString kUser = QStringLiteral("kontrola");
const QString kPassword = QStringLiteral("tajne-heslo");

} // namespace

FtpTestServer::FtpTestServer(Downloads downloads)
{
    if (!m_root.isValid() || !QDir(m_root.path()).mkdir(QStringLiteral("home")))
        throw std::runtime_error("cannot make the FTP server's folder");
    QStringList arguments{qEnvironmentVariable("POLNAR_SOURCE_DIR") +
                              "/tests/platform/net/ftp_test_server.py",
                          "--home",
                          m_root.filePath("home"),
                          "--user",
                          kUser,
                          "--password",
                          kPassword,
                          "--log",
                          m_root.filePath("commands.log")};
    if (downloads == Downloads::Gated)
        arguments << "--gate" << m_root.filePath("gate");
    // Debian's python, which has the Debian python modules.
    m_process.setProgram(QStringLiteral("/usr/bin/python3"));
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    QByteArray line;
    while (!line.contains('\n') && m_process.waitForReadyRead(30000))
        line += m_process.readAllStandardOutput();
    bool ok = false;
    m_port = line.trimmed().toInt(&ok);
    if (!ok)
        throw std::runtime_error("the FTP test server did not start (python3-pyftpdlib missing?)");
}

FtpTestServer::~FtpTestServer()
{
    stop();
}

void FtpTestServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate(); // SIGTERM to its pid
    if (!m_process.waitForFinished(10000))
        m_process.kill();
    m_process.waitForFinished(10000);
}

plat::FtpServer FtpTestServer::account() const
{
    plat::FtpServer server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = m_port;
    server.user = kUser;
    server.password = kPassword;
    server.connectTimeoutSeconds = 10;
    return server;
}

void FtpTestServer::putFile(const QString &path, const QByteArray &content) const
{
    const QString target = m_root.filePath("home/" + path);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot put " + path.toStdString());
}

QStringList FtpTestServer::commands() const
{
    QFile log(m_root.filePath("commands.log"));
    QStringList received;
    if (!log.open(QIODevice::ReadOnly))
        return received;
    // Lines of the form "127.0.0.1:40000-[user] <- TYPE I".
    for (const QByteArray &line : log.readAll().split('\n')) {
        const qsizetype arrow = line.indexOf("] <- ");
        if (arrow >= 0)
            received.append(QString::fromUtf8(line.mid(arrow + 5)).trimmed());
    }
    return received;
}

void FtpTestServer::openGate() const
{
    QFile gate(m_root.filePath("gate"));
    if (!gate.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot open the gate");
}

} // namespace nettest

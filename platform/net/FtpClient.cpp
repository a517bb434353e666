#include "platform/net/FtpClient.h"

#include "platform/text/cp1250.h"

#include <QSaveFile>
#include <curl/curl.h>
#include <mutex>

namespace plat
{
namespace
{

void initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw FtpError(QStringLiteral("The FTP client cannot be initialised."));
    });
}

struct UrlDeleter {
    void operator()(CURLU *url) const { curl_url_cleanup(url); }
};

size_t writeToFile(char *data, size_t size, size_t count, void *file)
{
    const qint64 length = static_cast<qint64>(size * count);
    // A short count makes curl end the transfer with a write error.
    return static_cast<QSaveFile *>(file)->write(data, length) == length ? size * count : 0;
}

} // namespace

struct FtpClient::Session {
    struct CurlDeleter {
        void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
    };
    std::unique_ptr<CURL, CurlDeleter> curl;
    char error[CURL_ERROR_SIZE] = {};
};

FtpClient::FtpClient(FtpServer server) : m_server(std::move(server)) {}

FtpClient::~FtpClient() = default;

CURL *FtpClient::session()
{
    if (m_session)
        return m_session->curl.get();
    initialiseCurl();
    auto session = std::make_unique<Session>();
    session->curl.reset(curl_easy_init());
    if (!session->curl)
        throw FtpError(QStringLiteral("The FTP client cannot be initialised."));
    CURL *curl = session->curl.get();
    const long timeout = m_server.connectTimeoutSeconds;
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, session->error);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, toCp1250(m_server.user).constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, toCp1250(m_server.password).constData());
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    // "-": the address the control connection already uses, whatever the host name resolves to.
    curl_easy_setopt(curl, CURLOPT_FTPPORT, m_server.passive ? nullptr : "-");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, timeout * 1000);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout);
    m_session = std::move(session);
    return curl;
}

void FtpClient::download(const QString &remoteFolder, const QString &fileName, const QString &localPath)
{
    if (m_server.host.isEmpty())
        throw FtpError(QStringLiteral("No FTP server is set."));
    if (m_server.port < 1 || m_server.port > 65535)
        throw FtpError(QStringLiteral("The FTP port %1 is not valid.").arg(m_server.port));
    CURL *curl = session();

    // The parts go in one by one, so no name can change what the address says.
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    const QByteArray path = (QStringLiteral("/") + remoteFolder + QStringLiteral("/") + fileName).toUtf8();
    if (!url || curl_url_set(url.get(), CURLUPART_SCHEME, "ftp", 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_HOST, m_server.host.toUtf8().constData(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PORT, QByteArray::number(m_server.port).constData(), 0) !=
            CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PATH, path.constData(), CURLU_URLENCODE) != CURLUE_OK)
        throw FtpError(QStringLiteral("The FTP server %1 cannot be addressed.").arg(m_server.host));
    curl_easy_setopt(curl, CURLOPT_CURLU, url.get());

    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly))
        throw FtpError(QStringLiteral("Cannot write %1: %2").arg(localPath, file.errorString()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &file);
    m_session->error[0] = '\0';
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(curl, CURLOPT_CURLU, nullptr);
    if (code != CURLE_OK) {
        const QString detail =
            QString::fromUtf8(m_session->error[0] ? m_session->error : curl_easy_strerror(code));
        throw FtpError(QStringLiteral("FTP download of %1 from %2 failed: %3")
                           .arg(fileName, m_server.host, detail.trimmed()));
    }
    if (!file.commit())
        throw FtpError(QStringLiteral("Cannot write %1: %2").arg(localPath, file.errorString()));
}

} // namespace plat

#pragma once
// Certificates and signed files for a test, made with Debian's `openssl`: a
// publisher, a certificate it issued for code signing, one it issued for
// something else, and a stranger's.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace nettest
{

enum class Signer {
    Publisher,                // self-signed, may sign code and issue certificates
    IssuedByPublisher,        // may sign code
    IssuedWithoutCodeSigning, // for web servers only
    Stranger,                 // self-signed, may sign code
};

class TestSigner
{
public:
    TestSigner();
    TestSigner(const TestSigner &) = delete;
    TestSigner &operator=(const TestSigner &) = delete;

    // The PEM file of the signer's certificate.
    QString certificateFile(Signer signer) const;
    // `content` as CMS SignedData in DER that carries it (`openssl cms -sign -binary -nodetach`).
    QByteArray sign(const QByteArray &content, Signer signer) const;

private:
    void openssl(const QStringList &arguments) const;
    QString file(Signer signer, const char *extension) const;

    QTemporaryDir m_folder;
};

} // namespace nettest

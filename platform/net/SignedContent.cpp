#include "platform/net/SignedContent.h"

#include <QFile>
#include <limits>
#include <memory>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace plat
{
namespace
{

template <auto Free> struct Deleter {
    template <typename T> void operator()(T *object) const { Free(object); }
};
using Bio = std::unique_ptr<BIO, Deleter<BIO_free_all>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Store = std::unique_ptr<X509_STORE, Deleter<X509_STORE_free>>;
using SignedData = std::unique_ptr<CMS_ContentInfo, Deleter<CMS_ContentInfo_free>>;

// The library's reasons, oldest first; the queue is left empty.
QString openSslErrors()
{
    QStringList reasons;
    while (const unsigned long code = ERR_get_error()) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        reasons.append(QString::fromLatin1(text));
    }
    return reasons.join(QStringLiteral("; "));
}

[[noreturn]] void fail(const QString &message)
{
    const QString reasons = openSslErrors();
    throw SignatureError(reasons.isEmpty() ? message : message + QStringLiteral(" (") + reasons + u')');
}

Certificate readCertificate(const QString &fileName)
{
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("The publisher's certificate %1 cannot be read.").arg(fileName));
    const QByteArray pem = file.readAll();
    Bio bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    Certificate certificate(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!certificate)
        fail(QStringLiteral("%1 holds no certificate.").arg(fileName));
    return certificate;
}

// OpenSSL has no code-signing purpose for CMS, so the chain is checked for any
// purpose and the signer's extended key usage here.
bool maySignCode(X509 *signer)
{
    return (X509_get_extension_flags(signer) & EXFLAG_XKUSAGE) &&
           (X509_get_extended_key_usage(signer) & XKU_CODE_SIGN);
}

} // namespace

QByteArray verifiedSignedContent(const QByteArray &signedData, const QString &publisherCertificateFile)
{
    ERR_clear_error();
    const Certificate publisher = readCertificate(publisherCertificateFile);
    Store store(X509_STORE_new());
    // The publisher's certificate is the only anchor, also when a certificate above it issued it.
    if (!store || X509_STORE_add_cert(store.get(), publisher.get()) != 1 ||
        X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY) != 1 ||
        X509_STORE_set_flags(store.get(), X509_V_FLAG_PARTIAL_CHAIN) != 1)
        fail(QStringLiteral("The publisher's certificate cannot be used."));

    if (signedData.size() > std::numeric_limits<int>::max())
        fail(QStringLiteral("The file is too large to be checked."));
    Bio in(BIO_new_mem_buf(signedData.constData(), static_cast<int>(signedData.size())));
    SignedData cms(in ? d2i_CMS_bio(in.get(), nullptr) : nullptr);
    if (!cms || OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed)
        fail(QStringLiteral("The file is not signed."));

    Bio out(BIO_new(BIO_s_mem()));
    if (!out || CMS_verify(cms.get(), nullptr, store.get(), nullptr, out.get(), CMS_BINARY) != 1)
        fail(QStringLiteral("The signature does not hold or the signer is not the publisher."));
    STACK_OF(X509) *signers = CMS_get0_signers(cms.get());
    bool codeSigners = sk_X509_num(signers) > 0;
    for (int i = 0; i < sk_X509_num(signers); ++i)
        codeSigners = codeSigners && maySignCode(sk_X509_value(signers, i));
    sk_X509_free(signers);
    if (!codeSigners)
        fail(QStringLiteral("The signer's certificate is not for signing code."));

    char *content = nullptr;
    const long length = BIO_get_mem_data(out.get(), &content);
    return QByteArray(content, length);
}

} // namespace plat

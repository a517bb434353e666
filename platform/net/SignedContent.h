#pragma once
// What a publisher signed: the content of a CMS (PKCS#7) SignedData in DER that
// carries it, checked against the publisher's certificate and nothing else (no
// built-in or system certificates).

#include "platform/error/EDatabaseError.h"

#include <QByteArray>
#include <QString>

namespace plat
{

// The file is not signed data, the signature does not hold, the signer is not the
// publisher, or the publisher's certificate cannot be read.
class SignatureError : public EDatabaseError
{
public:
    using EDatabaseError::EDatabaseError;
};

// The signed content, when every signer is the certificate in the PEM file
// `publisherCertificateFile` or was issued by it, may sign code (extended key
// usage), and the signature over the content holds. Raises SignatureError.
QByteArray verifiedSignedContent(const QByteArray &signedData, const QString &publisherCertificateFile);

} // namespace plat

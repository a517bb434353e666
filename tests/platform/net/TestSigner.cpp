#include "tests/platform/net/TestSigner.h"

#include <QFile>
#include <QProcess>
#include <QUuid>
#include <stdexcept>

namespace nettest
{
namespace
{

const QStringList kNewKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

QString baseName(Signer signer)
{
    switch (signer) {
    case Signer::Publisher:
        return QStringLiteral("publisher");
    case Signer::IssuedByPublisher:
        return QStringLiteral("build");
    case Signer::IssuedWithoutCodeSigning:
        return QStringLiteral("web");
    case Signer::Stranger:
        return QStringLiteral("stranger");
    }
    return {};
}

void writeFile(const QString &name, const QByteArray &content)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + name.toStdString());
}

} // namespace

TestSigner::TestSigner()
{
    if (!m_folder.isValid())
        throw std::runtime_error("cannot make the signer's folder");
    for (Signer selfSigned : {Signer::Publisher, Signer::Stranger}) {
        openssl(QStringList{"req", "-x509"} + kNewKey +
                QStringList{"-keyout", file(selfSigned, "key"), "-out", file(selfSigned, "pem"), "-days",
                            "30", "-subj", "/CN=" + baseName(selfSigned), "-addext",
                            "basicConstraints=critical,CA:TRUE", "-addext",
                            "keyUsage=critical,digitalSignature,keyCertSign", "-addext",
                            "extendedKeyUsage=codeSigning"});
    }
    for (auto [issued, usage] : {std::pair{Signer::IssuedByPublisher, "codeSigning"},
                                 std::pair{Signer::IssuedWithoutCodeSigning, "serverAuth"}}) {
        writeFile(file(issued, "ext"),
                  QByteArray("keyUsage=digitalSignature\nextendedKeyUsage=") + usage + "\n");
        openssl(QStringList{"req", "-new"} + kNewKey +
                QStringList{"-keyout", file(issued, "key"), "-out", file(issued, "csr"), "-subj",
                            "/CN=" + baseName(issued)});
        openssl({"x509", "-req", "-in", file(issued, "csr"), "-CA", file(Signer::Publisher, "pem"), "-CAkey",
                 file(Signer::Publisher, "key"), "-set_serial", QString::number(static_cast<int>(issued) + 2),
                 "-days", "30", "-extfile", file(issued, "ext"), "-out", file(issued, "pem")});
    }
}

QString TestSigner::certificateFile(Signer signer) const
{
    return file(signer, "pem");
}

QByteArray TestSigner::sign(const QByteArray &content, Signer signer) const
{
    const QString name = m_folder.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    writeFile(name, content);
    openssl({"cms", "-sign", "-binary", "-nodetach", "-outform", "DER", "-signer", file(signer, "pem"),
             "-inkey", file(signer, "key"), "-in", name, "-out", name + ".p7"});
    QFile signedFile(name + ".p7");
    if (!signedFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("openssl wrote no signed file");
    return signedFile.readAll();
}

void TestSigner::openssl(const QStringList &arguments) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("/usr/bin/openssl"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error("openssl " + arguments.join(' ').toStdString() +
                                 " failed: " + process.readAll().toStdString());
}

QString TestSigner::file(Signer signer, const char *extension) const
{
    return m_folder.filePath(baseName(signer) + u'.' + QLatin1String(extension));
}

} // namespace nettest

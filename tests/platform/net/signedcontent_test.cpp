#include "platform/net/SignedContent.h"
#include "tests/platform/net/TestSigner.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace plat
{
namespace
{

using nettest::Signer;
using nettest::TestSigner;

const QByteArray kProgram = "#!/bin/sh\necho installed\n";

class SignedContentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_signer = std::make_unique<TestSigner>(); }
    static void TearDownTestSuite() { s_signer.reset(); }

    static QString publisher() { return s_signer->certificateFile(Signer::Publisher); }
    static inline std::unique_ptr<TestSigner> s_signer;
};

TEST_F(SignedContentTest, PublishersAndIssuedSignaturesGiveTheContent)
{
    EXPECT_EQ(verifiedSignedContent(s_signer->sign(kProgram, Signer::Publisher), publisher()), kProgram);
    EXPECT_EQ(verifiedSignedContent(s_signer->sign(kProgram, Signer::IssuedByPublisher), publisher()),
              kProgram);
    const QByteArray binary("\x00\r\n\xff\x1a", 5);
    EXPECT_EQ(verifiedSignedContent(s_signer->sign(binary, Signer::Publisher), publisher()), binary);
}

// Each of these must be refused: what it would run is not what the publisher signed.
TEST_F(SignedContentTest, RefusesWhatThePublisherDidNotSign)
{
    const QByteArray good = s_signer->sign(kProgram, Signer::Publisher);
    QByteArray changed = good;
    const qsizetype at = changed.indexOf("installed");
    ASSERT_GE(at, 0);
    changed[at] = 'I';

    const struct {
        const char *name;
        QByteArray signedData;
        QString certificate;
    } cases[] = {
        {"content changed by one byte", changed, publisher()},
        {"stranger's signature", s_signer->sign(kProgram, Signer::Stranger), publisher()},
        {"issued, not for code", s_signer->sign(kProgram, Signer::IssuedWithoutCodeSigning), publisher()},
        {"unsigned file", kProgram, publisher()},
        {"cut short", good.left(good.size() / 2), publisher()},
        {"no certificate set", good, QString()},
        {"certificate file missing", good, publisher() + ".missing"},
        {"publisher's file against another certificate", good, s_signer->certificateFile(Signer::Stranger)},
    };
    for (const auto &c : cases)
        EXPECT_THROW(verifiedSignedContent(c.signedData, c.certificate), SignatureError) << c.name;
}

TEST_F(SignedContentTest, CertificateFileWithoutACertificateIsNamed)
{
    QTemporaryDir folder;
    const QString notPem = folder.filePath("publisher.pem");
    QFile file(notPem);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a certificate\n");
    file.close();
    try {
        verifiedSignedContent(s_signer->sign(kProgram, Signer::Publisher), notPem);
        FAIL() << "no error";
    } catch (const SignatureError &error) {
        EXPECT_TRUE(error.message().contains(notPem)) << error.message().toStdString();
    }
}

} // namespace
} // namespace plat

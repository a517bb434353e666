#include "platform/net/FtpClient.h"
#include "tests/platform/net/FtpTestServer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plat
{
namespace
{

using nettest::FtpTestServer;

QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Every byte value, and line ends that a text transfer would change.
QByteArray binaryContent()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    return bytes + "\r\n\n\r" + bytes;
}

TEST(FtpClient, DownloadsUnchangedBytesOverOneLogIn)
{
    FtpTestServer server;
    server.putFile("a b/sub/one.bin", binaryContent());
    server.putFile("a b/sub/two.txt", "druhý\r\n");
    QTemporaryDir local;

    FtpClient client(server.account());
    client.download("a b/sub", "one.bin", local.filePath("one.bin"));
    client.download("a b/sub", "two.txt", local.filePath("two.txt"));
    EXPECT_EQ(readFile(local.filePath("one.bin")), binaryContent());
    EXPECT_EQ(readFile(local.filePath("two.txt")), "druhý\r\n");

    const QStringList commands = server.commands();
    EXPECT_EQ(commands.filter(QRegularExpression("^USER ")).size(), 1) << commands.join(" | ").toStdString();
    EXPECT_TRUE(commands.contains("CWD a b/sub")) << commands.join(" | ").toStdString();
    EXPECT_TRUE(commands.contains("TYPE I"));
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files).size(), 2) << "no temporary file left";
}

struct FailureCase {
    const char *name;
    void (*spoil)(FtpServer &account, FtpTestServer &server);
    const char *folder;
};

void PrintTo(const FailureCase &c, std::ostream *out)
{
    *out << c.name;
}

class FtpClientFailure : public ::testing::TestWithParam<FailureCase>
{
};

// A failed download raises and leaves the local file as it was, with no
// temporary file beside it.
TEST_P(FtpClientFailure, RaisesAndKeepsTheLocalFile)
{
    FtpTestServer server;
    server.putFile("pub/file.bin", "new content");
    FtpServer account = server.account();
    GetParam().spoil(account, server);
    QTemporaryDir local;
    const QString target = local.filePath("file.bin");
    {
        QFile previous(target);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous content");
    }

    FtpClient client(account);
    EXPECT_THROW(client.download(GetParam().folder, "file.bin", target), FtpError);
    EXPECT_EQ(readFile(target), "previous content");
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList{"file.bin"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FtpClientFailure,
    ::testing::Values(
        FailureCase{"WrongPassword", [](FtpServer &a, FtpTestServer &) { a.password = "wrong"; }, "pub"},
        FailureCase{"UnknownUser", [](FtpServer &a, FtpTestServer &) { a.user = "nobody"; }, "pub"},
        FailureCase{"MissingFolder", [](FtpServer &, FtpTestServer &) {}, "nowhere"},
        FailureCase{"MissingFile", [](FtpServer &, FtpTestServer &s) { s.putFile("empty/other", "x"); },
                    "empty"},
        FailureCase{"ClosedPort", [](FtpServer &, FtpTestServer &s) { s.stop(); }, "pub"},
        FailureCase{"NoHost", [](FtpServer &a, FtpTestServer &) { a.host.clear(); }, "pub"},
        FailureCase{"PortOutOfRange", [](FtpServer &a, FtpTestServer &) { a.port = 70000; }, "pub"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace plat

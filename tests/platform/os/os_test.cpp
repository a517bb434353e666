#include "platform/os/DirectoryPath.h"
#include "platform/os/ExecutableInfo.h"
#include "platform/os/LocalAddress.h"
#include "platform/os/RunAndWait.h"
#include "platform/os/SystemIdentity.h"
#include "platform/text/DayNumber.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

using namespace plat;

namespace plat
{
// Names the parameter in test output.
static void PrintTo(WhileWaiting whileWaiting, std::ostream *out)
{
    *out << (whileWaiting == WhileWaiting::BlockEvents ? "BlockEvents" : "ProcessEvents");
}
} // namespace plat

namespace
{

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RunAndWaitTest : public ::testing::TestWithParam<WhileWaiting>
{
};

} // namespace

TEST_P(RunAndWaitTest, RunsInTheWorkingFolderAndReturnsWhenTheProgramHasEnded)
{
    QTemporaryDir folder;
    bool timerFired = false;
    QTimer::singleShot(0, [&] { timerFired = true; });
    // The file appears only after a pause, so finding it proves the wait.
    const bool started =
        runAndWait("/bin/sh", {"-c", "sleep 0.2; pwd > konec.txt; exit 3"}, folder.path(), GetParam());
    EXPECT_TRUE(started);
    EXPECT_EQ(fileBytes(folder.filePath("konec.txt")).trimmed(),
              QDir(folder.path()).canonicalPath().toLocal8Bit());
    EXPECT_EQ(timerFired, GetParam() == WhileWaiting::ProcessEvents);
}

TEST_P(RunAndWaitTest, AFailedStartIsReportedAsSuch)
{
    QTemporaryDir folder;
    EXPECT_FALSE(runAndWait(folder.filePath("kertu"), {}, folder.path(), GetParam()));
    EXPECT_FALSE(runAndWait("/bin/sh", {"-c", "exit 0"}, folder.filePath("missing"), GetParam()));
}

INSTANTIATE_TEST_SUITE_P(BothWaits, RunAndWaitTest,
                         ::testing::Values(WhileWaiting::BlockEvents, WhileWaiting::ProcessEvents),
                         [](const auto &info) {
                             return info.param == WhileWaiting::BlockEvents ? "BlockEvents" : "ProcessEvents";
                         });

TEST(LocalAddress, AddressesAsDottedText)
{
    const struct {
        std::uint32_t address;
        const char *text;
    } cases[] = {{0, "0.0.0.0"},
                 {0x7F000001u, "127.0.0.1"},
                 {0xC0A80A05u, "192.168.10.5"},
                 {0x0A00FF01u, "10.0.255.1"},
                 {kNoIpAddress, "255.255.255.255"}};
    for (const auto &c : cases)
        EXPECT_EQ(ipAddressToText(c.address), c.text);
}

TEST(LocalAddress, ResolvesHostNamesToTheFirstIpv4Address)
{
    EXPECT_EQ(ipAddressOfHost("localhost"), 0x7F000001u);
    EXPECT_EQ(ipAddressOfHost("10.1.2.3"), 0x0A010203u);
    EXPECT_EQ(ipAddressOfHost(""), kNoIpAddress);
}

TEST(SystemIdentity, NamesAreReadableAndBounded)
{
    const QString user = userName();
    EXPECT_FALSE(user.isEmpty());
    EXPECT_LE(user.size(), kMaxUserNameLength);
    const QString host = QSysInfo::machineHostName();
    EXPECT_EQ(computerName(), host.isEmpty() ? QString::fromUtf16(kUnknownName) : host);
}

TEST(ExecutableInfo, VersionOfTheBuildAsText)
{
    EXPECT_EQ(executableVersion(), (FileVersion{5, 0, 1, 0}));
    EXPECT_EQ(versionText(executableVersion()), "5.0.1.0");
    EXPECT_EQ(versionText(FileVersion{}), "-1.0.0.0");
}

TEST(ExecutableInfo, ModificationTimeOrTheZeroDate)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("dunra");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime stamp(QDate(2005, 3, 24), QTime(10, 11, 12));
    ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();

    EXPECT_EQ(fileModificationTime(path), stamp);
    EXPECT_EQ(fileModificationTime(folder.filePath("missing")), zeroDateTime());
    EXPECT_EQ(fileModificationTime(""), zeroDateTime());
    EXPECT_NE(executableModificationTime(), zeroDateTime());
}

TEST(DirectoryPath, CreatesEveryMissingLevel)
{
    QTemporaryDir root;
    EXPECT_TRUE(createDirectoryPath(root.filePath("a/b/c")));
    EXPECT_TRUE(QDir(root.filePath("a/b/c")).exists());
    EXPECT_TRUE(createDirectoryPath(root.filePath("a/b/c"))); // already there
    EXPECT_TRUE(createDirectoryPath(root.filePath("d/data/")));
    EXPECT_TRUE(QDir(root.filePath("d/data")).exists());
    EXPECT_FALSE(createDirectoryPath(""));

    QFile blocker(root.filePath("soubor"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(createDirectoryPath(root.filePath("soubor")));
    EXPECT_FALSE(createDirectoryPath(root.filePath("soubor/data")));
}

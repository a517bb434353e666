#include "platform/file/FileErrorText.h"
#include "platform/file/FileReplacement.h"
#include "tests/support/FileBytes.h"
#include "tests/support/OtherGroup.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

struct stat statOf(const QString &path)
{
    struct stat s {
    };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &s), 0) << path.toStdString();
    return s;
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// Sets the process's file mode mask for the life of the object.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

struct FileReplacement : ::testing::Test {
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(FileReplacement, TheNewFileTakesTheModelsModeAndGroupElseTheDefaultMode)
{
    const std::optional<gid_t> other = otherGroupOfMine();
    if (!other)
        GTEST_SKIP() << "this process may give its files no other group";
    const ScopedUmask mask(022);
    ASSERT_TRUE(writeFileBytes(path("a.pts"), "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path("a.pts")).constData(), 0664), 0);
    ASSERT_EQ(::chown(QFile::encodeName(path("a.pts")).constData(), uid_t(-1), *other), 0);

    ASSERT_TRUE(plat::replaceFile(path("a.pts"), "new", path("a.pts")));
    EXPECT_EQ(readFileBytes(path("a.pts")), QByteArray("new"));
    EXPECT_EQ(statOf(path("a.pts")).st_mode & 07777, 0664u);
    EXPECT_EQ(statOf(path("a.pts")).st_gid, *other);

    // Another file as the model; without one a new file gets the mode the mask leaves.
    ASSERT_TRUE(plat::replaceFile(path("a.BAK"), "old", path("a.pts")));
    EXPECT_EQ(statOf(path("a.BAK")).st_mode & 07777, 0664u);
    EXPECT_EQ(statOf(path("a.BAK")).st_gid, *other);
    ASSERT_TRUE(plat::replaceFile(path("b.pts"), "b", path("none.pts")));
    EXPECT_EQ(statOf(path("b.pts")).st_mode & 07777, 0644u);
    EXPECT_EQ(statOf(path("b.pts")).st_gid, getegid());
    EXPECT_EQ(namesIn(dir.path()), (QStringList{"a.BAK", "a.pts", "b.pts"}));
}

const char *const kOtherUserFolder = "POLNAR_REPLACE_AS_OTHER_USER";

// Runs only as the child of the test below, as a user outside the model's group.
TEST(FileReplacementAsAnotherUser, Child)
{
    const QString folder = qEnvironmentVariable(kOtherUserFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as the child of FileReplacement.AGroupThatCannotBeGivenDoesNotStopTheSave";
    EXPECT_TRUE(
        plat::replaceFile(folder + QStringLiteral("/b.pts"), "new", folder + QStringLiteral("/a.pts")));
}

TEST_F(FileReplacement, AGroupThatCannotBeGivenDoesNotStopTheSave)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser can save as another user here";
    const uid_t nobody = 65534;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    ASSERT_TRUE(writeFileBytes(path("a.pts"), "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path("a.pts")).constData(), 0664), 0);
    ASSERT_EQ(::chown(QFile::encodeName(path("a.pts")).constData(), 0, 0), 0);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kOtherUserFolder), dir.path());
    child.setProcessEnvironment(env);
    child.start(QStringLiteral("setpriv"),
                {QStringLiteral("--reuid=%1").arg(nobody), QStringLiteral("--regid=%1").arg(nobody),
                 QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=FileReplacementAsAnotherUser.Child")});
    ASSERT_TRUE(child.waitForFinished(60'000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    EXPECT_EQ(readFileBytes(path("b.pts")), QByteArray("new"));
    EXPECT_EQ(statOf(path("b.pts")).st_mode & 07777, 0664u);
    EXPECT_EQ(statOf(path("b.pts")).st_gid, gid_t(nobody));
}

TEST_F(FileReplacement, AFailureLeavesTheFileAndNothingBesideIt)
{
    ASSERT_TRUE(writeFileBytes(path("a.pts"), "old"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    EXPECT_EQ(plat::replaceFile(path("taken"), "new", QString()).error, EISDIR);
    EXPECT_EQ(plat::replaceFile(path("none/a.pts"), "new", QString()).error, ENOENT);
    {
        const ReadOnlyFolder readOnly(dir.path());
        if (!readOnly.locked())
            GTEST_SKIP() << "this file system lets the superuser write into any folder";
        const plat::FileResult result = plat::replaceFile(path("a.pts"), "new", path("a.pts"));
        EXPECT_TRUE(result.error == EACCES || result.error == EPERM) << result.error;
    }
    EXPECT_EQ(readFileBytes(path("a.pts")), QByteArray("old"));
    EXPECT_EQ(namesIn(dir.path()), (QStringList{"a.pts", "taken"}));
}

TEST_F(FileReplacement, OnlyLeftoversOfTheFilesOwnCopiesThatNobodyWritesAreRemoved)
{
    const QStringList leftovers{"a.pts.~Ab12Cd", "a.pts.~zzzzzz"};
    const QStringList others{"a.pts",         "a.pts.kopie1",  "a.pts.~Ab12C",  "a.pts.~Ab12Cde",
                             "a.pts.~Ab-2Cd", "b.pts.~Ab12Cd", "a.BAK.~Ab12Cd", "xa.pts.~Ab12Cd"};
    for (const QString &name : leftovers + others)
        ASSERT_TRUE(writeFileBytes(dir.filePath(name), "x"));
    // A copy that a save is writing right now holds its lock.
    ASSERT_TRUE(writeFileBytes(path("a.pts.~Busy00"), "x"));
    const int busy = ::open(QFile::encodeName(path("a.pts.~Busy00")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a.pts.~Folder")));

    plat::removeLeftoverReplacements(path("a.pts"));
    ::close(busy);
    QStringList kept = others + QStringList{"a.pts.~Busy00", "a.pts.~Folder"};
    kept.sort();
    EXPECT_EQ(namesIn(dir.path()), kept);
}

TEST(FileErrorReason, TheFailuresAUserCanMendAreSaidInCzech)
{
    const struct {
        int error;
        const char *reason;
    } cases[] = {
        {EACCES, "K zápisu chybí oprávnění."},
        {EPERM, "K zápisu chybí oprávnění."},
        {ENOSPC, "Na disku není volné místo."},
        {EDQUOT, "Na disku není volné místo."},
        {ENOENT, "Složka neexistuje."},
        {ENOTDIR, "Složka neexistuje."},
        {EROFS, "Systém souborů je jen pro čtení."},
        {EISDIR, "Is a directory"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plat::fileErrorReason(c.error), QString::fromUtf8(c.reason)) << c.error;
}

} // namespace

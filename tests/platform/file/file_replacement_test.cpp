/*
 * Replaces real files in a temporary folder and checks content, mode, group and the names left in
 * the folder afterwards. Cases that need another user or a second process run in a child process:
 * the parent prepares the folder, starts a Child test of this same program and passes it values
 * under a key, then judges the exit code and the files. Run without those values, a Child test
 * skips itself. The last test checks the Czech wording of the error codes that a failed
 * replacement returns.
 */
#include "platform/file/FileErrorText.h"
#include "platform/file/FileReplacement.h"
#include "tests/support/ChildTest.h"
#include "tests/support/FileBytes.h"
#include "tests/support/OtherGroup.h"
#include "tests/support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// stat() follows links, so for a link this is the mode and group of the file it leads to. On
// failure the test is marked as failed and the zeroed structure is returned.
struct stat statOf(const QString &path)
{
    struct stat s {
    };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &s), 0) << path.toStdString();
    return s;
}

// Hidden and System are included so that nothing escapes the comparison: System makes Qt list
// links whose target does not exist, such as a loop. The names come sorted, and the expected lists
// are written in that order.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

// Sets the process's file mode mask for the life of the object.
class ScopedUmask
{
public:
    // umask() sets the new mask and returns the previous one, which the destructor puts back. The
    // mask belongs to the whole process, so without that it would carry over into later tests.
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

// QTemporaryDir gives each test a folder of its own and deletes it afterwards, so the full list of
// names in it can be compared.
struct FileReplacement : ::testing::Test {
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(FileReplacement, TheNewFileTakesTheModelsModeAndGroupElseTheDefaultMode)
{
    // A group other than the process's own is needed, as otherwise a file that merely got the
    // default group would pass.
    const std::optional<gid_t> other = otherGroupOfMine();
    if (!other)
        GTEST_SKIP() << "this process may give its files no other group";
    const ScopedUmask mask(022);
    ASSERT_TRUE(writeFileBytes(path("a.pts"), "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path("a.pts")).constData(), 0664), 0);
    // uid_t(-1) leaves the owner as it is and changes just the group.
    ASSERT_EQ(::chown(QFile::encodeName(path("a.pts")).constData(), uid_t(-1), *other), 0);

    // The file is its own model. Under mask 022 a newly created file would have 0644, so finding
    // 0664 shows that the mode was taken from the old one.
    ASSERT_TRUE(plat::replaceFile(path("a.pts"), "new", path("a.pts")));
    EXPECT_EQ(readFileBytes(path("a.pts")), QByteArray("new"));
    EXPECT_EQ(statOf(path("a.pts")).st_mode & 07777, 0664u);
    EXPECT_EQ(statOf(path("a.pts")).st_gid, *other);

    // Another file as the model; without one a new file gets the mode the mask leaves.
    ASSERT_TRUE(plat::replaceFile(path("a.BAK"), "old", path("a.pts")));
    EXPECT_EQ(statOf(path("a.BAK")).st_mode & 07777, 0664u);
    EXPECT_EQ(statOf(path("a.BAK")).st_gid, *other);
    // The model does not exist, so the defaults apply: 0666 without the bits of mask 022 is 0644,
    // and the group is that of the process.
    ASSERT_TRUE(plat::replaceFile(path("b.pts"), "b", path("none.pts")));
    EXPECT_EQ(statOf(path("b.pts")).st_mode & 07777, 0644u);
    EXPECT_EQ(statOf(path("b.pts")).st_gid, getegid());
    EXPECT_EQ(namesIn(dir.path()), (QStringList{"a.BAK", "a.pts", "b.pts"}));
}

// The key under which the parent hands over the folder and the child looks it up. Both sides must
// use the same one.
const char *const kOtherUserFolder = "POLNAR_REPLACE_AS_OTHER_USER";

// Runs only as the child of the test below, as a user outside the model's group.
TEST(FileReplacementAsAnotherUser, Child)
{
    const QStringList values = childTestValues(kOtherUserFolder);
    if (values.size() != 1)
        GTEST_SKIP() << "runs as the child of FileReplacement.AGroupThatCannotBeGivenDoesNotStopTheSave";
    const QString &folder = values[0];
    EXPECT_TRUE(
        plat::replaceFile(folder + QStringLiteral("/b.pts"), "new", folder + QStringLiteral("/a.pts")));
}

TEST_F(FileReplacement, AGroupThatCannotBeGivenDoesNotStopTheSave)
{
    // Starting the child as another user takes the superuser's rights.
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser can save as another user here";
    const uid_t nobody = kNobody;
    // QTemporaryDir creates its folder for the owner alone. The child runs as a different user and
    // has to create b.pts there.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    ASSERT_TRUE(writeFileBytes(path("a.pts"), "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path("a.pts")).constData(), 0664), 0);
    // Owner and group 0 are ones that the child does not belong to, so it can't give its new file
    // the model's group.
    ASSERT_EQ(::chown(QFile::encodeName(path("a.pts")).constData(), 0, 0), 0);
    QProcess child;
    startChildTest(child, QStringLiteral("FileReplacementAsAnotherUser.Child"), kOtherUserFolder,
                   {dir.path()}, ChildUser::Nobody);
    ASSERT_TRUE(child.waitForFinished(60'000));
    // Failed expectations in the child show here through its exit code, and its output is printed
    // to tell which they were.
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    EXPECT_EQ(readFileBytes(path("b.pts")), QByteArray("new"));
    // The mode is still taken from the model, while the group remains the child's own. The save
    // itself succeeds.
    EXPECT_EQ(statOf(path("b.pts")).st_mode & 07777, 0664u);
    EXPECT_EQ(statOf(path("b.pts")).st_gid, gid_t(nobody));
}

TEST_F(FileReplacement, AFailureLeavesTheFileAndNothingBesideIt)
{
    ASSERT_TRUE(writeFileBytes(path("a.pts"), "old"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    // The target is an existing folder in the first case and lies in a folder that does not exist
    // in the second. Each comes back as an error code, not as an exception.
    EXPECT_EQ(plat::replaceFile(path("taken"), "new", QString()).error, EISDIR);
    EXPECT_EQ(plat::replaceFile(path("none/a.pts"), "new", QString()).error, ENOENT);
    {
        const ReadOnlyFolder readOnly(dir.path());
        if (!readOnly.locked())
            GTEST_SKIP() << "this file system lets the superuser write into any folder";
        // The file itself could be written, but the new content is first put into a copy beside
        // it, and a read-only folder does not allow that. Either of the two codes may be the
        // system's answer.
        const plat::FileResult result = plat::replaceFile(path("a.pts"), "new", path("a.pts"));
        EXPECT_TRUE(result.error == EACCES || result.error == EPERM) << result.error;
    }
    EXPECT_EQ(readFileBytes(path("a.pts")), QByteArray("old"));
    EXPECT_EQ(namesIn(dir.path()), (QStringList{"a.pts", "taken"}));
}

TEST_F(FileReplacement, OnlyLeftoversOfTheFilesOwnCopiesThatNobodyWritesAreRemoved)
{
    // A leftover is the file's full name, then ".~" and exactly six letters or digits. The names
    // below each break one part of that: no tilde, five characters, seven, a hyphen among them, or
    // the name of another file.
    const QStringList leftovers{"a.pts.~Ab12Cd", "a.pts.~zzzzzz"};
    const QStringList others{"a.pts",         "a.pts.kopie1",  "a.pts.~Ab12C",  "a.pts.~Ab12Cde",
                             "a.pts.~Ab-2Cd", "b.pts.~Ab12Cd", "a.BAK.~Ab12Cd", "xa.pts.~Ab12Cd"};
    for (const QString &name : leftovers + others)
        ASSERT_TRUE(writeFileBytes(dir.filePath(name), "x"));
    // A copy that a save is writing right now holds its lock.
    ASSERT_TRUE(writeFileBytes(path("a.pts.~Busy00"), "x"));
    const int busy = ::open(QFile::encodeName(path("a.pts.~Busy00")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    // A flock lock belongs to the open file and not to the process. An attempt through a second
    // open() therefore meets it even within this process, just as it would meet the lock of
    // another program's save.
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a.pts.~Folder")));

    plat::removeLeftoverReplacements(path("a.pts"));
    ::close(busy);
    // Both extra names fit the pattern, "Folder" being six letters too. One is kept because it is
    // locked, the other because it is a folder.
    QStringList kept = others + QStringList{"a.pts.~Busy00", "a.pts.~Folder"};
    kept.sort();
    EXPECT_EQ(namesIn(dir.path()), kept);
}

// Takes one step along the link and gives an absolute path, so a link to a link yields the middle
// one and not the final file.
QString linkTarget(const QString &link)
{
    return QFile::symLinkTarget(link);
}

TEST_F(FileReplacement, ALinkLeadsTheReplacementToItsFileAndStays)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("shared")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("own")));
    ASSERT_TRUE(writeFileBytes(path("shared/t.pts"), "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path("shared/t.pts")).constData(), 0640), 0);
    // A relative link, a link to that link, a link to no file yet and a loop.
    ASSERT_EQ(::symlink("../shared/t.pts", QFile::encodeName(path("own/t.pts")).constData()), 0);
    // Resolves in two steps, own/u.pts to own/t.pts to shared/t.pts. Relative targets count from
    // the folder that holds the link, not from the working folder.
    ASSERT_EQ(::symlink("t.pts", QFile::encodeName(path("own/u.pts")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(path("shared/new.pts")).constData(),
                        QFile::encodeName(path("own/new.pts")).constData()),
              0);
    ASSERT_EQ(::symlink("loop.pts", QFile::encodeName(path("own/loop.pts")).constData()), 0);
    // A copy that a killed replacement of the shared file left beside it.
    ASSERT_TRUE(writeFileBytes(path("shared/t.pts.~Ab12Cd"), "x"));

    // Called with the link, but the copy to remove lies beside the real file in shared, because
    // that is where a replacement makes it.
    plat::removeLeftoverReplacements(path("own/t.pts"));
    ASSERT_TRUE(plat::replaceFile(path("own/t.pts"), "new", path("own/t.pts")));
    EXPECT_EQ(readFileBytes(path("shared/t.pts")), QByteArray("new"));
    EXPECT_EQ(statOf(path("shared/t.pts")).st_mode & 07777, 0640u);
    ASSERT_TRUE(plat::replaceFile(path("own/u.pts"), "newer", path("own/u.pts")));
    EXPECT_EQ(readFileBytes(path("shared/t.pts")), QByteArray("newer"));
    // The link leads to a file that does not exist yet. It is created at the target, in shared,
    // and the link is not turned into a file.
    ASSERT_TRUE(plat::replaceFile(path("own/new.pts"), "first", path("own/new.pts")));
    EXPECT_EQ(readFileBytes(path("shared/new.pts")), QByteArray("first"));
    EXPECT_EQ(plat::replaceFile(path("own/loop.pts"), "x", QString()).error, ELOOP);

    // A rename straight onto the link's path would have put a plain file in its place. That each
    // link still has its target shows that the path was resolved first.
    EXPECT_EQ(linkTarget(path("own/t.pts")), path("shared/t.pts"));
    EXPECT_EQ(linkTarget(path("own/u.pts")), path("own/t.pts"));
    EXPECT_EQ(linkTarget(path("own/new.pts")), path("shared/new.pts"));
    EXPECT_EQ(namesIn(path("own")), (QStringList{"loop.pts", "new.pts", "t.pts", "u.pts"}));
    EXPECT_EQ(namesIn(path("shared")), (QStringList{"new.pts", "t.pts"}));
}

const char *const kPlainUserFolder = "POLNAR_REPLACE_AS_PLAIN_USER";

// Runs only as the child of the test below, as a plain user: neither file may be
// replaced.
TEST(FileReplacementAsAPlainUser, Child)
{
    const QStringList values = childTestValues(kPlainUserFolder);
    if (values.size() != 1)
        GTEST_SKIP() << "runs as the child of FileReplacement.AFileThisUserMayNotWriteStaysAsItIs";
    const QString &folder = values[0];
    // Each file serves as its own model. The child does not know which of them the parent could
    // prepare, so it tries whatever it finds in the folder.
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        const QString file = folder + u'/' + name;
        EXPECT_EQ(plat::replaceFile(file, "new", file).error, EACCES) << name.toStdString();
    }
}

TEST_F(FileReplacement, AFileThisUserMayNotWriteStaysAsItIs)
{
    const ChildUser user = plainChildUser();
    // The user the child will run as: nobody if the child changes its user, otherwise the one
    // running this test. The ownership checks at the end depend on it.
    const uid_t plainUser = user == ChildUser::Nobody ? kNobody : geteuid();
    // Open to everyone, so that the folder would permit a rename over either file. The refusal
    // must then come from the rights of the file itself.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    // The user's own read-only file, and another user's file where the superuser runs
    // the test (nobody else can give a file away).
    ASSERT_TRUE(writeFileBytes(path("own.pts"), "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path("own.pts")).constData(), 0444), 0);
    ASSERT_EQ(::chown(QFile::encodeName(path("own.pts")).constData(), plainUser, gid_t(-1)), 0);
    if (user == ChildUser::Nobody) {
        ASSERT_TRUE(writeFileBytes(path("other.pts"), "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(path("other.pts")).constData(), 0644), 0);
    }
    const QStringList before = namesIn(dir.path());

    QProcess child;
    startChildTest(child, QStringLiteral("FileReplacementAsAPlainUser.Child"), kPlainUserFolder, {dir.path()},
                   user);
    ASSERT_TRUE(child.waitForFinished(60'000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    for (const QString &name : before) {
        EXPECT_EQ(readFileBytes(dir.filePath(name)), QByteArray("old")) << name.toStdString();
        // Comparing two truths with NE demands that exactly one holds: own.pts belongs to the
        // plain user and other.pts does not. A replaced file would have passed to the user who
        // replaced it.
        EXPECT_NE(statOf(dir.filePath(name)).st_uid == plainUser, name == QStringLiteral("other.pts"));
    }
    EXPECT_EQ(namesIn(dir.path()), before);
}

const char *const kRaceFolder = "POLNAR_REPLACE_RACE";
constexpr int kRaceReplacements = 1000;

// The bytes that child `which` of the race writes: of a size of their own, so that a
// torn file shows.
QByteArray raceBytes(int which)
{
    // Child 0 writes 1000 times "a" and child 1 writes 4000 times "b", so both the length and the
    // letters tell whose content is there.
    return QByteArray(1000 + 3000 * which, char('a' + which));
}

// Runs only as a child of the test below: replaces the file again and again, as a
// save does, and names every replacement that failed.
TEST(FileReplacementRace, Child)
{
    const QStringList folderAndWhich = childTestValues(kRaceFolder);
    if (folderAndWhich.size() != 2)
        GTEST_SKIP() << "runs as a child of FileReplacement.TwoProcessesReplacingOneFileNeverFail";
    const QString file = folderAndWhich[0] + QStringLiteral("/a.pts");
    const QByteArray bytes = raceBytes(folderAndWhich[1].toInt());
    for (int i = 0; i < kRaceReplacements; ++i) {
        // Cleaning up before each replacement is the heart of the race: the other process may be
        // writing its copy at that moment, and the copy's lock must keep it from being removed.
        plat::removeLeftoverReplacements(file);
        const plat::FileResult result = plat::replaceFile(file, bytes, file);
        // An expectation and not an assertion, so the loop runs on and the output lists each
        // failed round with its reason.
        EXPECT_TRUE(result) << "replacement " << i << ": " << std::strerror(result.error);
    }
}

TEST_F(FileReplacement, TwoProcessesReplacingOneFileNeverFail)
{
    QProcess children[2];
    // Both children are started before either is waited for, as they would otherwise run one after
    // the other and never meet. a.pts does not exist yet, so the first replacement creates it.
    for (int which = 0; which < 2; ++which)
        startChildTest(children[which], QStringLiteral("FileReplacementRace.Child"), kRaceFolder,
                       {dir.path(), QString::number(which)});
    for (QProcess &child : children) {
        ASSERT_TRUE(child.waitForFinished(300'000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    }
    const QByteArray left = readFileBytes(path("a.pts"));
    // Either child may finish last, but the file must be wholly the work of one: 1000 or 4000
    // bytes of a single letter.
    EXPECT_TRUE(left == raceBytes(0) || left == raceBytes(1)) << left.size() << " bytes";
    // After 2000 replacements no copy of either process may remain beside the file.
    EXPECT_EQ(namesIn(dir.path()), QStringList{"a.pts"});
}

TEST(FileErrorReason, EveryFailureASaveMeetsIsSaidInCzech)
{
    using plat::FileAccess;
    // Some codes share a sentence, such as ENOENT with ENOTDIR. EACCES stands here twice because
    // its wording depends on whether the file was being read or written.
    const struct {
        int error;
        FileAccess access;
        const char *reason;
    } cases[] = {
        {EACCES, FileAccess::Write, "K zápisu chybí oprávnění."},
        {EPERM, FileAccess::Write, "K zápisu chybí oprávnění."},
        {EACCES, FileAccess::Read, "Ke čtení chybí oprávnění."},
        {ENOSPC, FileAccess::Write, "Na disku není volné místo."},
        {EDQUOT, FileAccess::Write, "Byla překročena disková kvóta."},
        {ENOENT, FileAccess::Write, "Složka neexistuje."},
        {ENOTDIR, FileAccess::Write, "Složka neexistuje."},
        {EROFS, FileAccess::Write, "Systém souborů je jen pro čtení."},
        {EISDIR, FileAccess::Write, "Na místě souboru je složka."},
        {ELOOP, FileAccess::Write, "Odkazy v cestě k souboru vedou v kruhu."},
        {ENAMETOOLONG, FileAccess::Write, "Název souboru je příliš dlouhý."},
        {EIO, FileAccess::Read, "Zařízení hlásí chybu čtení nebo zápisu."},
        {EBUSY, FileAccess::Write, "Soubor je právě používán."},
        {ETXTBSY, FileAccess::Write, "Soubor je právě používán."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plat::fileErrorReason({c.error, c.access}), QString::fromUtf8(c.reason)) << c.error;
    // Any other failure in the system's own words, in whatever language it speaks.
    EXPECT_EQ(plat::fileErrorReason({EXDEV}), QString::fromLocal8Bit(std::strerror(EXDEV)));
}

} // namespace

/*
 * Checks reading and saving of template files on a real disk: what the file and its .BAK hold
 * after a save, after a failed one, through a symbolic link, and when someone else has changed the
 * file. Tests put files in place as raw bytes, call ReadTemplateFile or WriteTemplateFile, then
 * compare bytes and list the folder, so a stray working copy would show too.
 */
#include "report/engine/template/TemplateFile.h"
#include "tests/support/FileBytes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// A failed ASSERT leaves only this helper; the test is marked failed but its caller runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Each test has a fresh folder of its own. Hidden entries are listed as well, so that a temporary
// file left by a save is not missed.
struct TemplateFile : ::testing::Test {
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

TEST_F(TemplateFile, WriterFormFileReadAndSavedIsIdenticalAndTheOldStaysAsBackup)
{
    const QByteArray original =
        readFileBytes(qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/templates/writer_form.pts"));
    writeBytes(path("a.pts"), original);
    TPredloha text;
    ASSERT_EQ(ReadTemplateFile(path("a.pts"), text), TemplateReadResult::Read);
    ASSERT_TRUE(WriteTemplateFile(path("a.pts"), text));
    EXPECT_EQ(readFileBytes(path("a.pts")), original);
    EXPECT_EQ(readFileBytes(path("a.BAK")), original);

    // The backup holds the file as it was just before the latest save, so it trails by one: this
    // save leaves the original there, the next one the longer text. An empty template is saved as
    // an empty file, not refused.
    text.Lines().append(QStringLiteral("T,1,0,0,0,10,10,Arial,10,0,0,0,0,238,\"nový\",0,0,0"));
    ASSERT_TRUE(WriteTemplateFile(path("a.pts"), text));
    EXPECT_EQ(readFileBytes(path("a.BAK")), original);
    ASSERT_TRUE(WriteTemplateFile(path("a.pts"), TPredloha()));
    EXPECT_EQ(readFileBytes(path("a.BAK")), text.Bytes());
    EXPECT_EQ(readFileBytes(path("a.pts")), QByteArray());
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("a.BAK"), QStringLiteral("a.pts")}));
}

TEST_F(TemplateFile, FirstSaveMakesNoBackup)
{
    TPredloha text;
    text.Lines() << QStringLiteral("I,1,6,40,1");
    ASSERT_TRUE(WriteTemplateFile(path("b.pts"), text));
    EXPECT_EQ(readFileBytes(path("b.pts")), QByteArray("I,1,6,40,1\r\n"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("b.pts")});
}

TEST_F(TemplateFile, FailedSaveLeavesTheTemplateAsItWas)
{
    TPredloha text;
    text.Lines() << QStringLiteral("I,1,6,40,1");
    writeBytes(path("a.pts"), "I,0,\"old\"\r\n");
    // A folder with the backup's name makes the backup step fail. The result names a.BAK, not
    // a.pts, as the file at fault, and the template keeps its old bytes because it is not replaced
    // until its backup is made.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a.BAK"))); // the backup's place is taken
    const TemplateSaveResult failed = WriteTemplateFile(path("a.pts"), text);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.file, path("a.BAK"));
    EXPECT_EQ(failed.failure.error, EISDIR);
    EXPECT_EQ(readFileBytes(path("a.pts")), QByteArray("I,0,\"old\"\r\n"));

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("c.pts"))); // a folder where the file goes
    EXPECT_FALSE(WriteTemplateFile(path("c.pts"), text));
    EXPECT_TRUE(QFileInfo(path("c.pts")).isDir());
    // A missing parent folder is not created, and none of the three failures leaves anything new
    // in the folder.
    EXPECT_FALSE(WriteTemplateFile(path("none/d.pts"), text));
    EXPECT_EQ(entries(),
              (QStringList{QStringLiteral("a.BAK"), QStringLiteral("a.pts"), QStringLiteral("c.pts")}));
}

TEST_F(TemplateFile, ALinkedTemplateIsSavedWhereTheLinkLeadsWithTheBackupBesideTheLink)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("shared")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("own")));
    writeBytes(path("shared/a.pts"), "I,0,\"old\"\r\n");
    // The link is relative, so it resolves from own/ to shared/a.pts. The save must write through
    // it: the link stays a link, the shared file gets the new text, and the old text goes to
    // own/a.BAK with nothing added in shared.
    ASSERT_TRUE(QFile::link(QStringLiteral("../shared/a.pts"), path("own/a.pts")));
    TPredloha text;
    text.Lines() << QStringLiteral("I,0,\"new\"");
    ASSERT_TRUE(WriteTemplateFile(path("own/a.pts"), text));
    EXPECT_EQ(QFile::symLinkTarget(path("own/a.pts")), path("shared/a.pts"));
    EXPECT_EQ(readFileBytes(path("shared/a.pts")), QByteArray("I,0,\"new\"\r\n"));
    EXPECT_EQ(readFileBytes(path("own/a.BAK")), QByteArray("I,0,\"old\"\r\n"));
    EXPECT_EQ(QDir(path("shared")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("a.pts")});
}

TEST_F(TemplateFile, AnotherVersionOnDiskIsPutToTheQuestionBeforeAnythingIsWritten)
{
    const QByteArray mine = "I,0,\"mine\"\r\n", theirs = "I,0,\"theirs\"\r\n", third = "I,0,\"third\"\r\n";
    TPredloha text;
    text.Lines() << QStringLiteral("I,0,\"new\"");
    int asked = 0;
    bool answer = false;
    std::function<void()> whileAsked;
    // Pairs the hash of the version the caller knows with the question to ask when the disk holds
    // another. The lambda captures by reference, so the test can change the answer and what
    // happens during the question between saves.
    const TemplateVersionCheck check{QCryptographicHash::hash(mine, QCryptographicHash::Sha256), [&] {
                                         ++asked;
                                         if (whileAsked)
                                             whileAsked();
                                         return answer;
                                     }};
    // No file, or the one the caller knows: nothing to ask.
    ASSERT_TRUE(WriteTemplateFile(path("a.pts"), text, &check));
    // The save above left the new text on disk, so the known version is put back to match the
    // hash.
    writeBytes(path("a.pts"), mine);
    ASSERT_TRUE(WriteTemplateFile(path("a.pts"), text, &check));
    EXPECT_EQ(asked, 0);

    // Another version: "Ne" writes nothing, the backup included.
    writeBytes(path("a.pts"), theirs);
    writeBytes(path("a.BAK"), "backup");
    // The declined flag tells a refusal by the user from a save that failed; both convert to
    // false.
    const TemplateSaveResult declined = WriteTemplateFile(path("a.pts"), text, &check);
    EXPECT_FALSE(declined);
    EXPECT_TRUE(declined.declined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(readFileBytes(path("a.pts")), theirs);
    EXPECT_EQ(readFileBytes(path("a.BAK")), QByteArray("backup"));

    // A third version saved while the question is open is asked about too.
    answer = true;
    // One question was already asked above, so this save asks number 2, during which the third
    // version lands on disk. The file then no longer matches what was asked about, and question 3
    // follows. The backup must hold the third version, the one really replaced.
    whileAsked = [&] {
        if (asked == 2)
            writeBytes(path("a.pts"), third);
    };
    ASSERT_TRUE(WriteTemplateFile(path("a.pts"), text, &check));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(readFileBytes(path("a.pts")), text.Bytes());
    EXPECT_EQ(readFileBytes(path("a.BAK")), third);
}

TEST_F(TemplateFile, ReadingTellsMissingUnreadableAndForeignFilesApart)
{
    // The length is given because the bytes contain zeros: eight of signature, four of length and
    // four of chunk name make 16.
    writeBytes(path("png.pts"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    writeBytes(path("empty.pts"), QByteArray());
    writeBytes(path("lf.pts"), "I,1,6,40,1\nT,1\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dir.pts")));
    const struct {
        const char *name;
        TemplateReadResult result;
        QStringList lines;
    } cases[] = {
        {"missing.pts", TemplateReadResult::Missing, {QStringLiteral("kept")}},
        {"dir.pts", TemplateReadResult::Unreadable, {QStringLiteral("kept")}},
        {"png.pts", TemplateReadResult::NotTemplate, {QStringLiteral("kept")}},
        {"empty.pts", TemplateReadResult::Read, {}},
        {"lf.pts", TemplateReadResult::Read, {QStringLiteral("I,1,6,40,1"), QStringLiteral("T,1")}},
    };
    // The text starts with a line of its own, which shows that a failed read leaves the caller's
    // template untouched while a successful one replaces it, even with no lines at all.
    for (const auto &c : cases) {
        TPredloha text;
        text.Lines() << QStringLiteral("kept");
        EXPECT_EQ(ReadTemplateFile(path(c.name), text), c.result) << c.name;
        EXPECT_EQ(text.Lines(), c.lines) << c.name;
    }
    EXPECT_EQ(readFileBytes(path("png.pts")).size(), 16);
}

// Only the last extension of the file name is replaced, whatever its case. A dot in a folder name
// does not count, so /x.y/a has .BAK appended.
TEST(TemplateBackup, ReplacesTheLastExtension)
{
    EXPECT_EQ(TemplateBackupName(QStringLiteral("/x/a.pts")), QStringLiteral("/x/a.BAK"));
    EXPECT_EQ(TemplateBackupName(QStringLiteral("/x/Opis.b.PTS")), QStringLiteral("/x/Opis.b.BAK"));
    EXPECT_EQ(TemplateBackupName(QStringLiteral("/x.y/a")), QStringLiteral("/x.y/a.BAK"));
}

} // namespace

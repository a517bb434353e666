#include "platform/os/PrivateProgram.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace plat
{
namespace
{

// The started program runs apart from the test, so its note is waited for.
QStringList waitForLines(const QString &fileName)
{
    QDeadlineTimer deadline(30000);
    while (!QFileInfo(fileName).exists() && !deadline.hasExpired())
        QThread::msleep(10);
    QFile file(fileName);
    QThread::msleep(50);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)
                                          : QStringList{"(no note)"};
}

TEST(PrivateProgram, RunsExactlyTheContentFromAFolderOnlyTheUserMayEnter)
{
    QTemporaryDir work;
    const QString note = work.filePath("note.txt");
    const QString copied = work.filePath("copy.exe");
    const QByteArray script = "#!/bin/sh\ncp \"$0\" '" + copied.toUtf8() +
                              "'\n{ echo \"$0\"; pwd; for a in \"$@\"; do echo \"[$a]\"; done; } > '" +
                              note.toUtf8() + ".tmp'\nmv '" + note.toUtf8() + ".tmp' '" + note.toUtf8() +
                              "'\n";

    ASSERT_TRUE(startPrivateProgram(script, "setup.exe", {"/DIR=D:/program files/x"}, work.path()));
    const QStringList lines = waitForLines(note);
    ASSERT_EQ(lines.size(), 3) << lines.join(" | ").toStdString();
    const QFileInfo program(lines[0]);
    EXPECT_TRUE(program.isAbsolute());
    EXPECT_EQ(program.fileName(), "setup.exe");
    EXPECT_EQ(QDir(lines[1]), QDir(work.path()));
    EXPECT_EQ(lines[2], "[/DIR=D:/program files/x]");

    QFile copy(copied);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), script);
    const QFileInfo folder(program.absolutePath());
    const QFile::Permissions othersAndGroup = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(folder.permissions() & othersAndGroup, QFile::Permissions());
    EXPECT_EQ(program.permissions() & othersAndGroup, QFile::Permissions());

    // Nothing is left behind once the program has ended.
    QDeadlineTimer deadline(30000);
    while (QFileInfo::exists(folder.filePath()) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath()));
}

TEST(PrivateProgram, ContentThatCannotRunIsReported)
{
    QTemporaryDir work;
    EXPECT_FALSE(
        startPrivateProgram(QByteArray("MZ\x90\x00 not a program here", 22), "setup.exe", {}, work.path()));
}

} // namespace
} // namespace plat

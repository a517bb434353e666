// Two processes saving one template again and again, as two workstations do: no save
// fails because of the other, and the template and its backup stay whole.

#include "report/engine/template/TemplateFile.h"
#include "tests/support/ChildTest.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace
{

const char *const kSaverFolder = "POLNAR_TEMPLATE_SAVER";
constexpr int kSaves = 150;

// What saver `which` writes: of a size of its own, so that a torn file shows.
TPredloha saverText(int which)
{
    TPredloha text;
    for (int i = 0; i < 10 + 500 * which; ++i)
        text.Lines()
            << QStringLiteral("T,1,0,0,%1,10,10,Arial,10,0,0,0,0,238,\"saver %2\",0,0,0").arg(i).arg(which);
    return text;
}

// Runs only as a child of the test below: saves its text again and again and names
// every save that failed.
TEST(TemplateSaver, Child)
{
    const QStringList folderAndWhich = childTestValues(kSaverFolder);
    if (folderAndWhich.size() != 2)
        GTEST_SKIP() << "runs as a child of ConcurrentSaves.NeverFailAndLeaveWholeFiles";
    const QString path = folderAndWhich[0] + QStringLiteral("/a.pts");
    const TPredloha text = saverText(folderAndWhich[1].toInt());
    for (int i = 0; i < kSaves; ++i) {
        const TemplateSaveResult saved = WriteTemplateFile(path, text);
        EXPECT_TRUE(saved) << "save " << i << ", " << saved.file.toStdString() << ": "
                           << std::strerror(saved.failure.error);
    }
}

TEST(ConcurrentSaves, NeverFailAndLeaveWholeFiles)
{
    QTemporaryDir dir;
    QProcess savers[2];
    for (int which = 0; which < 2; ++which)
        startChildTest(savers[which], QStringLiteral("TemplateSaver.Child"), kSaverFolder,
                       {dir.path(), QString::number(which)});
    for (QProcess &saver : savers) {
        ASSERT_TRUE(saver.waitForFinished(300'000));
        EXPECT_EQ(saver.exitCode(), 0) << saver.readAll().toStdString();
    }
    for (const char *name : {"a.pts", "a.BAK"}) {
        const QByteArray left = readFileBytes(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(left == saverText(0).Bytes() || left == saverText(1).Bytes())
            << name << ": " << left.size() << " bytes";
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("a.BAK"), QStringLiteral("a.pts")}));
}

} // namespace

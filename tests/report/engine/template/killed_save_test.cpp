#include "report/engine/template/TemplateFile.h"
#include "tests/support/FileBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace
{

// Two templates of clearly different sizes, so a torn write would show.
TPredloha templateText(int which)
{
    TPredloha text;
    const int lines = which == 0 ? 3 : 100'000;
    for (int i = 0; i < lines; ++i)
        text.Lines()
            << QStringLiteral("T,1,0,0,%1,10,10,Arial,10,0,0,0,0,238,\"řádek %2\",0,0,0").arg(i).arg(which);
    return text;
}

const char *const kLoopDir = "POLNAR_TEMPLATE_SAVE_LOOP";

// Runs only as the child of the test below: saves the two templates in turn for ever,
// telling the parent after each save.
TEST(TemplateSaveLoop, Child)
{
    const QString dir = qEnvironmentVariable(kLoopDir);
    if (dir.isEmpty())
        GTEST_SKIP() << "runs as the child of KilledSave";
    const QString path = dir + QStringLiteral("/a.pts");
    const TPredloha texts[] = {templateText(0), templateText(1)};
    for (int n = 0;; ++n) {
        if (!WriteTemplateFile(path, texts[n % 2]))
            return;
        fputs("saved\n", stdout);
        fflush(stdout);
    }
}

TEST(KilledSave, AlwaysLeavesACompleteOldOrNewTemplate)
{
    const QByteArray small = templateText(0).Bytes();
    const QByteArray large = templateText(1).Bytes();
    for (int round = 0; round < 12; ++round) {
        QTemporaryDir dir;
        ASSERT_TRUE(WriteTemplateFile(dir.filePath(QStringLiteral("a.pts")), templateText(1)));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kLoopDir), dir.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=TemplateSaveLoop.Child")});
        ASSERT_TRUE(child.waitForStarted());
        // Kill it after a random number of completed saves, somewhere inside the next one.
        const int saves = 1 + QRandomGenerator::global()->bounded(4);
        int seen = 0;
        while (seen < saves && child.waitForReadyRead(10'000)) {
            while (child.canReadLine()) {
                if (child.readLine() == "saved\n") // not the test runner's own lines
                    ++seen;
            }
        }
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished();
        ASSERT_GE(seen, saves) << "the child stopped saving";
        const QByteArray left = readFileBytes(dir.filePath(QStringLiteral("a.pts")));
        EXPECT_TRUE(left == small || left == large) << "round " << round << ": " << left.size() << " bytes";
        const QByteArray backup = readFileBytes(dir.filePath(QStringLiteral("a.BAK")));
        EXPECT_TRUE(backup == small || backup == large)
            << "round " << round << ": backup " << backup.size() << " bytes";
        // Whatever copy the killed save left beside the two, the next save removes.
        ASSERT_TRUE(WriteTemplateFile(dir.filePath(QStringLiteral("a.pts")), templateText(0)));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("a.BAK"), QStringLiteral("a.pts")}))
            << "round " << round;
    }
}

} // namespace

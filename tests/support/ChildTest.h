#pragma once
// This test program started again to run a single test as a child of the running
// one: the child test knows its part by an environment variable that only the parent
// sets, and skips without it. The child may run as the plain user nobody, so that a
// test run by the superuser still meets the rights a user meets.

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <sys/types.h>
#include <unistd.h>

// The user a child runs as.
enum class ChildUser { Same, Nobody };

constexpr uid_t kNobody = 65534;

// A plain user for a child: the superuser drops to nobody, anyone else is one.
inline ChildUser plainChildUser()
{
    return geteuid() == 0 ? ChildUser::Nobody : ChildUser::Same;
}

// Starts the test `test` ("Suite.Name") of this program with `variable` set to `value`.
inline void startChildTest(QProcess &child, const QString &test, const char *variable, const QString &value,
                           ChildUser user = ChildUser::Same)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), value);
    child.setProcessEnvironment(env);
    const QStringList own{QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + test};
    if (user == ChildUser::Same) {
        child.start(own.front(), own.mid(1));
        return;
    }
    child.start(QStringLiteral("setpriv"),
                QStringList{QStringLiteral("--reuid=%1").arg(kNobody),
                            QStringLiteral("--regid=%1").arg(kNobody), QStringLiteral("--clear-groups")} +
                    own);
}

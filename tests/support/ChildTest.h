#pragma once
// This test program started again to run a single test as a child of the running
// one: the child test knows its part by an environment variable that only the parent
// sets, and skips without it. The child may run as the plain user nobody, so that a
// test run by the superuser still meets the rights a user meets.

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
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

// Starts the test `test` ("Suite.Name") of this program with `variable` holding
// `values`, which the child reads back with childTestValues.
inline void startChildTest(QProcess &child, const QString &test, const char *variable,
                           const QStringList &values, ChildUser user = ChildUser::Same)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), values.join(u'|'));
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

// The values that the parent gave this child in `variable`; none where the test runs
// as no one's child.
inline QStringList childTestValues(const char *variable)
{
    const QString joined = qEnvironmentVariable(variable);
    return joined.isEmpty() ? QStringList() : joined.split(u'|');
}

#include "platform/os/PrivateProgram.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace plat
{

bool startPrivateProgram(const QByteArray &content, const QString &fileName, const QStringList &arguments,
                         const QString &workingFolder)
{
    // QTemporaryDir makes the folder with mode 0700.
    QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    const QString program = folder.filePath(QFileInfo(fileName).fileName());
    QFile file(program);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(content) != content.size() ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    file.close();
    if (file.error() != QFile::NoError)
        return false;
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, workingFolder, &pid))
        return false;
    // The program may read its own file while it runs: the folder stays until it has
    // ended, then a small shell removes it, whether or not this program is still there.
    // Were the shell not to start, the folder would only stay behind.
    folder.setAutoRemove(false);
    QProcess::startDetached(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("while kill -0 \"$1\" 2>/dev/null; do sleep 1; done; rm -rf -- \"$2\""),
         QStringLiteral("sh"), QString::number(pid), folder.path()});
    return true;
}

} // namespace plat

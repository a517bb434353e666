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
    if (!QProcess::startDetached(program, arguments, workingFolder))
        return false;
    folder.setAutoRemove(false);
    return true;
}

} // namespace plat

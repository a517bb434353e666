#include "platform/os/DirectoryPath.h"

#include <QDir>
#include <QFileInfo>

namespace plat
{

bool createDirectoryPath(const QString &path)
{
    QString folder = path;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    if (folder.isEmpty())
        return false;
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}

} // namespace plat

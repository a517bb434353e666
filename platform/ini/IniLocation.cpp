#include "platform/ini/IniLocation.h"

#include <QDir>
#include <QStandardPaths>

namespace plat
{

QString iniFilePath(const QString &fileName)
{
    if (fileName.contains(u'/') || fileName.contains(u'\\'))
        return fileName;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(fileName);
}

} // namespace plat

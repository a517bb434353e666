#include "platform/os/ExecutableInfo.h"

#include "platform/text/DayNumber.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace plat
{

FileVersion executableVersion()
{
    return FileVersion{POLNAR_VERSION_MAJOR, POLNAR_VERSION_MINOR, POLNAR_VERSION_RELEASE,
                       POLNAR_VERSION_BUILD};
}

QString versionText(const FileVersion &version)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(version.major)
        .arg(version.minor)
        .arg(version.release)
        .arg(version.build);
}

QDateTime fileModificationTime(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return zeroDateTime();
    return info.lastModified();
}

QDateTime executableModificationTime()
{
    return fileModificationTime(QCoreApplication::applicationFilePath());
}

} // namespace plat

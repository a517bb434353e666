#include "platform/os/SystemIdentity.h"

#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace plat
{

QString userName()
{
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(bufferSize > 0 ? bufferSize : 16384));
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_name || !*found->pw_name)
        return QString::fromUtf16(kUnknownName);
    return QString::fromLocal8Bit(found->pw_name).left(kMaxUserNameLength);
}

QString computerName()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QString::fromUtf16(kUnknownName) : name;
}

} // namespace plat

#include "platform/sql/SqlTimeoutSettings.h"

namespace plat
{
namespace
{

int secondsSetting(const IniFile &file, const QString &section, const QString &key, int defaultSeconds)
{
    const int seconds = file.readInteger(section, key, defaultSeconds);
    return seconds > 0 ? seconds : defaultSeconds;
}

} // namespace

SqlTimeouts readSqlTimeouts(const IniFile &file, const QString &section)
{
    SqlTimeouts timeouts;
    timeouts.connect = secondsSetting(file, section, QStringLiteral("SQLConnectTimeout"), timeouts.connect);
    timeouts.read = secondsSetting(file, section, QStringLiteral("SQLReadTimeout"), timeouts.read);
    timeouts.write = secondsSetting(file, section, QStringLiteral("SQLWriteTimeout"), timeouts.write);
    return timeouts;
}

} // namespace plat

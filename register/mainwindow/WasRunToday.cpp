/*
 * Reports and records the day's first start in one call: the default of 999 days back never equals
 * today, so a missing date gives false.
 */
#include "register/mainwindow/WasRunToday.h"

#include "platform/ini/IniFile.h"

namespace dunra
{

bool WasRunToday(const QString &name, QDate today)
{
    plat::IniFile ini(QStringLiteral("./") + name + QStringLiteral(".ini"));
    const QString section = QStringLiteral("Dnes");
    const QString key = QStringLiteral("Datum");
    const QDate last = ini.readDate(section, key, today.addDays(-999));
    ini.writeDate(section, key, today);
    return last == today;
}

} // namespace dunra

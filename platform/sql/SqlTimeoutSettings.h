#pragma once
// The connection's time limits as a settings file keeps them, in seconds, in
// the keys SQLConnectTimeout, SQLReadTimeout and SQLWriteTimeout of a section.

#include "platform/ini/IniFile.h"
#include "platform/sql/SqlConnection.h"

namespace plat
{

// A missing key, or anything but a number from 1 up, keeps the default.
SqlTimeouts readSqlTimeouts(const IniFile &file, const QString &section);

} // namespace plat

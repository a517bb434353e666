#pragma once
// Where an ini file named without a folder lives. Windows programs keep such
// files in the Windows folder; here they go to the user's configuration folder.

#include <QString>

namespace plat
{

// A name with a folder ('/' or '\' in it) comes back unchanged. A bare name is placed in
// the per-user configuration folder of the application, which is created if missing.
QString iniFilePath(const QString &fileName);

} // namespace plat

#pragma once
// Creating a folder together with every missing folder above it.

#include <QString>

namespace plat
{

// True when the folder exists afterwards. An empty path gives false; a trailing separator
// is ignored; false when any level cannot be created or a file stands in the way.
bool createDirectoryPath(const QString &path);

} // namespace plat

#pragma once
// Why a file could not be written, in words for the user.

#include <QString>

namespace plat
{

// The reason for the system's error number `error` (errno): a Czech sentence for the
// failures a user can mend (permission, full disk, missing folder, read-only file
// system), the system's own text for the others.
QString fileErrorReason(int error);

} // namespace plat

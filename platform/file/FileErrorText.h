#pragma once
// Why a file could not be written or read, in words for the user.

#include "platform/file/FileReplacement.h"

#include <QString>

namespace plat
{

// The reason for the failed step of `result`: a Czech sentence for every failure a
// save can meet (permission, full disk or quota, missing folder, read-only file
// system, a folder or link loop in the way, a name too long, a device error, a busy
// file), the system's own text for the others.
QString fileErrorReason(const FileResult &result);

} // namespace plat

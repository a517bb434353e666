#pragma once
// Who runs the program and on which computer, as the usage log records them.

#include <QString>

namespace plat
{

// What the names read when the system does not tell them.
inline constexpr char16_t kUnknownName[] = u"(Unknown)";
// The usage log's column holds no more of a user name.
inline constexpr int kMaxUserNameLength = 62;

// The account the program runs under, cut to kMaxUserNameLength characters.
QString userName();
// The host name of this computer.
QString computerName();

} // namespace plat

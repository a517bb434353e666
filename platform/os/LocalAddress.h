#pragma once
// The IPv4 address the usage log records for this computer: the first address that
// its own host name resolves to. Addresses are 32-bit numbers with the first byte of
// the dotted form as the most significant.

#include <QString>
#include <cstdint>

namespace plat
{

// What a name that does not resolve gives; its text is "255.255.255.255".
inline constexpr std::uint32_t kNoIpAddress = 0xFFFFFFFFu;

std::uint32_t localIpAddress();
std::uint32_t ipAddressOfHost(const QString &hostName);
// Four decimal bytes joined by '.', most significant first.
QString ipAddressToText(std::uint32_t address);

} // namespace plat

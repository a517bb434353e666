#include "platform/os/LocalAddress.h"

#include <QSysInfo>
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace plat
{

std::uint32_t localIpAddress()
{
    return ipAddressOfHost(QSysInfo::machineHostName());
}

std::uint32_t ipAddressOfHost(const QString &hostName)
{
    if (hostName.isEmpty())
        return kNoIpAddress;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo *results = nullptr;
    if (getaddrinfo(hostName.toUtf8().constData(), nullptr, &hints, &results) != 0 || !results)
        return kNoIpAddress;
    const auto *address = reinterpret_cast<const sockaddr_in *>(results->ai_addr);
    const std::uint32_t value = ntohl(address->sin_addr.s_addr);
    freeaddrinfo(results);
    return value;
}

QString ipAddressToText(std::uint32_t address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

} // namespace plat

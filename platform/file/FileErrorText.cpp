#include "platform/file/FileErrorText.h"

#include <cerrno>
#include <cstring>

namespace plat
{

QString fileErrorReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("K zápisu chybí oprávnění.");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Na disku není volné místo.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Složka neexistuje.");
    case EROFS:
        return QStringLiteral("Systém souborů je jen pro čtení.");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace plat

/*
 * Picks the user's sentence by the error number alone, except for a refused permission, where the
 * recorded access decides between reading and writing.
 */
#include "platform/file/FileErrorText.h"

#include <cerrno>
#include <cstring>

namespace plat
{

QString fileErrorReason(const FileResult &result)
{
    // Numbers that come to the same thing for the user share a sentence, as EBUSY and ETXTBSY do
    // for a file in use.
    switch (result.error) {
    case EACCES:
    case EPERM:
        return result.access == FileAccess::Read ? QStringLiteral("Ke čtení chybí oprávnění.")
                                                 : QStringLiteral("K zápisu chybí oprávnění.");
    case ENOSPC:
        return QStringLiteral("Na disku není volné místo.");
    case EDQUOT:
        return QStringLiteral("Byla překročena disková kvóta.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Složka neexistuje.");
    case EROFS:
        return QStringLiteral("Systém souborů je jen pro čtení.");
    case EISDIR:
        return QStringLiteral("Na místě souboru je složka.");
    case ELOOP:
        return QStringLiteral("Odkazy v cestě k souboru vedou v kruhu.");
    case ENAMETOOLONG:
        return QStringLiteral("Název souboru je příliš dlouhý.");
    case EIO:
        return QStringLiteral("Zařízení hlásí chybu čtení nebo zápisu.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Soubor je právě používán.");
    default:
        // strerror() answers in the locale's encoding, hence fromLocal8Bit(). A successful result,
        // error 0, would end here too.
        return QString::fromLocal8Bit(std::strerror(result.error));
    }
}

} // namespace plat

#include "platform/gfx/printing/PrintStatus.h"

#include <cups/cups.h>

namespace plat
{

bool PrintServerReachable()
{
    http_t *http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    httpClose(http);
    return http != nullptr;
}

bool QueueAvailable(const QString &queue, PrintStatus &why)
{
    if (!PrintServerReachable()) {
        why = PrintStatus::ServerUnavailable;
        return false;
    }
    // Without a name the server would answer with its default queue.
    cups_dest_t *dest =
        queue.isEmpty() ? nullptr : cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest) {
        why = PrintStatus::QueueMissing;
        return false;
    }
    cupsFreeDests(1, dest);
    return true;
}

PrintStatus WhyNotTaken(const QString &queue)
{
    PrintStatus why = PrintStatus::Refused;
    return QueueAvailable(queue, why) ? PrintStatus::Refused : why;
}

} // namespace plat

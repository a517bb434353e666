#pragma once
// How a print job ended, and why the print server did not take one.

#include <QString>

namespace plat
{

enum class PrintStatus {
    Sent,              // the server took the job (or there was nothing to send)
    Cancelled,         // the user stopped it; nothing of it prints
    ServerUnavailable, // the print server cannot be reached
    QueueMissing,      // the server has no such queue (any more)
    Refused,           // the queue does not accept the job
    Failed,            // the job could not be made or written
};

// Whether the print server answers at all.
bool PrintServerReachable();

// Whether the print server has the queue `queue` now; when it has not, `why` says
// ServerUnavailable or QueueMissing.
bool QueueAvailable(const QString &queue, PrintStatus &why);

// Why the queue `queue` did not take a job: ServerUnavailable or QueueMissing when
// that is so now, else Refused. The server's own error does not tell these apart.
PrintStatus WhyNotTaken(const QString &queue);

} // namespace plat

#pragma once
// Helpers of the tests that print on the private print server: a listener on the
// text queue's socket device, a queue's jobs, and waiting for them to end.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// A listening socket on 127.0.0.1:port; -1 when that fails.
inline int listenOn(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A listener on the port that the "text" queue of the server in POLNAR_CUPS_DIR
// sends its jobs to; -1 when that fails.
inline int listenOnTextQueue()
{
    QFile portFile(qEnvironmentVariable("POLNAR_CUPS_DIR") + QStringLiteral("/text-port"));
    if (!portFile.open(QIODevice::ReadOnly))
        return -1;
    return listenOn(quint16(portFile.readAll().trimmed().toUInt()));
}

// Everything the next connection sends until it closes; empty when none comes within a minute.
inline QByteArray receiveOneConnection(int listener)
{
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, 60000) != 1)
        return {};
    const int connection = ::accept(listener, nullptr, nullptr);
    QByteArray received;
    char buffer[4096];
    for (;;) {
        pollfd reading{connection, POLLIN, 0};
        if (::poll(&reading, 1, 60000) != 1)
            break;
        const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0)
            break;
        received.append(buffer, qsizetype(count));
    }
    ::close(connection);
    return received;
}

// Waits for the queue's jobs to end; each poll asks the server, at most for a minute.
inline void waitUntilQueueIsIdle(const char *queue)
{
    QDeadlineTimer deadline(60000);
    for (;;) {
        cups_job_t *jobs = nullptr;
        const int active = cupsGetJobs(&jobs, queue, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if (active == 0)
            return;
        ASSERT_FALSE(deadline.hasExpired()) << "the print job did not end";
        QThread::msleep(50);
    }
}

// One job a queue has had.
struct QueueJob {
    int id;
    QString title;
    ipp_jstate_t state;
};

// The queue's jobs in the order they came, ended ones included (the server keeps them
// between runs).
inline std::vector<QueueJob> queueJobs(const char *queue)
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs(&jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    std::vector<QueueJob> result;
    for (int i = 0; i < count; ++i)
        result.push_back({jobs[i].id, QString::fromUtf8(jobs[i].title), jobs[i].state});
    cupsFreeJobs(count, jobs);
    std::sort(result.begin(), result.end(), [](const QueueJob &a, const QueueJob &b) { return a.id < b.id; });
    return result;
}

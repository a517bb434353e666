/*
 * Wraps system calls on open descriptors so that callers need not deal with interrupted calls,
 * partial reads or renamed files.
 */
#include "platform/file/FileDescriptor.h"

#include <QFile>
#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat
{

void FileDescriptor::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

bool lockExclusive(int fd)
{
    for (;;) {
        // A signal can interrupt the wait; only then is the lock asked for again.
        if (::flock(fd, LOCK_EX) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

bool namesFile(const QString &path, int fd)
{
    struct stat open {
    }, named{};
    // Device and inode together identify a file; an inode number alone can recur on another file
    // system.
    return ::fstat(fd, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

FileResult readAll(int fd, QByteArray &bytes)
{
    bytes.clear();
    char buffer[65536];
    for (;;) {
        // The bytes gathered so far are the next offset, so the descriptor's own position is
        // neither used nor moved.
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, off_t(bytes.size()));
        if (got == 0)
            return {};
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {errno, FileAccess::Read};
        }
        bytes.append(buffer, got);
    }
}

} // namespace plat

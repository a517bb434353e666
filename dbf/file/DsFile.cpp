/*
 * Wraps a POSIX descriptor with an flock lock, positional reads and writes, and a cached size.
 * Open and Create first drop the handle held so far, then resolve the path, open it and call
 * lock(), which closes the descriptor again when the lock is refused. lock() also sets
 * m_exclusive, which decides whether Size and Truncate may keep the size in m_size.
 */
#include "dbf/file/DsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

// An exact match wins; otherwise the first listed file whose name matches is taken. Only the last
// part of the path is matched this way, so the folder names must have the right case.
QString ResolvePathCase(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir folder = info.dir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return path;
}

TDsFile::~TDsFile()
{
    Close();
}

bool TDsFile::lock(Share share)
{
    const int operation = (share == Share::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int rc;
    do {
        // A signal can interrupt the call before the lock is decided, so EINTR means try again,
        // not refused.
        rc = ::flock(m_fd, operation);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        m_exclusive = share == Share::Exclusive;
        return true;
    }
    // Taken before Close(), whose own system call may change errno.
    m_lastError = errnoText();
    Close();
    return false;
}

bool TDsFile::Open(const QString &path, Access access, Share share)
{
    Close();
    const QByteArray native = QFile::encodeName(ResolvePathCase(path));
    const int flags = (access == Access::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    m_fd = ::open(native.constData(), flags);
    if (m_fd < 0) {
        m_lastError = errnoText();
        return false;
    }
    return lock(share);
}

bool TDsFile::Create(const QString &path)
{
    Close();
    const QByteArray native = QFile::encodeName(ResolvePathCase(path));
    // No O_TRUNC here: it would empty the file before the lock is held. The ftruncate below does
    // it afterwards.
    m_fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_lastError = errnoText();
        return false;
    }
    if (!lock(Share::Exclusive))
        return false;
    if (::ftruncate(m_fd, 0) != 0) {
        m_lastError = errnoText();
        Close();
        return false;
    }
    return true;
}

void TDsFile::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd); // releases the lock too
        m_fd = -1;
    }
    m_exclusive = false;
    m_size = -1;
}

int64_t TDsFile::ReadAt(int64_t offset, void *data, size_t count) const
{
    if (m_fd < 0 || offset < 0)
        return -1;
    auto *bytes = static_cast<char *>(data);
    size_t done = 0;
    // pread may deliver less than asked, so the loop goes on until the count is reached or a read
    // of 0 bytes marks the end of the file.
    while (done < count) {
        const ssize_t got = ::pread(m_fd, bytes + done, count - done, off_t(offset + int64_t(done)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            m_lastError = errnoText();
            return -1;
        }
        if (got == 0)
            break;
        done += size_t(got);
    }
    return int64_t(done);
}

int64_t TDsFile::WriteAt(int64_t offset, const void *data, size_t count)
{
    if (m_fd < 0 || offset < 0)
        return -1;
    const auto *bytes = static_cast<const char *>(data);
    size_t done = 0;
    while (done < count) {
        const ssize_t put = ::pwrite(m_fd, bytes + done, count - done, off_t(offset + int64_t(done)));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            m_lastError = errnoText();
            // Part of the data may already lie past the old end, so the cached size is dropped and
            // Size() asks the system again.
            m_size = -1;
            return put < 0 ? -1 : int64_t(done);
        }
        done += size_t(put);
    }
    // Only a write past the end changes the size: with 100 bytes cached, 20 bytes at offset 90
    // make it 110, at offset 10 it stays 100.
    if (m_size >= 0)
        m_size = std::max(m_size, offset + int64_t(count));
    return int64_t(done);
}

int64_t TDsFile::Size() const
{
    if (m_size >= 0)
        return m_size;
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return -1;
    if (m_exclusive)
        m_size = int64_t(st.st_size);
    return int64_t(st.st_size);
}

bool TDsFile::Truncate(int64_t size)
{
    if (m_fd >= 0 && ::ftruncate(m_fd, off_t(size)) == 0) {
        m_size = m_exclusive ? size : -1;
        return true;
    }
    m_size = -1;
    m_lastError = m_fd >= 0 ? errnoText() : QStringLiteral("File is not open");
    return false;
}

#pragma once
// The descriptor-level steps that replacing a file and holding it off from other
// replacements share.

#include "platform/file/FileReplacement.h"

#include <QByteArray>
#include <QString>

namespace plat
{

// An open file, closed when the object goes; -1 holds none.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1);
    // Hands the file over to the caller, who closes it.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Waits for the exclusive lock of `fd`. False only when the file system keeps no
// such locks: the caller then goes on unguarded, as every other holder must too.
bool lockExclusive(int fd);

// Whether `path` still names the file open as `fd` (a replacement or a removal may
// have given the name to another file or taken it away since `fd` was opened).
bool namesFile(const QString &path, int fd);

// The whole file from its start, whatever the descriptor's position.
FileResult readAll(int fd, QByteArray &bytes);

} // namespace plat

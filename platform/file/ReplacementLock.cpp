#include "platform/file/ReplacementLock.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat
{
namespace
{

// Why the file at `path` cannot be opened to be read and written: the read when even
// reading is refused, else the write.
FileResult openRefusal(const QByteArray &path, int error)
{
    if (error != EACCES && error != EPERM)
        return {error};
    const FileDescriptor reading(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (reading.get() < 0)
        return {errno, FileAccess::Read};
    return {error};
}

bool isMissing(const QByteArray &path)
{
    struct stat entry {
    };
    return ::lstat(path.constData(), &entry) != 0 && errno == ENOENT;
}

} // namespace

FileResult ReplacementLock::take(const QString &path)
{
    release();
    for (;;) {
        // Again on every round: the name may have become a link meanwhile.
        QString target;
        if (const FileResult followed = followLinks(path, target); !followed)
            return followed;
        const QByteArray name = QFile::encodeName(target);
        m_file.reset(::open(name.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (m_file.get() < 0) {
            if (errno != ENOENT)
                return openRefusal(name, errno);
            // No file yet: the folder stands for it. A folder that cannot be opened
            // or locked leaves the replacement to find out why it cannot write there.
            m_folder.reset(::open(QFile::encodeName(QFileInfo(target).path()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (m_folder.get() >= 0 && !lockExclusive(m_folder.get()))
                m_folder.reset();
            if (isMissing(name))
                return {};
            m_folder.reset();
            continue;
        }
        if (!lockExclusive(m_file.get()) || namesFile(target, m_file.get()))
            return {};
        // A replacement renamed its file over the one locked here while this waited.
        m_file.reset();
    }
}

FileResult ReplacementLock::read(QByteArray &bytes) const
{
    if (!holdsFile()) {
        bytes.clear();
        return {};
    }
    return readAll(m_file.get(), bytes);
}

void ReplacementLock::release()
{
    m_file.reset();
    m_folder.reset();
}

} // namespace plat

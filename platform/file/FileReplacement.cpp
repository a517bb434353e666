#include "platform/file/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat
{
namespace
{

// A copy is the file's name, ".~" and six letters or digits: a mark that no name a
// user gives a file by hand is likely to carry.
const QString kCopyMark = QStringLiteral(".~");
constexpr int kSuffixLength = 6;
constexpr char kSuffixCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QString randomSuffix()
{
    QString suffix;
    for (int i = 0; i < kSuffixLength; ++i)
        suffix += QChar::fromLatin1(
            kSuffixCharacters[QRandomGenerator::global()->bounded(int(sizeof kSuffixCharacters) - 1)]);
    return suffix;
}

bool isCopySuffix(QStringView suffix)
{
    if (suffix.size() != kSuffixLength)
        return false;
    return std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    });
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A new copy beside `path`, made with the mode a new file gets here; -1 with errno.
int createCopy(const QString &path, QByteArray &copyName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        copyName = QFile::encodeName(path + kCopyMark + randomSuffix());
        const int fd =
            ::open(copyName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The model's permission bits, and its group where this process may give it.
int takeModeAndGroup(int fd, const QString &model)
{
    struct stat modelStat {
    };
    if (::stat(QFile::encodeName(model).constData(), &modelStat) != 0)
        return 0;
    // Not allowed (not a member of that group) leaves the group the copy was made with.
    if (::fchown(fd, uid_t(-1), modelStat.st_gid) != 0 && errno != EPERM)
        return errno;
    return ::fchmod(fd, modelStat.st_mode & 07777) == 0 ? 0 : errno;
}

int writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The rename is durable once the folder's entry is on disk too.
void syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileResult replaceFile(const QString &path, const QByteArray &bytes, const QString &model)
{
    QByteArray copyName;
    const Descriptor copy(createCopy(path, copyName));
    if (copy.get() < 0)
        return {errno};
    // Held until the copy is closed: a replacement running meanwhile sees it busy.
    ::flock(copy.get(), LOCK_EX | LOCK_NB);
    int error = takeModeAndGroup(copy.get(), model);
    if (error == 0)
        error = writeAll(copy.get(), bytes);
    if (error == 0 && ::rename(copyName.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(copyName.constData());
        return {error};
    }
    syncFolder(path);
    return {};
}

FileResult readFile(const QString &path, QByteArray &bytes)
{
    const Descriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return {errno};
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0)
            return {};
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {errno};
        }
        bytes.append(buffer, got);
    }
}

void removeLeftoverReplacements(const QString &path)
{
    const QFileInfo file(path);
    const QString prefix = file.fileName() + kCopyMark;
    const QDir folder = file.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString &name : names) {
        if (!name.startsWith(prefix) || !isCopySuffix(QStringView(name).mid(prefix.size())))
            continue;
        const QByteArray leftover = QFile::encodeName(folder.filePath(name));
        const Descriptor candidate(
            ::open(leftover.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat candidateStat {
        };
        if (candidate.get() < 0 || ::fstat(candidate.get(), &candidateStat) != 0 ||
            !S_ISREG(candidateStat.st_mode))
            continue;
        // A copy that a replacement still holds is being written now.
        if (::flock(candidate.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(leftover.constData());
    }
}

} // namespace plat

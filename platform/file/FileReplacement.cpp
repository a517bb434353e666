#include "platform/file/FileReplacement.h"

#include "platform/file/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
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
// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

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

// A new copy beside `path`, made with the mode a new file gets here and locked; -1
// with errno. A removal of leftovers may take a copy between its making and its
// lock: such a copy is given up for another.
int createLockedCopy(const QString &path, QByteArray &copyName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = path + kCopyMark + randomSuffix();
        copyName = QFile::encodeName(name);
        FileDescriptor copy(
            ::open(copyName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (copy.get() < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Without locks on this file system no removal can lock the copy either, so
        // none takes it.
        lockExclusive(copy.get());
        if (namesFile(name, copy.get()))
            return copy.release();
    }
    errno = EEXIST;
    return -1;
}

// 0 when `path` may be replaced: there is no such file or this process may write it.
int checkWritable(const QString &path)
{
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return file.get() >= 0 || errno == ENOENT ? 0 : errno;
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
    const FileDescriptor folder(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

} // namespace

FileResult followLinks(const QString &path, QString &target)
{
    target = path;
    for (int link = 0; link <= kMaxLinks; ++link) {
        const QByteArray name = QFile::encodeName(target);
        struct stat entry {
        };
        if (::lstat(name.constData(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            return {};
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(name.constData(), buffer, sizeof buffer);
        if (length < 0)
            return {errno};
        if (size_t(length) == sizeof buffer)
            return {ENAMETOOLONG};
        const QString next = QFile::decodeName(QByteArray(buffer, length));
        target = next.startsWith(u'/') ? next : QFileInfo(target).path() + u'/' + next;
    }
    return {ELOOP};
}

FileResult replaceFile(const QString &path, const QByteArray &bytes, const QString &model)
{
    QString target;
    if (const FileResult followed = followLinks(path, target); !followed)
        return followed;
    if (const int refused = checkWritable(target))
        return {refused};
    QByteArray copyName;
    const FileDescriptor copy(createLockedCopy(target, copyName));
    if (copy.get() < 0)
        return {errno};
    int error = takeModeAndGroup(copy.get(), model);
    if (error == 0)
        error = writeAll(copy.get(), bytes);
    if (error == 0 && ::rename(copyName.constData(), QFile::encodeName(target).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(copyName.constData());
        return {error};
    }
    syncFolder(target);
    return {};
}

FileResult readFile(const QString &path, QByteArray &bytes)
{
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return {errno, FileAccess::Read};
    return readAll(file.get(), bytes);
}

void removeLeftoverReplacements(const QString &path)
{
    QString target;
    if (!followLinks(path, target))
        return;
    const QFileInfo file(target);
    const QString prefix = file.fileName() + kCopyMark;
    const QDir folder = file.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString &name : names) {
        if (!name.startsWith(prefix) || !isCopySuffix(QStringView(name).mid(prefix.size())))
            continue;
        const QString leftover = folder.filePath(name);
        const FileDescriptor candidate(
            ::open(QFile::encodeName(leftover).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat candidateStat {
        };
        if (candidate.get() < 0 || ::fstat(candidate.get(), &candidateStat) != 0 ||
            !S_ISREG(candidateStat.st_mode))
            continue;
        // A copy that a replacement still holds is being written now; one whose name
        // went to another file since it was opened is no longer this one.
        if (::flock(candidate.get(), LOCK_EX | LOCK_NB) == 0 && namesFile(leftover, candidate.get()))
            ::unlink(QFile::encodeName(leftover).constData());
    }
}

} // namespace plat

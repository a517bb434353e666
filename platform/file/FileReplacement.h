#pragma once
// Replacing a file so that it is complete, old or new, at every instant: the new
// bytes go into a temporary copy beside it, are flushed to disk and renamed over it.
// A path that is a symbolic link names the file it leads to: that file is replaced
// and the link stays. The copy is named after the file ("a.pts.~Xy12Ab") and locked
// while it is written, so that a later replacement can tell the leftovers of a
// killed one from a copy that another program is still writing.

#include <QByteArray>
#include <QString>

namespace plat
{

enum class FileAccess { Read, Write };

// The outcome of reading or writing a file: the system's error number of the step
// that failed (0 when it succeeded) and whether that step read or wrote.
struct FileResult {
    int error = 0;
    FileAccess access = FileAccess::Write;
    explicit operator bool() const { return error == 0; }
};

// The file that `path` names once its symbolic links are followed (`path` itself
// when it is no link); ELOOP when the links go on without end.
FileResult followLinks(const QString &path, QString &target);

// Writes `bytes` as `path`. A file there that this process may not write stays as it
// is. The new file takes the permission bits and the group of `model` when that file
// exists (the group only where this process may give it; otherwise the file keeps the
// group it was made with), else the mode that a new file gets here. On failure nothing
// is left beside `path` and `path` is unchanged.
FileResult replaceFile(const QString &path, const QByteArray &bytes, const QString &model);

// Reads the whole file `path` into `bytes`.
FileResult readFile(const QString &path, QByteArray &bytes);

// Removes the temporary copies of `path` that an interrupted replacement left
// beside it; a copy that a replacement is writing now stays, and so does every
// other file.
void removeLeftoverReplacements(const QString &path);

} // namespace plat

#pragma once
// What the program knows of its own file: the version it was built as and the time
// the file was last written. The usage log and the new-version check read them.

#include <QDateTime>
#include <QString>

namespace plat
{

struct FileVersion {
    int major = -1;
    int minor = 0;
    int release = 0;
    int build = 0;

    friend bool operator==(const FileVersion &, const FileVersion &) = default;
};

// The version the running executable was built as (the project's version).
FileVersion executableVersion();
// "5.0.1.0"; "-1.0.0.0" for a file without a version.
QString versionText(const FileVersion &version);

// The local time the file was last written; the zero date when there is no such file.
QDateTime fileModificationTime(const QString &fileName);
QDateTime executableModificationTime();

} // namespace plat

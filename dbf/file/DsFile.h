#pragma once
// An open table or memo file. Sharing follows the open modes of the tables: an
// exclusive handle takes an exclusive advisory lock, a shared one a shared lock,
// and a lock that another handle holds makes the open fail at once. Files made by
// DOS-era programs are found whatever the letter case of their names.

#include <QString>
#include <cstddef>
#include <cstdint>

class TDsFile
{
public:
    enum class Access { ReadOnly, ReadWrite };
    enum class Share { Exclusive, Shared };

    TDsFile() = default;
    ~TDsFile();
    TDsFile(const TDsFile &) = delete;
    TDsFile &operator=(const TDsFile &) = delete;

    bool Open(const QString &path, Access access, Share share);
    // Creates the file, or empties an existing one, but only once this handle holds
    // it exclusively: a file that another handle has open is never wiped.
    bool Create(const QString &path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // Bytes moved, fewer at the end of the file, -1 on failure or a negative offset.
    int64_t ReadAt(int64_t offset, void *data, size_t count) const;
    int64_t WriteAt(int64_t offset, const void *data, size_t count);
    // Known without asking the system while the file is held exclusively.
    int64_t Size() const;
    bool Truncate(int64_t size);
    // The error text of the last failed call.
    QString LastErrorText() const { return m_lastError; }

private:
    bool lock(Share share);

    int m_fd = -1;
    bool m_exclusive = false;
    // -1 while unknown: always on a shared file, whose size others may change.
    mutable int64_t m_size = -1;
    mutable QString m_lastError;
};

// The path of an existing file whose name matches path's ignoring case (path itself
// when it exists or nothing matches).
QString ResolvePathCase(const QString &path);

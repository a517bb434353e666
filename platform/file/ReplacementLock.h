#pragma once
// Makes checking a file and replacing it one step for every other replacement that
// takes this lock: the later one waits, then sees what the earlier one wrote.
//
// The lock is the file's own (the one its links lead to). A replacement renames a new
// file over the locked one, so a holder that waited checks that the name still gives
// the file it locked and otherwise locks the new one. While there is no file, the
// folder that will hold it is locked instead. Where the file system keeps no locks,
// or keeps them only for this machine (some network folders), the lock holds nobody
// off: a replacement then goes on as if it held it.

#include "platform/file/FileDescriptor.h"
#include "platform/file/FileReplacement.h"

#include <QByteArray>
#include <QString>

namespace plat
{

class ReplacementLock
{
public:
    ReplacementLock() = default;
    ReplacementLock(const ReplacementLock &) = delete;
    ReplacementLock &operator=(const ReplacementLock &) = delete;

    // Waits until no other holder has the file `path` names and takes it. Fails,
    // holding nothing, when the file is there and this process may not write it
    // (access Write) or read it (access Read).
    FileResult take(const QString &path);
    // Whether there was a file when the lock was taken.
    bool holdsFile() const { return m_file.get() >= 0; }
    // The locked file's bytes; empty when there is no file.
    FileResult read(QByteArray &bytes) const;
    // Lets the next holder go on.
    void release();

private:
    FileDescriptor m_file;
    FileDescriptor m_folder;
};

} // namespace plat

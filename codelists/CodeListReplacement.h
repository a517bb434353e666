#pragma once
// A code list's table and memo file are built under a work name beside them and
// take their place only once complete: a refresh that fails or is killed leaves
// the old pair readable, and the next refresh of that code list clears what the
// broken one left behind.

#include <QString>

namespace kertu
{

class CodeListReplacement
{
public:
    // `table` is the code list's name ("adresar") in the dBase folder `folder`.
    CodeListReplacement(QString folder, QString table);

    // The table name to build the new copy under, and its path.
    QString workTableName() const;
    QString workTablePath() const;
    // Whether the code list's table has its memo file beside it.
    bool hasMemoFile() const;
    // Removes a work pair left by an earlier refresh.
    void removeLeftovers() const;
    // Starts the work pair as a copy of the code list's pair, descriptors and
    // all. Raises the engine's "Cannot open file" when the table is missing.
    void copyCurrentToWork() const;
    // Moves the work pair over the code list's pair (see MemoSwap.h for the
    // memo file). Raises the engine's "Cannot open file" while another program
    // holds the old table.
    void putInPlace() const;

private:
    // The code list's table as it is on disk, whatever the case of its name.
    QString currentTablePath() const;
    // A file the replacement of the memo file may need beside it.
    QString scratchPath() const;

    QString m_folder;
    QString m_table;
};

} // namespace kertu

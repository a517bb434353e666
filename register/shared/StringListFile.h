#pragma once
// Text files of lines, as the register keeps its filter history, its statement
// dump and its grid columns: Windows-1250, every line ended by CR LF.

#include <QString>
#include <QStringList>

namespace dunra
{

// The file that keeps the last list or insert statement sent to the server, for support.
inline QString statementDumpFile()
{
    return QStringLiteral("a.txt");
}

// The lines of the file; a final line break ends the last line and adds no
// empty one. CR LF, LF and a lone CR all end a line. Empty for a missing file.
QStringList loadStringList(const QString &fileName);

// Replaces the file; raises plat::EDatabaseError when it cannot be written.
void saveStringList(const QString &fileName, const QStringList &lines);

} // namespace dunra

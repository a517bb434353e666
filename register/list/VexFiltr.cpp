/*
 * Keeps a stack of filters on disk in two parallel files, one for the clauses and one for the
 * captions. Pushing appends a line to both, reading looks at their last lines, and popping or
 * clearing shortens both. Nothing is held in memory, so each call reads the files afresh and works
 * on what they hold at that moment. The operations must treat both files alike, or a clause would
 * be shown under another filter's caption.
 */
#include "register/list/VexFiltr.h"

#include "register/shared/StringListFile.h"

#include <QFile>
#include <QRegularExpression>

namespace dunra
{
namespace
{

QString clauseFile(const QString &name)
{
    return name + QStringLiteral(".Fi_");
}

QString captionFile(const QString &name)
{
    return name + QStringLiteral(".Te_");
}

void appendLine(const QString &fileName, const QString &line)
{
    QStringList lines = loadStringList(fileName);
    lines.append(line);
    saveStringList(fileName, lines);
}

QString lastLine(const QString &fileName)
{
    const QStringList lines = loadStringList(fileName);
    return lines.isEmpty() ? QString() : lines.last();
}

// Drops the last line of an existing file and gives the new last one; `fallback`
// when the file is missing or has nothing left.
QString popLine(const QString &fileName, const QString &fallback)
{
    if (!QFile::exists(fileName))
        return fallback;
    QStringList lines = loadStringList(fileName);
    QString current = fallback;
    // With lines A, B, C the file keeps A, B and B becomes current. With A alone the file is
    // emptied and the fallback is given, since no earlier filter is left.
    if (lines.size() >= 2) {
        lines.removeLast();
        current = lines.last();
    } else {
        lines.clear();
    }
    saveStringList(fileName, lines);
    return current;
}

} // namespace

void PushFilter(const QString &name, const QString &clause, const QString &caption)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    appendLine(clauseFile(name), clause);
    appendLine(captionFile(name), QString(caption).replace(lineBreak, QStringLiteral(" ")));
}

FilterState GetCurrentFilter(const QString &name)
{
    // An empty history gives an empty caption here, while ClearFilters and PopFilter give the
    // no-filter caption.
    return FilterState{lastLine(clauseFile(name)), lastLine(captionFile(name))};
}

FilterState ClearFilters(const QString &name)
{
    saveStringList(clauseFile(name), {});
    saveStringList(captionFile(name), {});
    return FilterState{QString(), QString::fromUtf16(kNoFilterCaption)};
}

FilterState PopFilter(const QString &name)
{
    FilterState state;
    state.clause = popLine(clauseFile(name), QString());
    state.caption = popLine(captionFile(name), QString::fromUtf16(kNoFilterCaption));
    return state;
}

} // namespace dunra

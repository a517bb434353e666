/*
 * Reads and writes lists of lines as Windows-1250 text, accepting several line endings but writing
 * one.
 */
#include "register/shared/StringListFile.h"

#include "platform/data/EDatabaseError.h"
#include "platform/text/cp1250.h"

#include <QFile>
#include <QSaveFile>

namespace dunra
{

QStringList loadStringList(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = plat::fromCp1250(file.readAll());
    // The pair is replaced first; otherwise each CR LF would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (text.isEmpty())
        return {};
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

void saveStringList(const QString &fileName, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += plat::toCp1250(line) + "\r\n";
    // QSaveFile replaces the old file only on commit, so a failed write leaves it as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw plat::EDatabaseError(QStringLiteral("Cannot create file \"%1\"").arg(fileName));
}

} // namespace dunra

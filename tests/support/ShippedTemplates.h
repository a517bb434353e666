#pragma once
// The register's report templates as shipped (resources/dunra), laid into a
// program folder the way the run command does: each only where the folder has
// none, so a template the user edited stays.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

inline QString shippedTemplateFolder()
{
    return qEnvironmentVariable("POLNAR_SOURCE_DIR") + QStringLiteral("/resources/dunra");
}

// The names of the templates laid in.
inline QStringList layShippedTemplates(const QString &programFolder)
{
    const QDir shipped(shippedTemplateFolder());
    QStringList laid;
    for (const QString &name : shipped.entryList({QStringLiteral("*.pts")}, QDir::Files)) {
        const QString target = QDir(programFolder).filePath(name);
        if (!QFileInfo::exists(target) && QFile::copy(shipped.filePath(name), target))
            laid.append(name);
    }
    return laid;
}

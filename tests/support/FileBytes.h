#pragma once
// A file's whole content for comparisons; an unreadable file reads as a marker
// that no real content equals.

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

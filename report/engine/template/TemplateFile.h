#pragma once
// Reading and writing a template file. Writing never loses the old template: the
// file exists complete, old or new, at every instant, and the old text stays
// beside it as the backup.

#include "platform/file/FileReplacement.h"
#include "report/engine/template/TPredloha.h"

#include <QString>

enum class TemplateReadResult {
    Read,
    Missing,     // no file of that name
    Unreadable,  // the file exists but cannot be read
    NotTemplate, // the file is something else
};

// `text` changes only when the result is Read.
TemplateReadResult ReadTemplateFile(const QString &path, TPredloha &text);

// The name with its extension replaced by ".BAK": a.pts gives a.BAK.
QString TemplateBackupName(const QString &path);

// Keeps the old file's bytes as the backup, then replaces the file by the new text
// flushed to disk; both keep the old file's permission bits and group. Copies that
// an interrupted save of the two left beside them are removed first. On failure the
// template file is unchanged.
plat::FileResult WriteTemplateFile(const QString &path, const TPredloha &text);

// Replaces the file by the new text flushed to disk, keeping no backup but the old
// file's permission bits and group. On failure the file is unchanged.
plat::FileResult ReplaceTemplateFile(const QString &path, const TPredloha &text);

// A digest of what the file holds now, to tell later whether someone else has saved
// over it; empty when there is no such file or it cannot be read.
QByteArray TemplateFileDigest(const QString &path);

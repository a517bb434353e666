#pragma once
// Reading and writing a template file. Writing never loses the old template: the
// file exists complete, old or new, at every instant, and the old text stays
// beside it as the backup.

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
// flushed to disk. False when anything fails; the template file is then unchanged.
bool WriteTemplateFile(const QString &path, const TPredloha &text);

// Replaces the file by the new text flushed to disk, keeping no backup. False when
// anything fails; the file is then unchanged.
bool ReplaceTemplateFile(const QString &path, const TPredloha &text);

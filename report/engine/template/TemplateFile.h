#pragma once
// Reading and writing a template file. Writing never loses the old template: the
// file exists complete, old or new, at every instant, and the old text stays
// beside it as the backup. Every save of a template holds the file's replacement
// lock from its look at the old text to its rename, so two saves of one template
// follow each other, the later one seeing what the earlier one wrote.

#include "platform/file/FileReplacement.h"
#include "report/engine/template/TPredloha.h"

#include <QString>
#include <functional>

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

// Which version of the template file a save replaces without asking: the one its
// caller last read or saved (`expected`, a TemplateFileDigest; empty for no file).
// When the file holds another, `mayOverwrite` is asked, with the lock released,
// whether to replace that one all the same.
struct TemplateVersionCheck {
    QByteArray expected;
    std::function<bool()> mayOverwrite;
};

// What a save met. On failure: the failed step and the file it failed on (the
// template or its backup).
struct TemplateSaveResult {
    plat::FileResult failure;
    QString file;
    // The user let the other version stand: nothing was written.
    bool declined = false;
    explicit operator bool() const { return failure && !declined; }
};

// Keeps the old file's bytes as the backup, then replaces the file by the new text
// flushed to disk; both keep the old file's permission bits and group. A template or
// backup that this process may not write is refused before anything changes. Copies
// that an interrupted save of the two left beside them are removed first. With a
// `check`, another version on disk is first put to the question. On failure the
// template file is unchanged.
TemplateSaveResult WriteTemplateFile(const QString &path, const TPredloha &text,
                                     const TemplateVersionCheck *check = nullptr);

// Replaces the file by the new text flushed to disk, keeping no backup but the old
// file's permission bits and group. On failure the file is unchanged.
TemplateSaveResult ReplaceTemplateFile(const QString &path, const TPredloha &text);

// A digest of what the file holds now, to tell later whether someone else has saved
// over it; empty when there is no such file or it cannot be read.
QByteArray TemplateFileDigest(const QString &path);

// The digest that a file holding the text gives.
QByteArray TemplateTextDigest(const TPredloha &text);

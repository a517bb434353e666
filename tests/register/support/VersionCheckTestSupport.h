#pragma once
// What the new-version check's tests share: the server's files, this program's
// build time, the shared settings for a test server, the busy windows on screen
// and a stand-in installer that notes how it was started.

#include "platform/net/FtpClient.h"
#include "register/versioncheck/Tpracuji.h"
#include "tests/register/support/RegisterTestSupport.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

namespace verztest
{

// This program's build time in the tests: 3 May 2006 14:05:08.
extern const QDateTime kBuild;
extern const QByteArray kInstallerBytes;

// A version file whose second line's third field is `stampField`.
QByteArray versionFile(const QByteArray &stampField);
// The file's bytes; "(missing)" when there is none.
QByteArray readFile(const QString &name);
// Makes the file (when missing) and sets the time it was last written.
void touch(const QString &name, const QDateTime &time);

// The shared settings file for `server`, with `changes` over its LogON keys (an
// empty value removes the key); keys of section Removable start with "Removable/".
void writeSharedSettings(const regtest::ProgramFolder &folder, const plat::FtpServer &server,
                         const QMap<QString, QString> &changes = {});

QList<dunra::Tpracuji *> shownBusyWindows();

// A stand-in installer: writes "ran" and its arguments, one per line in brackets,
// to `note`, and removes the folder it was started from.
QByteArray stubInstaller(const QString &note);
// The installer runs apart from the test: its note is waited for (30 s at most).
QByteArray waitForNote(const QString &note);

} // namespace verztest

#pragma once
// Starting a program that this program holds in memory (a checked download), so
// that nothing but that exact content runs: it is written into a new folder that
// only this user may enter and started from there by its absolute path.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plat
{

// Writes `content` as the executable file `fileName` into a new temporary folder of
// mode 0700 and starts it with `arguments` in `workingFolder` without waiting for it;
// the folder stays while the program runs and is removed when it has ended. False
// when it cannot be written or started; the folder is then removed at once.
bool startPrivateProgram(const QByteArray &content, const QString &fileName, const QStringList &arguments,
                         const QString &workingFolder);

} // namespace plat

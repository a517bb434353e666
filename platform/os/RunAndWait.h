#pragma once
// Starting another program of the system and waiting until it has ended, as the
// register does with the code-list updater and the updater with the DOS-era program.

#include <QString>
#include <QStringList>

namespace plat
{

enum class WhileWaiting {
    BlockEvents,   // this program's windows stay still until the other one ends
    ProcessEvents, // this program keeps painting and answering input meanwhile
};

// Starts `program` with `arguments` in `workingFolder` (this program's current folder when
// empty) and returns once it has ended. Its output goes to this program's output; it
// reads no input. False when it could not be started (missing program or folder).
bool runAndWait(const QString &program, const QStringList &arguments, const QString &workingFolder,
                WhileWaiting whileWaiting = WhileWaiting::BlockEvents);

} // namespace plat

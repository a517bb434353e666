#pragma once
// The updater's command-line switches, each compared as a whole argument.

#include <QStringList>

namespace kertu
{

struct CommandSwitches {
    // /JENODRUDA, first or second, any case: only the varieties, from the remote server.
    bool varietiesOnly = false;
    // /JENNOVY, first, any case: a code list whose server table has not changed is skipped.
    bool onlyNew = false;
    // /BEZFILTRU, first and exactly so: the partner and seed-kind filters are left out.
    bool noFilter = false;
};

// `arguments` without the program's own name.
CommandSwitches readCommandSwitches(const QStringList &arguments);

} // namespace kertu

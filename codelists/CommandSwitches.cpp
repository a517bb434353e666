/*
 * Only the first two arguments are looked at, and a switch that is absent stays false.
 */
#include "codelists/CommandSwitches.h"

#include "codelists/CodeListItems.h"

namespace kertu
{

CommandSwitches readCommandSwitches(const QStringList &arguments)
{
    // value() gives an empty string past the end of the list, so a start without arguments needs
    // no check of its own.
    const QString first = arguments.value(0);
    const QString second = arguments.value(1);
    const QString varietiesOnly = QStringLiteral("/JENODRUDA");
    CommandSwitches switches;
    switches.varietiesOnly = upperAscii(first) == varietiesOnly || upperAscii(second) == varietiesOnly;
    switches.onlyNew = upperAscii(first) == QStringLiteral("/JENNOVY");
    switches.noFilter = first == QStringLiteral("/BEZFILTRU");
    return switches;
}

} // namespace kertu

#pragma once
// The one order of texts in the data layer: Czech rules ("ch" after "h", "č"
// after "c") whatever the machine's locale. Locating compares with it, and so
// must every sort that a locate is expected to agree with.

#include <QStringView>
#include <Qt>

namespace plat
{

// Negative, zero or positive as a sorts before, with or after b.
int compareText(QStringView a, QStringView b, Qt::CaseSensitivity sensitivity);

} // namespace plat

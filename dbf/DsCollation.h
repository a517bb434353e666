#pragma once
// The one text order of the DBF engine: Czech rules ("ch" after "h", "č"
// after "c"), whatever the machine's locale. Filters compare strings with it,
// and the memory table sorts and locates with it, so all three agree.

#include <QStringView>
#include <Qt>

// Negative, zero or positive as a sorts before, with or after b.
int DsCompareText(QStringView a, QStringView b, Qt::CaseSensitivity sensitivity);

#pragma once
// The one text order of the DBF engine: Czech rules ("ch" after "h", "č"
// after "c"), whatever the machine's locale. Filters compare strings with it,
// and the table handle and the memory table locate with it. It is the data
// layer's order, so the engine's data sets agree with every other data set.

#include <QStringView>
#include <Qt>

// Negative, zero or positive as a sorts before, with or after b.
int DsCompareText(QStringView a, QStringView b, Qt::CaseSensitivity sensitivity);

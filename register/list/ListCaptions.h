#pragma once
// The captions over the list: the control panel's count and total area, and the
// list panel's filter.

#include "register/list/VexFiltr.h"

#include <QString>

namespace dunra
{

// "Ovládání programu     Počet: 12     Výměra: 1 234,50"
QString controlPanelCaption(qint64 count, double totalArea);

// "Seznam přihlášek", with " - filtr: " and the filter's caption while a filter is set.
QString listPanelCaption(const FilterState &filter);

} // namespace dunra

/*
 * Builds the two captions from values passed in, with no state of its own.
 */
#include "register/list/ListCaptions.h"

#include "platform/text/FloatFormat.h"

namespace dunra
{

QString controlPanelCaption(qint64 count, double totalArea)
{
    return QStringLiteral("Ovládání programu     Počet: ") + QString::number(count) +
           QStringLiteral("     Výměra: ") + plat::floatToText(totalArea, plat::FloatStyle::Number, 12, 2);
}

QString listPanelCaption(const FilterState &filter)
{
    // The clause decides whether a filter is set; the caption is only shown.
    if (filter.clause.isEmpty())
        return QStringLiteral("Seznam přihlášek");
    return QStringLiteral("Seznam přihlášek - filtr: ") + filter.caption;
}

} // namespace dunra

/*
 * Passes both strings and the case rule unchanged to plat::compareText.
 */
#include "dbf/file/DsCollation.h"

#include "platform/data/TextCollation.h"

int DsCompareText(QStringView a, QStringView b, Qt::CaseSensitivity sensitivity)
{
    return plat::compareText(a, b, sensitivity);
}

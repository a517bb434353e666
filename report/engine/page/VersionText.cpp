/*
 * Fills the numbered placeholders in order; the last call supplies both %5 and %6.
 */
#include "report/engine/page/VersionText.h"

QString GetVersionText()
{
    return QStringLiteral("%1 %2.%3.%4 %5 %6")
        .arg(QStringLiteral("Verze"))
        .arg(6)
        .arg(40)
        .arg(1)
        .arg(QStringLiteral("ze dne"), QStringLiteral("04.02.2002"));
}

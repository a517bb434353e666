#include "platform/data/TextCollation.h"

#include <QCollator>
#include <QLocale>

namespace plat
{
namespace
{

QCollator makeCzechCollator(Qt::CaseSensitivity sensitivity)
{
    QCollator collator(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    collator.setCaseSensitivity(sensitivity);
    return collator;
}

} // namespace

int compareText(QStringView a, QStringView b, Qt::CaseSensitivity sensitivity)
{
    // Built once; comparing does not change them.
    static const QCollator caseSensitive = makeCzechCollator(Qt::CaseSensitive);
    static const QCollator caseInsensitive = makeCzechCollator(Qt::CaseInsensitive);
    return (sensitivity == Qt::CaseSensitive ? caseSensitive : caseInsensitive).compare(a, b);
}

} // namespace plat

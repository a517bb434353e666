/*
 * Appends groups that the list then owns, and captions index 0 as "Skupina 1".
 */
#include "report/engine/template/TPolSkup.h"

QString TListSkupin::ItemText(int index) const
{
    return QStringLiteral("Skupina ") + QString::number(index + 1);
}

TPolSkup *TListSkupin::Add(std::unique_ptr<TPolSkup> group)
{
    m_groups.push_back(std::move(group));
    return m_groups.back().get();
}

/*
 * Holds the groups in an owning vector that Add extends at the end and TakeLast shortens there.
 */
#include "report/designer/TPolSkupE.h"

TPolSkupE *TListSkupinE::GetGroup(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_groups[size_t(index)].get();
}

QString TListSkupinE::ItemText(int index) const
{
    return QStringLiteral("Skupina %1").arg(index + 1);
}

TPolSkupE *TListSkupinE::Add(std::unique_ptr<TPolSkupE> group)
{
    // The returned pointer survives later growth of the vector, since only the owning pointers
    // move.
    m_groups.push_back(std::move(group));
    return m_groups.back().get();
}

std::unique_ptr<TPolSkupE> TListSkupinE::TakeLast()
{
    if (m_groups.empty())
        return nullptr;
    std::unique_ptr<TPolSkupE> last = std::move(m_groups.back());
    m_groups.pop_back();
    return last;
}

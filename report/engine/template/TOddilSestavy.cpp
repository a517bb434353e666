/*
 * Builds the section list so that a fixed section's code is also its index, and returns raw
 * pointers that stay valid while the vector grows.
 */
#include "report/engine/template/TOddilSestavy.h"

#include <algorithm>

TListOddilu::TListOddilu()
{
    for (int code = TOddilSestavy::kReportHead; code <= TOddilSestavy::kPageFoot; ++code)
        Add(std::make_unique<TOddilSestavy>())->Code = code;
}

TOddilSestavy *TListOddilu::Add(std::unique_ptr<TOddilSestavy> section)
{
    m_sections.push_back(std::move(section));
    return m_sections.back().get();
}

void TListOddilu::Remove(const TOddilSestavy *section)
{
    std::erase_if(m_sections, [section](const auto &item) { return item.get() == section; });
}

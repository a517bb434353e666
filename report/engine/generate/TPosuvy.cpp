/*
 * Groups growing members into bands kept in order from top to bottom, and derives from them the
 * slices in which a section prints. Slice i runs from the bottom of band i - 1 to the bottom of
 * band i, and one more slice after the last band takes the rest of the section.
 */
#include "report/engine/generate/TPosuvy.h"

#include "report/engine/template/TSiReportElement.h"

#include <algorithm>

bool TPosuvy::Add(const TSiReportElement *element, int top, int bottom)
{
    // Ranges are half open: after a band 10-30, a member starting at 30 opens a new band.
    if (m_bands.empty() || top >= m_bands.back().Bottom) {
        m_bands.push_back(TPosuv{top, bottom, {element}});
        return true;
    }
    if (m_bands.front().Top >= bottom) {
        m_bands.insert(m_bands.begin(), TPosuv{top, bottom, {element}});
        return true;
    }
    // With a band 10-30, a member 20-40 joins and the bottom stays 30; a member 5-40 has neither
    // edge inside and is refused.
    for (auto band = m_bands.begin(); band != m_bands.end(); ++band) {
        const bool topInside = band->Top <= top && top < band->Bottom;
        const bool bottomInside = band->Top < bottom && bottom <= band->Bottom;
        if (topInside || bottomInside) {
            band->Elements.push_back(element);
            return true;
        }
        if (band->Top >= bottom) {
            m_bands.insert(band, TPosuv{top, bottom, {element}});
            return true;
        }
    }
    return false;
}

bool TPosuvy::isMember(const TSiReportElement &element, int band) const
{
    if (band >= Count())
        return false;
    const auto &members = m_bands[std::size_t(band)].Elements;
    return std::find(members.begin(), members.end(), &element) != members.end();
}

bool TPosuvy::BelongsTo(const TSiReportElement &element, int slice) const
{
    // With bands 10-30 and 50-70, an element at 30 belongs to slice 1, one at 70 to the rest,
    // slice 2.
    int own = Count();
    for (int i = 0; i < Count(); ++i)
        if (m_bands[std::size_t(i)].Bottom > element.Y) {
            own = i;
            break;
        }
    return own == slice && !isMember(element, slice);
}

int TPosuvy::SliceStart(int slice) const
{
    return slice == 0 ? 0 : m_bands[std::size_t(slice - 1)].Bottom;
}

int TPosuvy::SliceHeight(int slice) const
{
    if (slice >= Count())
        return SectionHeight - (Count() > 0 ? m_bands.back().Bottom : 0);
    return m_bands[std::size_t(slice)].Bottom - SliceStart(slice);
}

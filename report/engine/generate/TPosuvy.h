#pragma once
// The bands of one section print: horizontal ranges of the section (its own
// coordinates) that hold growing members, growing texts and detail reports, whose
// growth pushes down what lies below the band. The bands cut the section into
// slices printed one after another; the band list also remembers which pages,
// opened by members while the section printed, were already closed.

#include <set>
#include <vector>

class TSiReportElement;

struct TPosuv {
    int Top = 0;
    int Bottom = 0;
    std::vector<const TSiReportElement *> Elements; // its members, in the order they joined
};

class TPosuvy
{
public:
    explicit TPosuvy(int sectionHeight) : SectionHeight(sectionHeight) {}

    // Enters a growing member with its range; a band never widens. False when the
    // member joins no band and starts none (it then prints as a plain element).
    bool Add(const TSiReportElement *element, int top, int bottom);
    int Count() const { return int(m_bands.size()); }
    const TPosuv &Band(int index) const { return m_bands[std::size_t(index)]; }

    // A plain element of slice `slice`: its slice is the first band whose bottom
    // lies below its top (the last slice when none), and it is no member of that band.
    bool BelongsTo(const TSiReportElement &element, int slice) const;
    int SliceStart(int slice) const;
    int SliceHeight(int slice) const;

    // Pages by their offset from the page the section started on.
    void MarkPageDone(int offset) { m_donePages.insert(offset); }
    bool IsPageDone(int offset) const { return m_donePages.count(offset) != 0; }

    const int SectionHeight;

private:
    bool isMember(const TSiReportElement &element, int band) const;

    std::vector<TPosuv> m_bands; // top to bottom
    std::set<int> m_donePages;
};

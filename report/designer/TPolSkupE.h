#pragma once
// One report group as the designer edits it: the engine's group record with the
// visibility and height of its head and end sections and the two bands that show
// them on the sheet; and the design's list of groups in number order.

#include "report/engine/template/TPolSkup.h"

#include <QString>
#include <memory>
#include <vector>

class TOddil;

struct TPolSkupE : TPolSkup {
    // GroupNo is the group's number from 0, GroupNewPage its new-page flag.
    bool HeaderVisible = false;
    int HeaderHeight = 24;
    bool FooterVisible = false;
    int FooterHeight = 24;
    TOddil *HeaderBand = nullptr; // created by TPapir::AddGroupBands, owned by the sheet
    TOddil *FooterBand = nullptr;
    // The group field's display text in the sample record.
    QString AktualniHodnota;
};

class TListSkupinE
{
public:
    int Count() const { return int(m_groups.size()); }
    // Null outside 0 .. Count() - 1.
    TPolSkupE *GetGroup(int index) const;
    // "Skupina" and the group's number counting from 1.
    QString ItemText(int index) const;
    TPolSkupE *Add(std::unique_ptr<TPolSkupE> group);
    std::unique_ptr<TPolSkupE> TakeLast();
    void Clear() { m_groups.clear(); }

private:
    std::vector<std::unique_ptr<TPolSkupE>> m_groups;
};

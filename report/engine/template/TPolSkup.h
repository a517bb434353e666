#pragma once
// A group of the report: records whose field shows the same text, with a head
// section before and an end section after them. The report's list of groups names
// each "Skupina" and its number counting from 1.

#include <QString>
#include <memory>
#include <vector>

class TOddilSestavy;

struct TPolSkup {
    int GroupNo = 0;
    int FieldIndex = 0;
    QString FieldName; // empty when the template gives the field by number
    bool GroupNewPage = false;
    TOddilSestavy *HeadSection = nullptr; // owned by the report's section list
    TOddilSestavy *EndSection = nullptr;
    // Generation state.
    QString LastValue;
    bool Changed = false;
};

class TListSkupin
{
public:
    int Count() const { return int(m_groups.size()); }
    TPolSkup *GetGroup(int index) const { return m_groups.at(size_t(index)).get(); }
    QString ItemText(int index) const;
    TPolSkup *Add(std::unique_ptr<TPolSkup> group);
    void DeleteLast() { m_groups.pop_back(); }

private:
    std::vector<std::unique_ptr<TPolSkup>> m_groups;
};

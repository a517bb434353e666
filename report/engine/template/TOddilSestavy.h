#pragma once
// A report section and the report's list of them: the five fixed sections first,
// then the head and end section of every group.

#include "report/engine/template/TSiReportElement.h"

#include <memory>
#include <vector>

class TOddilSestavy
{
public:
    enum Codes : int {
        kReportHead = 0,
        kPageHead = 1,
        kBody = 2,
        kReportEnd = 3,
        kPageFoot = 4,
        kFirstGroup = 5
    };

    int Code = 0;
    int Height = 0;
    bool Visible = false;
    std::vector<std::unique_ptr<TSiReportElement>> Elements; // template order

    int VisibleHeight() const { return Visible ? Height : 0; }
    void Clear() { Elements.clear(); }
};

class TListOddilu
{
public:
    // The five fixed sections, codes 0-4.
    TListOddilu();

    int Count() const { return int(m_sections.size()); }
    TOddilSestavy *Get(int index) const { return m_sections.at(size_t(index)).get(); }
    TOddilSestavy *Add(std::unique_ptr<TOddilSestavy> section);
    // Frees the section.
    void Remove(const TOddilSestavy *section);

private:
    std::vector<std::unique_ptr<TOddilSestavy>> m_sections;
};

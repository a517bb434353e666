#pragma once
// One page of the page store: its output elements in drawing order. Paint boxes
// come first, then lines, shapes, pictures and barcodes, then the text kinds by
// their text flags, so that text is drawn over graphics.

#include "report/engine/store/TVystPrvek.h"

#include <memory>
#include <vector>

class TStranaPrvku
{
public:
    TVystPrvek *GetElement(int index) const { return m_elements[std::size_t(index)].get(); }
    int Count() const { return int(m_elements.size()); }
    void Clear() { m_elements.clear(); }
    // Before the first element that draws with or after it; within a class the
    // latest added comes first.
    void Insert(std::unique_ptr<TVystPrvek> element);

private:
    std::vector<std::unique_ptr<TVystPrvek>> m_elements;
};

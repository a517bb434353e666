/*
 * Keeps one page's elements in drawing order as they arrive, by walking to the first element the
 * new one must precede and inserting there.
 */
#include "report/engine/store/TStranaPrvku.h"

#include "report/engine/page/Arithmetic.h"

namespace
{

bool isTextKind(int kind)
{
    return kind >= 1 && kind <= 6;
}

bool isGraphicKind(int kind)
{
    return kind >= 7 && kind <= 12;
}

// Whether `added` goes before `existing`.
bool drawsBefore(const TVystPrvek &existing, const TVystPrvek &added)
{
    const int e = existing.Kind();
    const int n = added.Kind();
    if (isTextKind(e) && isTextKind(n))
        return CompareInt(existing.TextFlags(), added.TextFlags()) >= 0;
    // Two graphics are not compared by kind: a kind 12 added to a page that starts with a kind 7
    // goes to the front.
    if (isGraphicKind(e) && isGraphicKind(n))
        return true;
    return CompareInt(n, e) >= 0;
}

} // namespace

void TStranaPrvku::Insert(std::unique_ptr<TVystPrvek> element)
{
    auto at = m_elements.begin();
    while (at != m_elements.end() && !drawsBefore(**at, *element))
        ++at;
    m_elements.insert(at, std::move(element));
}

#include "dbf/DsFilterEvalMask.h"

namespace dsfilter
{
namespace
{

constexpr QChar kAnyChar = u'?';
constexpr QChar kAnyText = u'*';

bool sameChar(QChar a, QChar b, bool caseInsensitive)
{
    return a == b || (caseInsensitive && a.toUpper() == b.toUpper());
}

// Mask characters against text characters at the same places; '?' matches any.
bool matchesAt(QStringView text, QStringView mask, bool caseInsensitive)
{
    for (qsizetype i = 0; i < mask.size(); ++i)
        if (mask[i] != kAnyChar && !sameChar(mask[i], text[i], caseInsensitive))
            return false;
    return true;
}

} // namespace

bool matchMask(QStringView text, QStringView mask, bool caseInsensitive)
{
    qsizetype star = mask.indexOf(kAnyText);
    if (star < 0)
        return !mask.isEmpty() && text.size() == mask.size() && matchesAt(text, mask, caseInsensitive);

    // The part before the first '*' anchors at the start.
    if (text.size() < star || !matchesAt(text, mask.first(star), caseInsensitive))
        return false;
    qsizetype textPos = star;
    qsizetype maskPos = star;
    for (;;) {
        while (maskPos < mask.size() && mask[maskPos] == kAnyText)
            ++maskPos;
        const qsizetype nextStar = mask.indexOf(kAnyText, maskPos);
        if (nextStar < 0)
            break;
        // A segment between two runs of '*' floats: its first occurrence wins.
        const QStringView segment = mask.mid(maskPos, nextStar - maskPos);
        bool found = false;
        for (; textPos + segment.size() <= text.size(); ++textPos) {
            if (matchesAt(text.mid(textPos), segment, caseInsensitive)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
        textPos += segment.size();
        maskPos = nextStar;
    }
    // The part after the last '*' anchors at the end, past what is taken.
    const QStringView tail = mask.mid(maskPos);
    if (text.size() - textPos < tail.size())
        return false;
    return matchesAt(text.last(tail.size()), tail, caseInsensitive);
}

bool sameText(QStringView a, QStringView b, bool caseInsensitive)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameChar(a[i], b[i], caseInsensitive))
            return false;
    return true;
}

} // namespace dsfilter

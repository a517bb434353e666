#pragma once
// The pattern match of the string '=': '?' stands for one character, '*' for
// any run of characters. A mask without '*' matches only a text of its own
// length, and an empty mask matches nothing, not even an empty text.

#include <QStringView>

namespace dsfilter
{

// Case-insensitive: two characters match when they are equal or their upper
// cases are.
bool matchMask(QStringView text, QStringView mask, bool caseInsensitive);

// Equal length and every character equal (ignoring case when asked).
bool sameText(QStringView a, QStringView b, bool caseInsensitive);

} // namespace dsfilter

// Pattern matching of the string '=' on text: '?' one character, '*' any run;
// ignoring case through the engine's upper-case table.

#include "dbf/file/DsDbUtils.h"

#include <QString>
#include <gtest/gtest.h>

namespace
{

// Holds plain pointers to string literals, which live as long as the program, so the cases can be
// copied freely.
struct MaskCase {
    const char16_t *text;
    const char16_t *mask;
    bool caseInsensitive;
    bool matches;
};

class FilterMask : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(FilterMask, Matches)
{
    const MaskCase &c = GetParam();
    // The view finds its length from the terminating zero, so u"" becomes a view of length 0.
    const QStringView text(c.text);
    const QStringView mask(c.mask);
    // The two functions share their arguments and differ in case handling alone. The wildcards are
    // passed in rather than fixed, so each call names them.
    EXPECT_EQ(c.caseInsensitive ? MatchMaskText(text, mask, u'?', u'*') : MatchMask(text, mask, u'?', u'*'),
              c.matches)
        << QString::fromUtf16(c.text).toStdString() << " against "
        << QString::fromUtf16(c.mask).toStdString();
}

// An empty mask matches nothing, while "*" matches even an empty text. In "abab" against "*ab" the
// first "ab" is not at the end, so the search must settle on the last one. '?' always uses up a
// character, which is why "*?*" needs at least one. If a character outside the code page were
// turned into '?', the mask "aЖc" would match "abc"; the rows near the end rule that out, and also
// show that such characters do not fold case.
INSTANTIATE_TEST_SUITE_P(
    Masks, FilterMask,
    ::testing::Values(MaskCase{u"", u"*", false, true}, MaskCase{u"", u"", false, false},
                      MaskCase{u"abc", u"", false, false}, MaskCase{u"abc", u"abc", false, true},
                      MaskCase{u"abcd", u"abc", false, false}, MaskCase{u"abc", u"a?c", false, true},
                      MaskCase{u"ac", u"a?c", false, false}, MaskCase{u"Praha", u"P*", false, true},
                      MaskCase{u"P", u"P*", false, true}, MaskCase{u"praha", u"P*", false, false},
                      MaskCase{u"praha", u"P*", true, true}, MaskCase{u"xAB", u"*AB", false, true},
                      MaskCase{u"ABx", u"*AB", false, false}, MaskCase{u"abab", u"*ab", false, true},
                      MaskCase{u"abcXdefYghi", u"a*X*Y*i", false, true},
                      MaskCase{u"abcXdef", u"a*Y*f", false, false},
                      // the end part cannot reuse characters the start took
                      MaskCase{u"A", u"A*A", false, false}, MaskCase{u"AA", u"A*A", false, true},
                      MaskCase{u"aXbXc", u"*X*c", false, true}, MaskCase{u"abc", u"**", false, true},
                      MaskCase{u"abc", u"a**c", false, true}, MaskCase{u"abc", u"*?*", false, true},
                      MaskCase{u"", u"*?*", false, false}, MaskCase{u"čep", u"Č*", true, true},
                      MaskCase{u"čep", u"Č*", false, false}, MaskCase{u"ŽLUŤ", u"žl?ť", true, true},
                      // a character outside Windows-1250 is no wildcard and matches only itself
                      MaskCase{u"aЖc", u"a?c", false, true}, MaskCase{u"abc", u"aЖc", true, false},
                      MaskCase{u"aжc", u"aЖc", true, false}, MaskCase{u"aЖc", u"aЖ*", true, true}));

} // namespace

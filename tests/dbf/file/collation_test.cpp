// The engine's one text order follows Czech rules whatever the machine's locale.

#include "dbf/file/DsCollation.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{

TEST(Collation, CzechOrder)
{
    QStringList words{u"ir"_qs,   u"chata"_qs, u"hrad"_qs, u"dub"_qs,   u"čap"_qs, u"cuk"_qs, u"cop"_qs,
                      u"řeka"_qs, u"rak"_qs,   u"sova"_qs, u"šašek"_qs, u"zub"_qs, u"žába"_qs};
    // The comparison returns a signed order, and std::sort needs a strict one, so equal texts must
    // yield false.
    std::sort(words.begin(), words.end(),
              [](const QString &a, const QString &b) { return DsCompareText(a, b, Qt::CaseSensitive) < 0; });
    // Czech puts "ch" after "h", hence hrad before chata, and treats č, ř, š and ž as letters of
    // their own: cuk comes before čap although 'u' follows 'a'.
    EXPECT_EQ(words,
              (QStringList{u"cop"_qs, u"cuk"_qs, u"čap"_qs, u"dub"_qs, u"hrad"_qs, u"chata"_qs, u"ir"_qs,
                           u"rak"_qs, u"řeka"_qs, u"sova"_qs, u"šašek"_qs, u"zub"_qs, u"žába"_qs}));
}

TEST(Collation, CaseSensitivity)
{
    EXPECT_EQ(DsCompareText(u"Čáp", u"čáp", Qt::CaseInsensitive), 0);
    EXPECT_NE(DsCompareText(u"Čáp", u"čáp", Qt::CaseSensitive), 0);
    // accents still count when case does not
    EXPECT_LT(DsCompareText(u"cap", u"čap", Qt::CaseInsensitive), 0);
    // Plain character codes would put 'B' (0x42) before 'a' (0x61) and reverse this pair.
    EXPECT_LT(DsCompareText(u"alfa", u"Beta", Qt::CaseInsensitive), 0);
    EXPECT_LT(DsCompareText(u"Beta", u"gama", Qt::CaseSensitive), 0);
}

} // namespace

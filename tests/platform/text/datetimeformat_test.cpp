#include "platform/text/DateTimeFormat.h"

#include <gtest/gtest.h>

namespace
{

TEST(DateTimeFormat, LettersNamesAndQuotedText)
{
    // A Tuesday afternoon: 2005-03-08 14:05:09.042.
    const QDateTime when(QDate(2005, 3, 8), QTime(14, 5, 9, 42));
    const struct {
        const char *picture, *text;
    } cases[] = {
        {"d.m.yyyy", "8.3.2005"},
        {"dd.mm.yy", "08.03.05"},
        {"ddd dddd", "út úterý"},
        {"mmm mmmm", "bře březen"},
        {"D. MMMM YYYY", "8. březen 2005"},
        {"h:mm:ss", "14:05:09"}, // minutes after an hour
        {"hh:nn:ss.zzz z", "14:05:09.042 42"},
        {"h 'hodin' mm", "14 hodin 05"}, // text between keeps the hour before
        {"mm/yyyy", "03.2005"},
        {"h:nn am/pm", "2:05 pm"},
        {"hh:nn A/P", "02:05 P"},
        {"h:nn ampm", "2:05 odp."},
        {"ddddd", "8.3.2005"},
        {"dddddd", "8. březen 2005"},
        {"c", "8.3.2005 14:05:09"},
        {"t|tt", "14:05|14:05:09"},
        {"\"d\" = d", "d = 8"},
        {"'neukončený", "neukončený"},
        {"x, q", "x, q"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(plat::formatDateTime(QString::fromUtf8(c.picture), when).toStdString(), c.text)
            << c.picture;
}

TEST(DateTimeFormat, MidnightMorningAndMonthsAndDaysAtTheirEnds)
{
    const QDateTime sunday(QDate(2006, 12, 31), QTime(0, 7));
    EXPECT_EQ(plat::formatDateTime(u"dddd d. mmmm, h:nn am/pm", sunday),
              QStringLiteral("neděle 31. prosinec, 12:07 am"));
    EXPECT_EQ(plat::formatDateTime(u"c", sunday.addSecs(-7 * 60)), QStringLiteral("31.12.2006"));
    const QDateTime monday(QDate(2007, 1, 1), QTime(11, 0));
    EXPECT_EQ(plat::formatDateTime(u"ddd dddd mmm mmmm ampm", monday),
              QStringLiteral("po pondělí led leden dop."));
    EXPECT_EQ(plat::formatDateTime(u"d.m.yyyy", QDateTime()), QStringLiteral("30.12.1899"));
}

} // namespace

#include "platform/text/LocalFormat.h"
#include "platform/text/LocalText.h"

#include <gtest/gtest.h>
#include <optional>

using namespace plat;

namespace
{

const QDate kToday(2025, 6, 15);

struct DateCase {
    const char16_t *text;
    std::optional<QDate> date;
};

} // namespace

TEST(LocalText, WritesDatesAndTimesInTheLocalFormat)
{
    EXPECT_EQ(dateToText(QDate(2005, 3, 4)), "4.3.2005");
    EXPECT_EQ(dateToText(QDate(1899, 12, 30)), "30.12.1899");
    EXPECT_EQ(timeToText(QTime(7, 5, 9)), "7:05:09");
    EXPECT_EQ(dateTimeToText(QDateTime(QDate(2005, 3, 4), QTime(17, 0, 1))), "4.3.2005 17:00:01");
    EXPECT_EQ(dateTimeToText(QDateTime(QDate(2005, 3, 4), QTime(0, 0))), "4.3.2005");
    EXPECT_EQ(dateToText(QDate()), "");
}

TEST(LocalText, ReadsShortDatesLeniently)
{
    const DateCase cases[] = {
        {u"24.3.2005", QDate(2005, 3, 24)},
        {u"24.03.2005", QDate(2005, 3, 24)},
        {u" 24 . 3 . 2005 ", QDate(2005, 3, 24)},
        {u"24.3.2005.", QDate(2005, 3, 24)},
        {u"24.3.", QDate(2025, 3, 24)}, // two numbers: this year
        {u"24.3", QDate(2025, 3, 24)},
        {u"1.1.05", QDate(2005, 1, 1)},
        {u"1.1.75", QDate(1975, 1, 1)}, // the window starts 50 years back
        {u"1.1.74", QDate(2074, 1, 1)},
        {u"1.1.0005", QDate(5, 1, 1)}, // four digits are taken as they are
        {u"29.2.2024", QDate(2024, 2, 29)},
        {u"29.2.2025", std::nullopt},
        {u"32.1.2005", std::nullopt},
        {u"1.13.2005", std::nullopt},
        {u"1.1.0000", std::nullopt},
        {u"1.1.20051", std::nullopt},
        {u"24/3/2005", std::nullopt},
        {u"24.3.2005 x", std::nullopt},
        {u"24", std::nullopt},
        {u"", std::nullopt},
    };
    for (const DateCase &c : cases)
        EXPECT_EQ(textToDate(c.text, kToday), c.date) << QString::fromUtf16(c.text).toStdString();
}

TEST(LocalText, ReadsDatesInTheOrderOfTheCurrentShortFormat)
{
    LocalFormat format;
    format.shortDateFormat = QStringLiteral("yyyy-MM-dd");
    ScopedLocalFormat scoped(format);
    EXPECT_EQ(textToDate(u"2005-3-24", kToday), QDate(2005, 3, 24));
    EXPECT_EQ(textToDate(u"3-24", kToday), QDate(2025, 3, 24));
    EXPECT_EQ(dateToText(QDate(2005, 3, 4)), "2005-03-04");
}

TEST(LocalText, ReadsTimesAndDateTimes)
{
    EXPECT_EQ(textToTime(u"7:05"), QTime(7, 5));
    EXPECT_EQ(textToTime(u" 7 : 05 : 09 "), QTime(7, 5, 9));
    EXPECT_EQ(textToTime(u"7:05:09,25"), QTime(7, 5, 9, 250));
    EXPECT_FALSE(textToTime(u"24:00").has_value());
    EXPECT_FALSE(textToTime(u"7").has_value());

    EXPECT_EQ(textToDateTime(u"4.3.2005 17:00:01", kToday), QDateTime(QDate(2005, 3, 4), QTime(17, 0, 1)));
    EXPECT_EQ(textToDateTime(u"4.3.2005", kToday), QDateTime(QDate(2005, 3, 4), QTime(0, 0)));
    EXPECT_EQ(textToDateTime(u"17:30", kToday), QDateTime(QDate(1899, 12, 30), QTime(17, 30)));
    EXPECT_FALSE(textToDateTime(u"4.3.2005 17", kToday).has_value());
    EXPECT_FALSE(textToDateTime(u"nic", kToday).has_value());

    const QDateTime stamp(QDate(2024, 11, 2), QTime(8, 9, 10));
    EXPECT_EQ(textToDateTime(dateTimeToText(stamp), kToday), stamp);
}

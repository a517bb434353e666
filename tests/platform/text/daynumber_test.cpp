#include "platform/text/DayNumber.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace plat;

namespace
{

struct DayCase {
    double dayNumber;
    QDate date;
    QTime time;
};

const DayCase kKnownDays[] = {
    {0.0, {1899, 12, 30}, {0, 0}},
    {2.0, {1900, 1, 1}, {0, 0}},
    {36526.0, {2000, 1, 1}, {0, 0}},
    {38435.75, {2005, 3, 24}, {18, 0}},
    {0.5, {1899, 12, 30}, {12, 0}},
    {-1.25, {1899, 12, 29}, {6, 0}}, // before day 0 the fraction still counts from midnight
    {-36522.0, {1800, 1, 1}, {0, 0}},
    {-693593.0, {1, 1, 1}, {0, 0}},
    {2958465.0, {9999, 12, 31}, {0, 0}},
};

} // namespace

TEST(DayNumber, ZeroDateIsDayZero)
{
    EXPECT_EQ(zeroDate(), QDate(1899, 12, 30));
    EXPECT_EQ(zeroDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(toDayNumber(zeroDateTime()), 0.0);
}

TEST(DayNumber, KnownDatesAndTimesBothWays)
{
    for (const DayCase &c : kKnownDays) {
        SCOPED_TRACE(c.dayNumber);
        EXPECT_DOUBLE_EQ(toDayNumber(c.date, c.time), c.dayNumber);
        EXPECT_EQ(dateOfDayNumber(c.dayNumber), c.date);
        EXPECT_EQ(timeOfDayNumber(c.dayNumber), c.time);
        EXPECT_EQ(dateTimeOfDayNumber(c.dayNumber), QDateTime(c.date, c.time));
    }
    EXPECT_EQ(toDayNumber(QDate(2005, 3, 24)), 38435.0);
}

TEST(DayNumber, TimesRoundToTheMillisecondAndCarryIntoTheNextDay)
{
    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 59, 999));
    EXPECT_EQ(dateTimeOfDayNumber(toDayNumber(stamp)), stamp);

    const double justBeforeMidnight = toDayNumber(QDate(2024, 2, 29)) + 1.0 - 1e-10;
    EXPECT_EQ(dateTimeOfDayNumber(justBeforeMidnight), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
}

TEST(DayNumber, NumbersOutsideTheCalendarGiveInvalidValues)
{
    const double refused[] = {-693594.0, 2958466.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (const double dayNumber : refused) {
        SCOPED_TRACE(dayNumber);
        EXPECT_FALSE(dateOfDayNumber(dayNumber).isValid());
        EXPECT_FALSE(timeOfDayNumber(dayNumber).isValid());
        EXPECT_FALSE(dateTimeOfDayNumber(dayNumber).isValid());
    }
}

#include "platform/text/DayNumber.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace plat
{
namespace
{

constexpr std::int64_t kMsecsPerDay = 24 * 60 * 60 * 1000;

struct DayAndTime {
    std::int64_t day;
    int msecOfDay;
};

// Rounds the whole number to milliseconds first, so that 23:59:59.9996 becomes the
// next midnight instead of a time of 24:00:00.
std::optional<DayAndTime> split(double dayNumber)
{
    // The bound keeps the milliseconds well inside 64 bits; the day check below is the real one.
    if (!std::isfinite(dayNumber) || std::fabs(dayNumber) > 1e7)
        return std::nullopt;
    const std::int64_t msecs = std::llround(dayNumber * double(kMsecsPerDay));
    // Truncation toward zero: the fraction of a negative number is its time of day.
    const DayAndTime parts{msecs / kMsecsPerDay, int(std::llabs(msecs) % kMsecsPerDay)};
    if (parts.day < kFirstDay || parts.day > kLastDay)
        return std::nullopt;
    return parts;
}

} // namespace

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

QDateTime zeroDateTime()
{
    return QDateTime(zeroDate(), QTime(0, 0));
}

double toDayNumber(QDate date)
{
    return double(zeroDate().daysTo(date));
}

double toDayNumber(QDate date, QTime time)
{
    const double day = toDayNumber(date);
    const double fraction = time.isValid() ? double(time.msecsSinceStartOfDay()) / double(kMsecsPerDay) : 0.0;
    return day < 0 ? day - fraction : day + fraction;
}

double toDayNumber(const QDateTime &dateTime)
{
    return toDayNumber(dateTime.date(), dateTime.time());
}

QDate dateOfDayNumber(double dayNumber)
{
    const auto parts = split(dayNumber);
    return parts ? zeroDate().addDays(parts->day) : QDate();
}

QTime timeOfDayNumber(double dayNumber)
{
    const auto parts = split(dayNumber);
    return parts ? QTime::fromMSecsSinceStartOfDay(parts->msecOfDay) : QTime();
}

QDateTime dateTimeOfDayNumber(double dayNumber)
{
    const auto parts = split(dayNumber);
    if (!parts)
        return QDateTime();
    return QDateTime(zeroDate().addDays(parts->day), QTime::fromMSecsSinceStartOfDay(parts->msecOfDay));
}

} // namespace plat

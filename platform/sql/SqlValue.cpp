#include "platform/sql/SqlValue.h"

#include "platform/data/FieldValue.h"
#include "platform/text/cp1250.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <charconv>
#include <cmath>

namespace plat
{
namespace
{

template <typename Number> std::optional<Number> parseNumber(std::string_view text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// A number of exactly `digits` decimal digits; -1 for anything else.
int fixedDigits(std::string_view text, size_t digits)
{
    if (text.size() != digits)
        return -1;
    int number = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return -1;
        number = number * 10 + (ch - '0');
    }
    return number;
}

// "yyyy-MM-dd" as the server writes a date; invalid for anything else.
QDate parseDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return QDate();
    const int year = fixedDigits(text.substr(0, 4), 4);
    const int month = fixedDigits(text.substr(5, 2), 2);
    const int day = fixedDigits(text.substr(8, 2), 2);
    // Year 0 (the zero date 0000-00-00 among others) is no date.
    if (year <= 0 || !QDate::isValid(year, month, day))
        return QDate();
    return QDate(year, month, day);
}

// "HH:mm:ss" with an optional fraction of up to six digits; a time outside one
// day (TIME holds up to 838 hours, and negative ones) is invalid.
QTime parseTime(std::string_view text)
{
    const size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    if (whole.size() != 8 || whole[2] != ':' || whole[5] != ':')
        return QTime();
    const int hours = fixedDigits(whole.substr(0, 2), 2);
    const int minutes = fixedDigits(whole.substr(3, 2), 2);
    const int seconds = fixedDigits(whole.substr(6, 2), 2);
    int msec = 0;
    if (dot != std::string_view::npos) {
        const std::string_view fraction = text.substr(dot + 1);
        if (fraction.empty() || fraction.size() > 6 || fixedDigits(fraction, fraction.size()) < 0)
            return QTime();
        std::string digits(fraction.substr(0, 3));
        digits.resize(3, '0');
        msec = fixedDigits(digits, 3);
    }
    if (!QTime::isValid(hours, minutes, seconds, msec))
        return QTime();
    return QTime(hours, minutes, seconds, msec);
}

QVariant valueOrNull(bool valid, QVariant value)
{
    return valid ? value : QVariant();
}

QString numberText(auto number)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString quoted(const QString &text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString dateText(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Seconds always, milliseconds only when there are some.
QString timeText(QTime time)
{
    return time.toString(time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
}

} // namespace

QVariant sqlTextToValue(FieldType type, std::string_view text)
{
    switch (type) {
    case FieldType::Smallint:
    case FieldType::Integer: {
        const auto number = parseNumber<int>(text);
        return number ? QVariant(*number) : QVariant();
    }
    case FieldType::Largeint: {
        if (const auto number = parseNumber<qlonglong>(text))
            return *number;
        const auto large = parseNumber<qulonglong>(text);
        return large ? QVariant(*large) : QVariant();
    }
    case FieldType::Float: {
        const auto number = parseNumber<double>(text);
        return number ? QVariant(*number) : QVariant();
    }
    case FieldType::Date: {
        const QDate date = parseDate(text);
        return valueOrNull(date.isValid(), date);
    }
    case FieldType::DateTime: {
        const size_t blank = text.find(' ');
        if (blank == std::string_view::npos)
            return QVariant();
        const QDate date = parseDate(text.substr(0, blank));
        const QTime time = parseTime(text.substr(blank + 1));
        // Naive, as fields keep it: a local time would move wall-clock times
        // that fall into a daylight-saving gap.
        return valueOrNull(date.isValid() && time.isValid(), naiveDateTime(date, time));
    }
    case FieldType::Time: {
        const QTime time = parseTime(text);
        return valueOrNull(time.isValid(), time);
    }
    case FieldType::String:
    case FieldType::Memo:
        return fromCp1250(text);
    default:
        return QByteArray(text.data(), qsizetype(text.size()));
    }
}

std::optional<QString> plainSqlLiteral(const QVariant &value)
{
    if (isNullValue(value))
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return numberText(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return numberText(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        return numberText(number);
    }
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? quoted(dateText(date)) : QStringLiteral("NULL");
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        return time.isValid() ? quoted(timeText(time)) : QStringLiteral("NULL");
    }
    case QMetaType::QDateTime: {
        // The wall-clock date and time as the value holds them, whatever its time zone.
        const QDateTime dateTime = value.toDateTime();
        if (!dateTime.isValid())
            return QStringLiteral("NULL");
        return quoted(dateText(dateTime.date()) + QLatin1Char(' ') + timeText(dateTime.time()));
    }
    default:
        return std::nullopt;
    }
}

} // namespace plat

#include "platform/sql/SqlValue.h"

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

QString latin(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// "HH:mm:ss" with an optional fraction of up to six digits.
QTime parseTime(std::string_view text)
{
    const size_t dot = text.find('.');
    QTime time = QTime::fromString(latin(text.substr(0, dot)), QStringLiteral("HH:mm:ss"));
    if (time.isValid() && dot != std::string_view::npos) {
        std::string digits(text.substr(dot + 1, 3));
        digits.resize(3, '0');
        const auto msec = parseNumber<int>(digits);
        time = msec ? time.addMSecs(*msec) : QTime();
    }
    return time;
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
        const QDate date = QDate::fromString(latin(text), QStringLiteral("yyyy-MM-dd"));
        return valueOrNull(date.isValid(), date);
    }
    case FieldType::DateTime: {
        const size_t blank = text.find(' ');
        if (blank == std::string_view::npos)
            return QVariant();
        const QDate date = QDate::fromString(latin(text.substr(0, blank)), QStringLiteral("yyyy-MM-dd"));
        const QTime time = parseTime(text.substr(blank + 1));
        return valueOrNull(date.isValid() && time.isValid(), QDateTime(date, time));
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
    if (!value.isValid() || value.isNull())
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

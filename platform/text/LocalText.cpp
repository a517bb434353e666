#include "platform/text/LocalText.h"

#include "platform/text/DayNumber.h"
#include "platform/text/LocalFormat.h"

#include <QLocale>

namespace plat
{
namespace
{

// Years of two digits fall into the 100 years starting this many years ago.
constexpr int kTwoDigitYearWindow = 50;
// Longer digit runs are not a part of a date or a time.
constexpr int kMaxNumberDigits = 4;

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// The first character of a format that is not a letter.
QChar separatorOf(const QString &format, QChar fallback)
{
    for (const QChar ch : format) {
        if (!ch.isLetter())
            return ch;
    }
    return fallback;
}

DateOrder dateOrderOf(const QString &format)
{
    for (const QChar ch : format) {
        switch (ch.toLower().unicode()) {
        case u'd':
            return DateOrder::DayMonthYear;
        case u'm':
            return DateOrder::MonthDayYear;
        case u'y':
            return DateOrder::YearMonthDay;
        default:
            break;
        }
    }
    return DateOrder::DayMonthYear;
}

struct Number {
    int value;
    int digits;
};

// Reads the text left to right the way the user typed it; every step skips blanks first.
class Scanner
{
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    std::optional<Number> number()
    {
        skipBlanks();
        Number n{0, 0};
        while (m_pos < m_text.size() && m_text[m_pos] >= u'0' && m_text[m_pos] <= u'9') {
            if (++n.digits > kMaxNumberDigits)
                return std::nullopt;
            n.value = n.value * 10 + (m_text[m_pos].unicode() - u'0');
            ++m_pos;
        }
        if (n.digits == 0)
            return std::nullopt;
        return n;
    }

    bool character(QChar expected)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == expected) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool atEnd()
    {
        skipBlanks();
        return m_pos >= m_text.size();
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos] == u' ')
            ++m_pos;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

int expandTwoDigitYear(int year, QDate today)
{
    const int centuryBase = today.year() - kTwoDigitYearWindow;
    year += centuryBase / 100 * 100;
    if (year < centuryBase)
        year += 100;
    return year;
}

std::optional<QDate> scanDate(Scanner &in, QDate today)
{
    const LocalFormat &format = LocalFormat::current();
    const QChar separator = separatorOf(format.shortDateFormat, u'.');
    const DateOrder order = dateOrderOf(format.shortDateFormat);

    const auto first = in.number();
    if (!first || !in.character(separator))
        return std::nullopt;
    const auto second = in.number();
    if (!second)
        return std::nullopt;

    int year = today.year();
    // Two numbers are day and month, in the order the format names them.
    const bool dayFirst = order == DateOrder::DayMonthYear;
    int month = dayFirst ? second->value : first->value;
    int day = dayFirst ? first->value : second->value;
    if (in.character(separator) && !in.atEnd()) {
        const auto third = in.number();
        if (!third)
            return std::nullopt;
        Number yearNumber = *third;
        if (order == DateOrder::YearMonthDay) {
            yearNumber = *first;
            month = second->value;
            day = third->value;
        }
        year = yearNumber.digits <= 2 ? expandTwoDigitYear(yearNumber.value, today) : yearNumber.value;
        in.character(separator);
    }
    if (year < 1 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

std::optional<QTime> scanTime(Scanner &in)
{
    const LocalFormat &format = LocalFormat::current();
    const QChar separator = separatorOf(format.longTimeFormat, u':');

    const auto hours = in.number();
    if (!hours || !in.character(separator))
        return std::nullopt;
    const auto minutes = in.number();
    if (!minutes)
        return std::nullopt;
    int seconds = 0;
    int msecs = 0;
    if (in.character(separator)) {
        const auto s = in.number();
        if (!s)
            return std::nullopt;
        seconds = s->value;
        if (in.character(format.decimalSeparator)) {
            const auto fraction = in.number();
            if (!fraction || fraction->digits > 3)
                return std::nullopt;
            msecs = fraction->value * (fraction->digits == 1 ? 100 : fraction->digits == 2 ? 10 : 1);
        }
    }
    if (!QTime::isValid(hours->value, minutes->value, seconds, msecs))
        return std::nullopt;
    return QTime(hours->value, minutes->value, seconds, msecs);
}

} // namespace

QString dateToText(QDate date)
{
    if (!date.isValid())
        return QString();
    return QLocale::c().toString(date, LocalFormat::current().shortDateFormat);
}

QString timeToText(QTime time)
{
    if (!time.isValid())
        return QString();
    return QLocale::c().toString(time, LocalFormat::current().longTimeFormat);
}

QString dateTimeToText(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QString date = dateToText(dateTime.date());
    if (dateTime.time() == QTime(0, 0))
        return date;
    return date + u' ' + timeToText(dateTime.time());
}

std::optional<QDate> textToDate(QStringView text, QDate today)
{
    Scanner in(text);
    const auto date = scanDate(in, today);
    if (!date || !in.atEnd())
        return std::nullopt;
    return date;
}

std::optional<QTime> textToTime(QStringView text)
{
    Scanner in(text);
    const auto time = scanTime(in);
    if (!time || !in.atEnd())
        return std::nullopt;
    return time;
}

std::optional<QDateTime> textToDateTime(QStringView text, QDate today)
{
    Scanner in(text);
    if (const auto date = scanDate(in, today)) {
        if (in.atEnd())
            return QDateTime(*date, QTime(0, 0));
        if (const auto time = scanTime(in); time && in.atEnd())
            return QDateTime(*date, *time);
        return std::nullopt;
    }
    if (const auto time = textToTime(text))
        return QDateTime(zeroDate(), *time);
    return std::nullopt;
}

} // namespace plat

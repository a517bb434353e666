#include "platform/text/DateTimeFormat.h"

#include "platform/text/DayNumber.h"
#include "platform/text/LocalFormat.h"

namespace plat
{
namespace
{

const char16_t *const kShortDayNames[] = {u"po", u"út", u"st", u"čt", u"pá", u"so", u"ne"};
const char16_t *const kLongDayNames[] = {u"pondělí", u"úterý",  u"středa", u"čtvrtek",
                                         u"pátek",   u"sobota", u"neděle"};
const char16_t *const kShortMonthNames[] = {u"led", u"úno", u"bře", u"dub", u"kvě", u"čvn",
                                            u"čvc", u"srp", u"zář", u"říj", u"lis", u"pro"};
const char16_t *const kLongMonthNames[] = {u"leden",  u"únor",   u"březen",   u"duben",
                                           u"květen", u"červen", u"červenec", u"srpen",
                                           u"září",   u"říjen",  u"listopad", u"prosinec"};
// The long date as Czech calendars write it.
constexpr char16_t kLongDateFormat[] = u"d. mmmm yyyy";
constexpr char16_t kShortTimeFormat[] = u"h:nn";

QString number(int value, int digits)
{
    return QString::number(value).rightJustified(digits, u'0');
}

bool startsWithIgnoringCase(QStringView text, qsizetype at, QStringView prefix)
{
    return text.mid(at).startsWith(prefix, Qt::CaseInsensitive);
}

class Writer
{
public:
    Writer(QStringView picture, const QDateTime &dateTime)
        : m_picture(picture), m_date(dateTime.isValid() ? dateTime.date() : zeroDate()),
          m_time(dateTime.isValid() ? dateTime.time() : QTime(0, 0))
    {
    }

    QString run()
    {
        while (m_at < m_picture.size())
            step();
        return m_out;
    }

private:
    // How many times the character at m_at repeats; consumes them.
    int take()
    {
        const QChar ch = m_picture[m_at].toLower();
        int count = 0;
        while (m_at < m_picture.size() && m_picture[m_at].toLower() == ch) {
            ++m_at;
            ++count;
        }
        return count;
    }

    // Whether an am/pm mark follows before the next hour: the hour is then 12-hour.
    bool twelveHourClock() const
    {
        bool quoted = false;
        QChar quote;
        for (qsizetype i = m_at; i < m_picture.size(); ++i) {
            const QChar ch = m_picture[i];
            if (quoted) {
                quoted = ch != quote;
                continue;
            }
            if (ch == u'\'' || ch == u'"') {
                quoted = true;
                quote = ch;
            } else if (ch.toLower() == u'h') {
                return false;
            } else if (ch.toLower() == u'a') {
                return startsWithIgnoringCase(m_picture, i, u"am/pm") ||
                       startsWithIgnoringCase(m_picture, i, u"a/p") ||
                       startsWithIgnoringCase(m_picture, i, u"ampm");
            }
        }
        return false;
    }

    void nested(QStringView picture) { m_out += Writer(picture, QDateTime(m_date, m_time)).run(); }

    void step()
    {
        const QChar ch = m_picture[m_at];
        QChar token = ch.toLower();
        if ((token >= u'a' && token <= u'z')) {
            if (token == u'm' && m_lastToken == u'h')
                token = u'n';
            m_lastToken = token;
        }
        const LocalFormat &local = LocalFormat::current();
        switch (token.unicode()) {
        case u'\'':
        case u'"': {
            const qsizetype end = m_picture.indexOf(ch, m_at + 1);
            const qsizetype stop = end < 0 ? m_picture.size() : end;
            m_out += m_picture.mid(m_at + 1, stop - m_at - 1);
            m_at = end < 0 ? stop : end + 1;
            return;
        }
        case u'/':
            ++m_at;
            m_out += u'.';
            return;
        case u':':
            ++m_at;
            m_out += u':';
            return;
        case u'c':
            ++m_at;
            nested(local.shortDateFormat);
            if (m_time != QTime(0, 0)) {
                m_out += u' ';
                nested(local.longTimeFormat);
            }
            return;
        case u'd': {
            const int count = take();
            const int weekday = m_date.dayOfWeek() - 1;
            if (count <= 2)
                m_out += number(m_date.day(), count);
            else if (count == 3)
                m_out += QString::fromUtf16(kShortDayNames[weekday]);
            else if (count == 4)
                m_out += QString::fromUtf16(kLongDayNames[weekday]);
            else if (count == 5)
                nested(local.shortDateFormat);
            else
                nested(kLongDateFormat);
            return;
        }
        case u'm': {
            const int count = take();
            if (count <= 2)
                m_out += number(m_date.month(), count);
            else if (count == 3)
                m_out += QString::fromUtf16(kShortMonthNames[m_date.month() - 1]);
            else
                m_out += QString::fromUtf16(kLongMonthNames[m_date.month() - 1]);
            return;
        }
        case u'y': {
            const int count = take();
            m_out += count <= 2 ? number(m_date.year() % 100, 2) : number(m_date.year(), 4);
            return;
        }
        case u'h': {
            const int count = take();
            int hour = m_time.hour();
            if (twelveHourClock()) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            m_out += number(hour, std::min(count, 2));
            return;
        }
        case u'n':
            m_out += number(m_time.minute(), std::min(take(), 2));
            return;
        case u's':
            m_out += number(m_time.second(), std::min(take(), 2));
            return;
        case u'z':
            m_out += number(m_time.msec(), take() == 1 ? 1 : 3);
            return;
        case u't':
            nested(take() == 1 ? QStringView(kShortTimeFormat) : QStringView(local.longTimeFormat));
            return;
        case u'a':
            if (ampm())
                return;
            break;
        default:
            break;
        }
        m_out += ch;
        ++m_at;
    }

    // The am/pm marks; false when the letter a starts none of them.
    bool ampm()
    {
        const bool pm = m_time.hour() >= 12;
        if (startsWithIgnoringCase(m_picture, m_at, u"am/pm")) {
            const QString mark = pm ? QStringLiteral("pm") : QStringLiteral("am");
            m_out += m_picture[m_at].isUpper() ? mark.toUpper() : mark;
            m_at += 5;
        } else if (startsWithIgnoringCase(m_picture, m_at, u"a/p")) {
            const QChar mark = pm ? u'p' : u'a';
            m_out += m_picture[m_at].isUpper() ? mark.toUpper() : mark;
            m_at += 3;
        } else if (startsWithIgnoringCase(m_picture, m_at, u"ampm")) {
            m_out += pm ? QStringLiteral("odp.") : QStringLiteral("dop.");
            m_at += 4;
        } else {
            return false;
        }
        return true;
    }

    QStringView m_picture;
    QDate m_date;
    QTime m_time;
    qsizetype m_at = 0;
    QChar m_lastToken;
    QString m_out;
};

} // namespace

QString formatDateTime(QStringView picture, const QDateTime &dateTime)
{
    return Writer(picture, dateTime).run();
}

} // namespace plat

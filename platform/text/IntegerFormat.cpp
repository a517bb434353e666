#include "platform/text/IntegerFormat.h"

namespace plat
{
namespace
{

// Reads decimal digits from `at`; false when the number does not fit an int.
bool readCount(QStringView format, qsizetype &at, int &count)
{
    count = 0;
    while (at < format.size() && format[at] >= u'0' && format[at] <= u'9') {
        count = count * 10 + (format[at].unicode() - u'0');
        if (count > 100000)
            return false;
        ++at;
    }
    return true;
}

QString digitsOf(std::int64_t value, QChar conversion)
{
    switch (conversion.toLower().unicode()) {
    case u'd':
        return QString::number(value < 0 ? -(value + 1) + std::uint64_t(1) : std::uint64_t(value));
    case u'u':
        return QString::number(std::uint64_t(value));
    default:
        return QString::number(std::uint64_t(value), 16).toUpper();
    }
}

} // namespace

std::optional<QString> formatInteger(QStringView format, std::int64_t value)
{
    QString result;
    bool converted = false;
    qsizetype at = 0;
    while (at < format.size()) {
        const QChar ch = format[at++];
        if (ch != u'%') {
            result += ch;
            continue;
        }
        if (at < format.size() && format[at] == u'%') {
            result += u'%';
            ++at;
            continue;
        }
        const bool left = at < format.size() && format[at] == u'-';
        if (left)
            ++at;
        int width = 0, precision = 0;
        if (!readCount(format, at, width))
            return std::nullopt;
        if (at < format.size() && format[at] == u'.') {
            ++at;
            if (!readCount(format, at, precision))
                return std::nullopt;
        }
        if (at >= format.size() || converted || !QStringView(u"dDuUxX").contains(format[at]))
            return std::nullopt;
        const QChar conversion = format[at++];
        converted = true;
        QString number = digitsOf(value, conversion);
        if (number.size() < precision)
            number.prepend(QString(precision - number.size(), u'0'));
        if (conversion.toLower() == u'd' && value < 0)
            number.prepend(u'-');
        if (number.size() < width) {
            const QString fill(width - number.size(), u' ');
            number = left ? number + fill : fill + number;
        }
        result += number;
    }
    if (!converted)
        return std::nullopt;
    return result;
}

} // namespace plat

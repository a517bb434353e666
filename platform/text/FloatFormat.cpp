#include "platform/text/FloatFormat.h"

#include "platform/text/LocalFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace plat
{
namespace
{

// The most significant digits the exact expansion of a double can have.
constexpr int kExactDigits = 767;
// Pictures without an exponent write at most this many integer digits.
constexpr int kMaxPictureIntegerDigits = 18;

// A decimal number as 0.d1d2d3... x 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits; // no trailing zeros; empty for zero
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    char digitAt(int index) const
    {
        return index >= 0 && index < int(digits.size()) ? digits[size_t(index)] : '0';
    }
};

void dropTrailingZeros(std::string &digits)
{
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// Every digit of the double, so that rounding below happens once, on the true value.
Decimal exactDecimal(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    std::array<char, kExactDigits + 16> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                       std::chars_format::scientific, kExactDigits - 1);
    const std::string_view text(buffer.data(), size_t(written.ptr - buffer.data()));
    const size_t e = text.find('e');
    d.digits.push_back(text[0]);
    d.digits.append(text.substr(2, e - 2));
    dropTrailingZeros(d.digits);
    const bool negativeExponent = text[e + 1] == '-';
    int exponent = 0;
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    d.exponent = (negativeExponent ? -exponent : exponent) + 1;
    return d;
}

// Keeps `keep` significant digits, halves away from zero as users expect on paper.
Decimal rounded(Decimal d, int keep)
{
    if (int(d.digits.size()) <= keep)
        return d;
    if (keep < 0) {
        d.digits.clear();
        return d;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9') {
            d.digits[size_t(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[size_t(i)];
        }
    }
    dropTrailingZeros(d.digits);
    return d;
}

QString digitRange(const Decimal &d, int from, int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += QChar::fromLatin1(d.digitAt(from + i));
    return out;
}

QString paddedNumber(int number, int minDigits)
{
    QString text = QString::number(number);
    return text.rightJustified(minDigits, u'0');
}

QString grouped(const QString &integerDigits)
{
    const QChar separator = LocalFormat::current().thousandSeparator;
    QString out;
    for (int i = 0; i < integerDigits.size(); ++i) {
        out += integerDigits[i];
        const int fromRight = integerDigits.size() - 1 - i;
        if (fromRight > 0 && fromRight % 3 == 0)
            out += separator;
    }
    return out;
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString generalText(const Decimal &exact, int precision, int exponentDigits)
{
    const Decimal r = rounded(exact, precision);
    if (r.isZero())
        return QStringLiteral("0");
    const QChar point = LocalFormat::current().decimalSeparator;
    QString out = r.negative ? QStringLiteral("-") : QString();
    const int digitCount = int(r.digits.size());
    if (r.exponent > precision || r.exponent < -3) {
        out += QChar::fromLatin1(r.digits[0]);
        if (digitCount > 1)
            out += point + digitRange(r, 1, digitCount - 1);
        const int exponent = r.exponent - 1;
        out += u'E';
        if (exponent < 0)
            out += u'-';
        out += paddedNumber(std::abs(exponent), exponentDigits);
    } else if (r.exponent <= 0) {
        out += u'0';
        out += point + QString(-r.exponent, u'0') + digitRange(r, 0, digitCount);
    } else {
        out += digitRange(r, 0, r.exponent);
        if (digitCount > r.exponent)
            out += point + digitRange(r, r.exponent, digitCount - r.exponent);
    }
    return out;
}

QString exponentText(const Decimal &exact, int precision, int exponentDigits)
{
    const Decimal r = rounded(exact, precision);
    QString out = r.negative && !r.isZero() ? QStringLiteral("-") : QString();
    out += QChar::fromLatin1(r.digitAt(0));
    if (precision > 1)
        out += LocalFormat::current().decimalSeparator + digitRange(r, 1, precision - 1);
    const int exponent = r.isZero() ? 0 : r.exponent - 1;
    out += u'E';
    out += exponent < 0 ? u'-' : u'+';
    out += paddedNumber(std::abs(exponent), exponentDigits);
    return out;
}

QString fixedText(const Decimal &exact, FloatStyle style, int precision, int decimals)
{
    const Decimal significant = rounded(exact, precision);
    if (!significant.isZero() && significant.exponent > precision)
        return generalText(exact, precision, 0);
    const Decimal r = rounded(exact, std::min(precision, exact.exponent + decimals));
    QString integerPart = r.exponent > 0 ? digitRange(r, 0, r.exponent) : QStringLiteral("0");
    if (style != FloatStyle::Fixed)
        integerPart = grouped(integerPart);
    QString out = r.negative && !r.isZero() ? QStringLiteral("-") : QString();
    out += integerPart;
    if (decimals > 0)
        out += LocalFormat::current().decimalSeparator + digitRange(r, r.exponent, decimals);
    if (style == FloatStyle::Currency)
        out += u' ' + LocalFormat::current().currencySymbol; // the Czech "1 234,50 Kč"
    return out;
}

// ---- format pictures ----

struct PictureToken {
    enum Kind { IntegerDigit, FractionDigit, Point, Exponent, Literal };
    Kind kind;
    QString text;              // Literal; Exponent: "E" or "e"
    bool exponentSign = false; // Exponent: E+ writes '+' too
    int exponentDigits = 0;    // Exponent: least count of digits
};

struct PictureSection {
    std::vector<PictureToken> tokens;
    int integerPlaces = 0;
    int fractionPlaces = 0;
    int minIntegerDigits = 0;
    int minFractionDigits = 0;
    bool thousands = false;
    bool scientific = false;
};

std::vector<QStringView> splitSections(QStringView picture)
{
    std::vector<QStringView> sections;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.push_back(picture.mid(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(picture.mid(start));
    return sections;
}

PictureSection parseSection(QStringView text)
{
    PictureSection s;
    bool afterPoint = false;
    int firstIntegerZero = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            s.tokens.push_back({PictureToken::Literal, text.mid(i + 1, stop - i - 1).toString()});
            i = stop;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++s.fractionPlaces;
                if (c == u'0')
                    s.minFractionDigits = s.fractionPlaces;
                s.tokens.push_back({PictureToken::FractionDigit, {}});
            } else {
                if (c == u'0' && firstIntegerZero < 0)
                    firstIntegerZero = s.integerPlaces;
                ++s.integerPlaces;
                s.tokens.push_back({PictureToken::IntegerDigit, {}});
            }
        } else if (c == u'.') {
            if (!afterPoint)
                s.tokens.push_back({PictureToken::Point, {}});
            afterPoint = true;
        } else if (c == u',') {
            s.thousands = true;
        } else if ((c == u'E' || c == u'e') && !s.scientific && i + 1 < text.size() &&
                   (text[i + 1] == u'+' || text[i + 1] == u'-')) {
            PictureToken token{PictureToken::Exponent, QString(c)};
            token.exponentSign = text[i + 1] == u'+';
            i += 2;
            int zeros = 0;
            while (i < text.size() && text[i] == u'0') {
                ++zeros;
                ++i;
            }
            --i;
            token.exponentDigits = std::min(zeros, 4);
            s.tokens.push_back(token);
            s.scientific = true;
        } else {
            s.tokens.push_back({PictureToken::Literal, QString(c)});
        }
    }
    if (firstIntegerZero >= 0)
        s.minIntegerDigits = s.integerPlaces - firstIntegerZero;
    return s;
}

// The digits one section writes for a value, before they are placed.
struct PictureDigits {
    QString integer;
    QString fraction;
    int exponent = 0;
    bool zero = true;
};

PictureDigits pictureDigits(const PictureSection &s, const Decimal &exact)
{
    PictureDigits out;
    Decimal r;
    int integerCount = 0;
    if (s.scientific) {
        const int total = std::max(1, std::min(kMaxFloatPrecision, s.integerPlaces + s.fractionPlaces));
        r = rounded(exact, total);
        out.exponent = r.isZero() ? 0 : r.exponent - s.integerPlaces;
        integerCount = s.integerPlaces;
        out.integer = digitRange(r, 0, integerCount);
    } else {
        r = rounded(exact, std::min(kMaxFloatPrecision, exact.exponent + s.fractionPlaces));
        integerCount = std::max(0, r.exponent);
        out.integer = digitRange(r, 0, integerCount);
    }
    out.fraction = digitRange(r, integerCount, s.fractionPlaces);
    out.zero = r.isZero();

    qsizetype leading = 0;
    while (leading < out.integer.size() && out.integer[leading] == u'0')
        ++leading;
    out.integer.remove(0, leading);
    if (out.integer.size() < s.minIntegerDigits)
        out.integer = out.integer.rightJustified(s.minIntegerDigits, u'0');
    while (out.fraction.size() > s.minFractionDigits && out.fraction.endsWith(u'0'))
        out.fraction.chop(1);
    return out;
}

QString renderSection(const PictureSection &s, const PictureDigits &digits)
{
    const LocalFormat &local = LocalFormat::current();
    const QString &integer = digits.integer;
    QString out;
    const auto writeIntegerDigit = [&](qsizetype index) {
        out += integer[index];
        const qsizetype fromRight = integer.size() - 1 - index;
        if (s.thousands && fromRight > 0 && fromRight % 3 == 0)
            out += local.thousandSeparator;
    };
    int integerPlace = 0;
    int fractionPlace = 0;
    for (const PictureToken &token : s.tokens) {
        switch (token.kind) {
        case PictureToken::IntegerDigit: {
            // The first place also takes the digits the picture has no room for.
            if (integerPlace == 0) {
                for (qsizetype i = 0; i < integer.size() - s.integerPlaces; ++i)
                    writeIntegerDigit(i);
            }
            const qsizetype fromRight = s.integerPlaces - 1 - integerPlace;
            if (fromRight < integer.size())
                writeIntegerDigit(integer.size() - 1 - fromRight);
            ++integerPlace;
            break;
        }
        case PictureToken::Point:
            if (s.integerPlaces == 0) {
                for (qsizetype i = 0; i < integer.size(); ++i)
                    writeIntegerDigit(i);
            }
            if (!digits.fraction.isEmpty())
                out += local.decimalSeparator;
            break;
        case PictureToken::FractionDigit:
            if (fractionPlace < digits.fraction.size())
                out += digits.fraction[fractionPlace];
            ++fractionPlace;
            break;
        case PictureToken::Exponent:
            out += token.text;
            if (digits.exponent < 0)
                out += u'-';
            else if (token.exponentSign)
                out += u'+';
            out += paddedNumber(std::abs(digits.exponent), token.exponentDigits);
            break;
        case PictureToken::Literal:
            out += token.text;
            break;
        }
    }
    return out;
}

} // namespace

QString floatToText(double value)
{
    return floatToText(value, FloatStyle::General, kMaxFloatPrecision, 0);
}

QString floatToText(double value, FloatStyle style, int precision, int digits)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    precision = std::clamp(precision, 1, kMaxFloatPrecision);
    const Decimal exact = exactDecimal(value);
    switch (style) {
    case FloatStyle::General:
        return generalText(exact, precision, std::clamp(digits, 0, 4));
    case FloatStyle::Exponent:
        return exponentText(exact, precision, std::clamp(digits, 0, 4));
    case FloatStyle::Fixed:
    case FloatStyle::Number:
    case FloatStyle::Currency:
        return fixedText(exact, style, precision, std::clamp(digits, 0, 18));
    }
    return generalText(exact, precision, 0);
}

QString formatFloat(QStringView picture, double value)
{
    if (picture.isEmpty() || !std::isfinite(value))
        return floatToText(value);
    const std::vector<QStringView> sections = splitSections(picture);
    const auto sectionAt = [&](size_t index) {
        return index < sections.size() && !sections[index].isEmpty() ? sections[index] : QStringView();
    };
    const QStringView negativeSection = sectionAt(1);
    const QStringView zeroSection = sectionAt(2);

    Decimal exact = exactDecimal(value);
    const bool negative = exact.negative && !exact.isZero();
    exact.negative = false;
    const bool ownNegativeSection = negative && !negativeSection.isNull();
    const PictureSection section = parseSection(ownNegativeSection ? negativeSection : sections[0]);
    if (!section.scientific && exact.exponent > kMaxPictureIntegerDigits)
        return floatToText(value);

    const PictureDigits digits = pictureDigits(section, exact);
    if (digits.zero && !zeroSection.isNull()) {
        const PictureSection zero = parseSection(zeroSection);
        return renderSection(zero, pictureDigits(zero, Decimal{}));
    }
    const QString sign = negative && !ownNegativeSection && !digits.zero ? QStringLiteral("-") : QString();
    return sign + renderSection(section, digits);
}

std::optional<double> localTextToFloat(QStringView text)
{
    const QChar point = LocalFormat::current().decimalSeparator;
    text = text.trimmed();
    std::string ascii;
    qsizetype i = 0;
    const auto takeDigits = [&] {
        const qsizetype start = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ascii.push_back(char(text[i++].unicode()));
        return i - start;
    };
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            ascii.push_back('-');
        ++i;
    }
    qsizetype mantissaDigits = takeDigits();
    if (i < text.size() && text[i] == point) {
        ascii.push_back('.');
        ++i;
        mantissaDigits += takeDigits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        ascii.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
            if (text[i] == u'-')
                ascii.push_back('-');
            ++i;
        }
        if (takeDigits() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace plat

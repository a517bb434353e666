#include "report/engine/barcode/BarcodePattern.h"

#include "report/engine/barcode/BarcodeTables.h"

#include <algorithm>

namespace barcode
{
namespace
{

// Each encoder below either fills the elements (and may change the text) or names
// the problem, with the position in the text it was given.
Pattern failure(Problem problem, qsizetype position = -1)
{
    Pattern e;
    e.problem = problem;
    e.position = position;
    return e;
}

// Widths in modules, alternating bar and space, to element codes.
std::string fromWidths(std::string_view widths, bool barFirst = true)
{
    std::string codes;
    bool bar = barFirst;
    for (const char w : widths) {
        codes += bar ? char(w + 4) : char(w - 1);
        bar = !bar;
    }
    return codes;
}

// Wide/narrow flags, alternating bar and space, to element codes.
std::string fromWideNarrow(std::string_view wide)
{
    std::string codes;
    bool bar = true;
    for (const char w : wide) {
        codes += bar ? (w == '1' ? '6' : '5') : (w == '1' ? '1' : '0');
        bar = !bar;
    }
    return codes;
}

int digitAt(const QString &text, qsizetype i)
{
    return text[i].unicode() - u'0';
}

// ---- 2 of 5 -------------------------------------------------------------------

Pattern interleaved2of5(QString text)
{
    // Digits go in pairs; a leading zero completes an odd count without changing the number.
    if (text.size() % 2 != 0)
        text.prepend(u'0');
    Pattern e;
    e.elements = "5050";
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const std::string_view bars = twoOfFiveDigits[digitAt(text, i)];
        const std::string_view spaces = twoOfFiveDigits[digitAt(text, i + 1)];
        for (size_t k = 0; k < 5; ++k) {
            e.elements += bars[k] == '1' ? '6' : '5';
            e.elements += spaces[k] == '1' ? '1' : '0';
        }
    }
    e.elements += "605";
    e.text = text;
    return e;
}

Pattern industrial2of5(const QString &text)
{
    Pattern e;
    e.elements = "606050";
    for (qsizetype i = 0; i < text.size(); ++i)
        for (const char w : twoOfFiveDigits[digitAt(text, i)])
            e.elements += w == '1' ? "60" : "50";
    e.elements += "605060";
    e.text = text;
    return e;
}

Pattern matrix2of5(const QString &text)
{
    Pattern e;
    e.elements = "705050";
    for (qsizetype i = 0; i < text.size(); ++i)
        e.elements += fromWideNarrow(twoOfFiveDigits[digitAt(text, i)]) + '0';
    e.elements += "70505";
    e.text = text;
    return e;
}

// ---- Code 39 ------------------------------------------------------------------

qsizetype indexIn(std::string_view set, QChar c)
{
    if (c.unicode() >= 0x80)
        return -1;
    const size_t i = set.find(char(c.unicode()));
    return i == std::string_view::npos ? -1 : qsizetype(i);
}

// `encoded` is the text in Code 39 characters, `shown` the text to write; they differ
// for full ASCII.
Pattern code39(const QString &encoded, const QString &shown, bool checkDigit)
{
    Pattern e;
    e.elements = fromWideNarrow(code39StartStop) + '0';
    int sum = 0;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const qsizetype value = indexIn(code39Characters, encoded[i]);
        if (value < 0)
            return failure(Problem::OutsideCharacterSet, i);
        e.elements += fromWideNarrow(code39Elements[value]) + '0';
        sum = (sum + int(value)) % 43;
    }
    if (checkDigit)
        e.elements += fromWideNarrow(code39Elements[sum]) + '0';
    e.elements += fromWideNarrow(code39StartStop);
    e.text = shown;
    return e;
}

// Substitutes every character by its full-ASCII sequence, with `shifts` in place of
// the Code 39 shift characters "$%/+".
Pattern toFullAscii(const QString &text, std::string_view shifts, QString &substituted)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return failure(Problem::BeyondAscii, i);
        const std::string_view sequence = fullAsciiCode39[c];
        if (sequence.size() == 2)
            substituted += QLatin1Char(shifts[std::string_view("$%/+").find(sequence[0])]);
        substituted += QLatin1Char(sequence.back());
    }
    return {};
}

// ---- Code 128 -----------------------------------------------------------------

Pattern code128(int symbology, QString text)
{
    std::vector<int> values;
    int start = code128StartC;
    if (symbology == Code128C) {
        if (text.size() % 2 != 0)
            text.prepend(u'0');
        for (qsizetype i = 0; i < text.size(); i += 2)
            values.push_back(digitAt(text, i) * 10 + digitAt(text, i + 1));
    } else {
        start = symbology == Code128A ? code128StartA : code128StartB;
        const char16_t last = symbology == Code128A ? 0x5F : 0x7E;
        for (qsizetype i = 0; i < text.size(); ++i) {
            char16_t c = text[i].unicode();
            if (symbology == Code128A && c >= u'a' && c <= u'z') {
                c = c - u'a' + u'A';
                text[i] = QChar(c);
            }
            if (c < 0x20 || c > last)
                return failure(Problem::OutsideCharacterSet, i);
            values.push_back(c - 0x20);
        }
    }
    Pattern e;
    e.elements = fromWidths(code128Widths[start]);
    int check = start;
    for (size_t i = 0; i < values.size(); ++i) {
        e.elements += fromWidths(code128Widths[values[i]]);
        check = int((check + (i + 1) % 103 * values[i]) % 103);
    }
    e.elements += fromWidths(code128Widths[check]) + fromWidths(code128Stop);
    e.text = text;
    return e;
}

// ---- Code 93 ------------------------------------------------------------------

Pattern code93(const QString &encoded, const QString &shown)
{
    std::vector<int> values;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const qsizetype value = indexIn(code93Characters, encoded[i]);
        if (value < 0)
            return failure(Problem::OutsideCharacterSet, i);
        values.push_back(int(value));
    }
    // Weights count from the rightmost data character: C cycles 1-20; K cycles 1-15
    // over the data and C, C itself having weight 1.
    int c = 0;
    int k = 0;
    for (size_t fromRight = 0; fromRight < values.size(); ++fromRight) {
        const int value = values[values.size() - 1 - fromRight];
        c = (c + int(fromRight % 20 + 1) * value) % 47;
        k = (k + int((fromRight + 1) % 15 + 1) * value) % 47;
    }
    k = (k + c) % 47;

    Pattern e;
    e.elements = fromWidths(code93Start);
    for (const int value : values)
        e.elements += fromWidths(code93Widths[value]);
    e.elements += fromWidths(code93Widths[c]) + fromWidths(code93Widths[k]) + fromWidths(code93Stop);
    e.text = shown;
    return e;
}

// ---- MSI, POSTNET, Codabar ------------------------------------------------------

Pattern msi(const QString &text)
{
    // Modulo 10: the digits in odd places from the right form a number that is doubled
    // and its digits summed; the digits in even places are added.
    QString odd;
    int sum = 0;
    for (qsizetype fromRight = 0; fromRight < text.size(); ++fromRight) {
        const QChar digit = text[text.size() - 1 - fromRight];
        if (fromRight % 2 == 0)
            odd.prepend(digit);
        else
            sum += digit.unicode() - u'0';
    }
    int carry = 0;
    for (qsizetype i = odd.size() - 1; i >= 0; --i) {
        const int doubled = 2 * (odd[i].unicode() - u'0') + carry;
        sum += doubled % 10;
        carry = doubled / 10;
    }
    sum += carry;
    const int check = (10 - sum % 10) % 10;

    Pattern e;
    e.elements = "60";
    const auto addDigit = [&e](int digit) {
        for (int bit = 3; bit >= 0; --bit)
            e.elements += (digit >> bit) & 1 ? "60" : "51";
    };
    for (qsizetype i = 0; i < text.size(); ++i)
        addDigit(digitAt(text, i));
    addDigit(check);
    e.elements += "515";
    e.text = text;
    return e;
}

Pattern postNet(const QString &text)
{
    Pattern e;
    e.elements = "51";
    for (qsizetype i = 0; i < text.size(); ++i)
        for (const char tall : postnetDigits[digitAt(text, i)])
            e.elements += tall == '1' ? "51" : "A1";
    e.elements += '5';
    e.text = text;
    return e;
}

Pattern codabar(const QString &text)
{
    // A-D are the start and stop characters, never data.
    const std::string_view data = codabarCharacters.substr(0, 16);
    Pattern e;
    e.elements = fromWideNarrow(codabarElements[codabarCharacters.find('A')]) + '0';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype index = indexIn(data, text[i]);
        if (index < 0)
            return failure(Problem::OutsideCharacterSet, i);
        e.elements += fromWideNarrow(codabarElements[index]) + '0';
    }
    e.elements += fromWideNarrow(codabarElements[codabarCharacters.find('B')]);
    e.text = text;
    return e;
}

// ---- EAN and UPC --------------------------------------------------------------

// The GS1 modulo-10 digit: weights 3 and 1 alternating, 3 on the rightmost digit.
int gs1Check(const QString &digits)
{
    int sum = 0;
    for (qsizetype fromRight = 0; fromRight < digits.size(); ++fromRight)
        sum += (fromRight % 2 == 0 ? 3 : 1) * digitAt(digits, digits.size() - 1 - fromRight);
    return (10 - sum % 10) % 10;
}

// One digit of set 'A' (odd parity, left), 'B' (even parity, left) or 'C' (right).
std::string eanDigit(char set, int digit)
{
    const std::string_view widths = eanWidths[digit];
    if (set == 'A')
        return fromWidths(widths, false);
    if (set == 'C')
        return fromWidths(widths, true);
    return fromWidths(std::string(widths.rbegin(), widths.rend()), false);
}

char setOfParity(char parity)
{
    return parity == 'E' ? 'B' : 'A';
}

// Brings the digits to `length`, the last place being the check digit's. A shorter
// text is the number without its check digit: leading zeros bring it to length - 1
// and the digit computed by `check` follows, so that the code scans. A text of full
// length gets the computed digit in its last place with `checkDigit`; without, its
// own last digit must be the check digit, since a code that no scanner reads would
// be worse than none.
template <typename Check>
Pattern toEanLength(const QString &text, qsizetype length, bool checkDigit, Check check)
{
    if (text.size() > length)
        return failure(Problem::TooManyDigits);
    Pattern e;
    e.text = text.size() < length ? text.rightJustified(length - 1, u'0') + u'0' : text;
    const QChar computed(u'0' + check(e.text.left(length - 1)));
    if (text.size() == length && !checkDigit && e.text[length - 1] != computed)
        return failure(Problem::WrongCheckDigit, length - 1);
    e.text[length - 1] = computed;
    return e;
}

Pattern ean(int symbology, const QString &text, bool checkDigit)
{
    const qsizetype length = symbology == Ean8 ? 8 : symbology == Ean13 ? 13 : 12;
    Pattern e = toEanLength(text, length, checkDigit, gs1Check);
    if (e.problem != Problem::None)
        return e;
    const QString &t = e.text;
    const qsizetype first = symbology == Ean13 ? 1 : 0; // EAN-13's first digit is in the parity only
    const qsizetype half = (length - first) / 2;
    const std::string_view parity =
        symbology == Ean13 ? ean13FirstDigitParity[digitAt(t, 0)] : std::string_view("oooooo");
    e.elements = "505";
    for (qsizetype i = 0; i < half; ++i)
        e.elements += eanDigit(setOfParity(parity[i]), digitAt(t, first + i));
    e.elements += "05050";
    for (qsizetype i = first + half; i < length; ++i)
        e.elements += eanDigit('C', digitAt(t, i));
    e.elements += "505";
    return e;
}

// The UPC-A number that a UPC-E code stands for, without its check digit.
QString expandUpcE(int numberSystem, const QString &six)
{
    const QString ns = QString::number(numberSystem);
    const int last = digitAt(six, 5);
    if (last <= 2)
        return ns + six.left(2) + six[5] + "0000" + six.mid(2, 3);
    if (last == 3)
        return ns + six.left(3) + "00000" + six.mid(3, 2);
    if (last == 4)
        return ns + six.left(4) + "00000" + six[4];
    return ns + six.left(5) + "0000" + six[5];
}

Pattern upcE(int symbology, const QString &text, bool checkDigit)
{
    const int numberSystem = symbology == UpcE1 ? 1 : 0;
    const auto check = [numberSystem](const QString &six) { return gs1Check(expandUpcE(numberSystem, six)); };
    Pattern e = toEanLength(text, 7, checkDigit, check);
    if (e.problem != Problem::None)
        return e;
    // The parity carries the number system and the check digit; number system 1 reverses it.
    const std::string_view parity = upcEParity[check(e.text.left(6))];
    e.elements = "505";
    for (qsizetype i = 0; i < 6; ++i) {
        const bool even = (parity[i] == 'E') != (numberSystem == 1);
        e.elements += eanDigit(even ? 'B' : 'A', digitAt(e.text, i));
    }
    e.elements += "050505";
    return e;
}

// The add-ons carry their check in the parity only, so their text is their digits.
Pattern addOn(int symbology, const QString &text)
{
    const qsizetype length = symbology == UpcSupp2 ? 2 : 5;
    if (text.size() > length)
        return failure(Problem::TooManyDigits);
    Pattern e;
    e.text = text.rightJustified(length, u'0');
    std::string_view parity;
    if (length == 2) {
        parity = ean2Parity[(digitAt(e.text, 0) * 10 + digitAt(e.text, 1)) % 4];
    } else {
        const int odd = digitAt(e.text, 0) + digitAt(e.text, 2) + digitAt(e.text, 4);
        const int even = digitAt(e.text, 1) + digitAt(e.text, 3);
        parity = ean5Parity[(3 * odd + 9 * even) % 10];
    }
    e.elements = "506";
    for (qsizetype i = 0; i < length; ++i) {
        if (i > 0)
            e.elements += "05";
        e.elements += eanDigit(setOfParity(parity[i]), digitAt(e.text, i));
    }
    return e;
}

Pattern encode(int symbology, const QString &text, bool checkDigit)
{
    switch (symbology) {
    case Interleaved2of5:
        return interleaved2of5(text);
    case Industrial2of5:
        return industrial2of5(text);
    case Matrix2of5:
        return matrix2of5(text);
    case Code39:
        return code39(text, text, checkDigit);
    case Code128A:
    case Code128B:
    case Code128C:
        return code128(symbology, text);
    case Code93:
        return code93(text, text);
    case Code39Full:
    case Code93Full: {
        QString substituted;
        const Pattern bad = toFullAscii(text, symbology == Code39Full ? "$%/+" : "[]{}", substituted);
        if (bad.problem != Problem::None)
            return bad;
        return symbology == Code39Full ? code39(substituted, text, checkDigit) : code93(substituted, text);
    }
    case Msi:
        return msi(text);
    case PostNet:
        return postNet(text);
    case Codabar:
        return codabar(text);
    case Ean8:
    case Ean13:
    case UpcA:
        return ean(symbology, text, checkDigit);
    case UpcE0:
    case UpcE1:
        return upcE(symbology, text, checkDigit);
    default:
        return addOn(symbology, text);
    }
}

} // namespace

bool isDigitsOnly(int symbology)
{
    switch (symbology) {
    case Interleaved2of5:
    case Industrial2of5:
    case Matrix2of5:
    case Code128C:
    case Msi:
    case PostNet:
    case Ean8:
    case Ean13:
    case UpcA:
    case UpcE0:
    case UpcE1:
    case UpcSupp2:
    case UpcSupp5:
        return true;
    default:
        return false;
    }
}

Pattern buildPattern(int symbology, const QString &text, bool checkDigit)
{
    Pattern pattern;
    pattern.text = text;
    const auto fail = [&pattern](Problem problem, qsizetype position) {
        pattern.problem = problem;
        pattern.position = position;
        return pattern;
    };
    if (symbology < 0 || symbology >= symbologyCount)
        return fail(Problem::UnknownSymbology, -1);

    QString cleaned = text;
    qsizetype offset = 0;
    if (isDigitsOnly(symbology)) {
        const auto blank = [](QChar c) { return c.unicode() <= 0x20; };
        qsizetype end = text.size();
        while (offset < end && blank(text[offset]))
            ++offset;
        while (end > offset && blank(text[end - 1]))
            --end;
        cleaned = text.mid(offset, end - offset);
        const auto notDigit =
            std::find_if(cleaned.cbegin(), cleaned.cend(), [](QChar c) { return c < u'0' || c > u'9'; });
        if (notDigit != cleaned.cend())
            return fail(Problem::NotADigit, offset + (notDigit - cleaned.cbegin()));
    }
    if (cleaned.isEmpty())
        return fail(Problem::EmptyText, -1);

    Pattern e = encode(symbology, cleaned, checkDigit);
    if (e.problem != Problem::None)
        return fail(e.problem, e.position < 0 ? -1 : offset + e.position);
    pattern.elements = std::move(e.elements);
    pattern.text = std::move(e.text);
    return pattern;
}

} // namespace barcode

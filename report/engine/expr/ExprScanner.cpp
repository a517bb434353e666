/*
 * Cuts an expression text into values and words while a single position moves forward through it.
 * The caller looks at the current character, picks the matching reader and gets back an error code
 * with the value filled in. References go to the resolver during reading; a name is first turned
 * into a number, so that both spellings end in the same request. No grammar is checked here:
 * whether a token may stand where it does is for the caller to decide.
 */
#include "report/engine/expr/ExprScanner.h"

#include "report/engine/expr/ExprError.h"
#include "report/engine/expr/IdentResolver.h"
#include "report/engine/expr/TextToFloat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vyrazy
{
namespace
{

// Leading zeros count as digits too, so 1E005 is refused.
constexpr int kMaxExponentDigits = 2;
// Numbers up to 999 keep each kind of reference inside its own block of resolver codes, as the
// blocks start 2000 apart. Of #1234 only #123 is read, and the 4 is left as the next token.
constexpr int kMaxReferenceDigits = 3;

bool isNameStart(QChar c)
{
    return isWordLetter(c) || c == u'_';
}

bool isIdentChar(QChar c)
{
    return isNameStart(c) || isDigit(c) || c == u'$';
}

} // namespace

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isWordLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isPrefix(QChar c)
{
    return c == u'#' || c == u'&' || c == u'@';
}

bool isOperatorChar(QChar c)
{
    return QStringView(u")*+-/<=>^").contains(c);
}

// The view does not own its characters, so the text has to outlive the scanner.
ExprScanner::ExprScanner(QStringView text, IdentResolver *resolver) : m_text(text), m_resolver(resolver) {}

QChar ExprScanner::next() const
{
    return m_pos + 1 < m_text.size() ? m_text[m_pos + 1] : QChar();
}

// The search ignores quotes. A quoted item must be read first, or a comma inside it would count as
// the separator.
bool ExprScanner::skipPastComma()
{
    const qsizetype comma = m_text.indexOf(u',', m_pos);
    m_pos = comma < 0 ? m_text.size() : comma + 1;
    return comma >= 0;
}

QString ExprScanner::readUpToComma()
{
    const qsizetype comma = m_text.indexOf(u',', m_pos);
    const qsizetype end = comma < 0 ? m_text.size() : comma;
    const QString item = m_text.mid(m_pos, end - m_pos).toString();
    // Stays on the comma. If it were passed here, a following skipPastComma would run on to the
    // next one and lose an item.
    m_pos = end;
    return item;
}

qsizetype ExprScanner::countWhile(bool (*test)(QChar), qsizetype limit)
{
    qsizetype count = 0;
    while (count < limit && !atEnd() && test(current())) {
        ++m_pos;
        ++count;
    }
    return count;
}

int ExprScanner::readNumber(TCalcType &value)
{
    constexpr qsizetype unlimited = std::numeric_limits<qsizetype>::max();
    const qsizetype start = m_pos;
    std::string ascii;
    const auto copyFrom = [&](qsizetype from) {
        for (qsizetype i = from; i < m_pos; ++i)
            ascii.push_back(char(m_text[i].unicode()));
    };
    countWhile(isDigit, unlimited);
    if (!atEnd() && current() == u'.') {
        ++m_pos;
        countWhile(isDigit, unlimited);
    }
    copyFrom(start);
    int error = exprOk;
    if (!atEnd() && (current() == u'E' || current() == u'e')) {
        ++m_pos;
        const qsizetype exponentStart = m_pos;
        if (!atEnd() && (current() == u'+' || current() == u'-'))
            ++m_pos;
        const qsizetype exponentDigits = countWhile(isDigit, unlimited);
        if (exponentDigits > kMaxExponentDigits)
            error = exprBadNumber;
        // An exponent mark without digits is passed over but not converted: 5E+ gives the number
        // 5, while the value's text keeps "5E+".
        if (exponentDigits > 0) {
            ascii.push_back('e');
            copyFrom(exponentStart);
        }
    }
    // A letter glued to a number is a typing error, unless it ends the text: then the
    // letter is read on its own and reported as an unknown word.
    if (!atEnd() && (isWordLetter(current()) || isPrefix(current())) && m_pos + 1 < m_text.size())
        error = exprBadNumber;

    double number = 0;
    const std::from_chars_result read = std::from_chars(ascii.data(), ascii.data() + ascii.size(), number);
    // Fails for literals outside the range of a double, such as a 1 followed by 309 zeros.
    if (read.ec != std::errc() || !std::isfinite(number)) {
        number = 0;
        error = exprBadNumber;
    }
    value = TCalcType{ckNumber, number, m_text.mid(start, m_pos - start).toString(), false};
    return error;
}

int ExprScanner::readText(TCalcType &value)
{
    // The next quote always closes the text, as there is no escape: 'it''s' reads as the text "it"
    // followed by a second text.
    const qsizetype close = m_text.indexOf(u'\'', m_pos + 1);
    const qsizetype end = close < 0 ? m_text.size() : close;
    const QString text = m_text.mid(m_pos + 1, end - m_pos - 1).toString();
    value = TCalcType{ckText, TextToFloat(text), text, false};
    m_pos = close < 0 ? m_text.size() : close + 1;
    return close < 0 ? exprUnclosedText : exprOk;
}

int ExprScanner::readBracketedName(TCalcType &value)
{
    const qsizetype close = m_text.indexOf(u']', m_pos + 1);
    const qsizetype end = close < 0 ? m_text.size() : close;
    value = TCalcType{ckName, 0, m_text.mid(m_pos + 1, end - m_pos - 1).toString(), false};
    m_pos = close < 0 ? m_text.size() : close + 1;
    return close < 0 ? exprUnclosedName : exprOk;
}

int ExprScanner::lookUpName(QChar prefix, const QString &name, int &referenceNumber)
{
    if (prefix == u'&')
        return exprUnknownWord; // parameters have numbers only
    TCalcType query;
    query.Text = name;
    const int code = prefix == u'#' ? IdentResolver::kFieldIndexOfName : IdentResolver::kFunctionIndexOfName;
    // Without a resolver a named reference is an unknown word, whereas a numbered one reads as an
    // empty value without an error.
    const int index = m_resolver ? m_resolver->ResolveIdent(code, query) : -1;
    if (index < 0)
        return exprUnknownWord;
    // Converted to the count from 1 that numbered references use. An unshifted index 0 would make
    // the first field look like #0 and stay empty.
    referenceNumber = index + 1;
    return exprOk;
}

int ExprScanner::readReference(TCalcType &value)
{
    ClearCalcValue(value);
    const QChar prefix = current();
    ++m_pos;
    int referenceNumber = 0;
    if (!atEnd() && isDigit(current())) {
        const qsizetype start = m_pos;
        countWhile(isDigit, kMaxReferenceDigits);
        referenceNumber = m_text.mid(start, m_pos - start).toInt();
    } else if (!atEnd() && isNameStart(current())) {
        const qsizetype start = m_pos;
        countWhile(isIdentChar, std::numeric_limits<qsizetype>::max());
        if (const int error =
                lookUpName(prefix, m_text.mid(start, m_pos - start).toString(), referenceNumber))
            return error;
    } else {
        return exprUnknownWord;
    }
    // References count from 1; #0 names nothing and stays empty.
    if (referenceNumber == 0 || !m_resolver)
        return exprOk;
    const int base = prefix == u'#'   ? IdentResolver::kFieldBase
                     : prefix == u'&' ? IdentResolver::kParameterBase
                                      : IdentResolver::kFunctionBase;
    // For example, #12 asks for code 4011 and &3 for code 2002.
    m_resolver->ResolveIdent(base + referenceNumber - 1, value);
    return exprOk;
}

QString ExprScanner::readWord()
{
    const qsizetype start = m_pos;
    countWhile(isWordLetter, std::numeric_limits<qsizetype>::max());
    QString word = m_text.mid(start, m_pos - start).toString();
    // Changes only a-z, the same letters that countWhile let through, so the result does not
    // depend on the locale.
    for (QChar &c : word) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return word;
}

} // namespace vyrazy

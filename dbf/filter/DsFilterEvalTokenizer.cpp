/*
 * Turns a filter text into a flat token list in one pass from left to right. run() calls step()
 * until the text is used up; step() looks at one character and adds an operator, hands over to a
 * reader for strings, numbers or names, or skips the character. Names are tried in a fixed order:
 * constants, operator words, fields of the source, then functions. Whether a '-' is a sign or an
 * operator depends on the tokens already made, so the text cannot be read in independent pieces.
 */
#include "dbf/filter/DsFilterEvalTokenizer.h"

#include "platform/text/NumberText.h"

#include <limits>
#include <optional>

namespace dsfilter
{
namespace
{

using Kind = DsFilterKind;

// ASCII only, unlike QChar::isDigit, which also takes the digits of other scripts.
bool isAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool isAsciiLetter(QChar ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

// A letter outside ASCII neither starts nor continues a name: step() skips it, and what stands
// before and after it becomes separate names.
bool startsIdentifier(QChar ch)
{
    return isAsciiLetter(ch) || ch == u'_' || ch == u'$';
}

bool continuesIdentifier(QChar ch)
{
    return startsIdentifier(ch) || isAsciiDigit(ch);
}

bool isBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n';
}

std::optional<TDsFilterValue> numberValue(const QString &text, bool hasDot)
{
    if (hasDot) {
        if (const auto value = plat::textToNumber(text))
            return TDsFilterValue::fromFloat(*value);
        return std::nullopt;
    }
    // The range is checked with the sign included, so -2147483648 fits while 2147483648 gives
    // nothing.
    const auto value = plat::textToInteger(text);
    if (!value || *value < std::numeric_limits<qint32>::min() || *value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return TDsFilterValue::fromInteger(qint32(*value));
}

// Serves one text: run() moves the token list out, so it is called once. The text and the source
// are only referred to and must outlive the object.
class Tokenizer
{
public:
    Tokenizer(QStringView text, const DsFilterFieldSource &fields) : m_text(text), m_fields(fields) {}

    std::vector<TDsFilterToken> run()
    {
        while (m_pos < m_text.size())
            step();
        m_tokens.push_back(TDsFilterToken{});
        return std::move(m_tokens);
    }

private:
    // Past the end this gives the null character, which matches none of the tests made on it, so
    // looking ahead needs no bounds check in the callers.
    QChar peek(qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : QChar();
    }

    void add(Kind kind)
    {
        TDsFilterToken token;
        token.kind = kind;
        m_tokens.push_back(std::move(token));
    }

    void addAndSkip(Kind kind, qsizetype length)
    {
        add(kind);
        m_pos += length;
    }

    void addConstant(TDsFilterValue value)
    {
        TDsFilterToken token;
        // The token's kind mirrors the value's, so the parser can choose by the token alone.
        token.kind = value.kind;
        token.value = std::move(value);
        m_tokens.push_back(std::move(token));
    }

    // A '-' is a number's sign at the start of the text or after a comparison
    // operator (blanks between allowed), when a digit follows it directly.
    bool minusIsSign() const
    {
        // "A = -5" gives the constant -5, while in "A -5" and "(-5)" the '-' becomes an operator.
        const bool signPlace = m_tokens.empty() || IsComparisonKind(m_tokens.back().kind);
        // A skipped mark in between blocks the sign: in "A = #-5" the '-' is an operator.
        return signPlace && m_onlyBlanksSinceToken && isAsciiDigit(peek(1));
    }

    void step()
    {
        const QChar ch = peek();
        const qsizetype tokensBefore = qsizetype(m_tokens.size());
        const bool blank = isBlank(ch);
        switch (ch.unicode()) {
        case u'(':
            addAndSkip(Kind::LParen, 1);
            break;
        case u')':
            addAndSkip(Kind::RParen, 1);
            break;
        case u',':
            addAndSkip(Kind::Comma, 1);
            break;
        case u'+':
            addAndSkip(Kind::Plus, 1);
            break;
        case u'*':
            addAndSkip(Kind::Multiply, 1);
            break;
        case u'/':
            addAndSkip(Kind::Divide, 1);
            break;
        case u'=':
            addAndSkip(Kind::Equal, 1);
            break;
        case u'<':
            readAfterLess();
            break;
        case u'>':
            readAfterGreater();
            break;
        case u'!':
            // Only "!=" means something; a lone '!' is skipped like other marks.
            if (peek(1) == u'=')
                addAndSkip(Kind::NotEqual, 2);
            else
                ++m_pos;
            break;
        case u'-':
            if (minusIsSign()) {
                ++m_pos;
                readNumber(true);
            } else {
                addAndSkip(Kind::Minus, 1);
            }
            break;
        case u'\'':
            readString();
            break;
        // A mark with no meaning leaves no token, so "[NAME]" reads like "NAME".
        default:
            if (isAsciiDigit(ch))
                readNumber(false);
            else if (startsIdentifier(ch))
                readIdentifier();
            else
                ++m_pos;
        }
        // A new token starts the watch again, a blank leaves it as it is, and a skipped mark ends
        // it until the next token.
        if (qsizetype(m_tokens.size()) != tokensBefore)
            m_onlyBlanksSinceToken = true;
        else if (!blank)
            m_onlyBlanksSinceToken = false;
    }

    void readAfterLess()
    {
        // The longer forms are tried first; otherwise "<=" would split into '<' and '='.
        if (peek(1) == u'=')
            addAndSkip(Kind::LessEqual, 2);
        else if (peek(1) == u'>')
            addAndSkip(Kind::NotEqual, 2);
        else
            addAndSkip(Kind::Less, 1);
    }

    void readAfterGreater()
    {
        if (peek(1) == u'=')
            addAndSkip(Kind::GreaterEqual, 2);
        else
            addAndSkip(Kind::Greater, 1);
    }

    void readString()
    {
        // A doubled quote is no escape: 'it''s' gives two string tokens, it and s. Without a
        // closing quote the string runs to the end of the text.
        const qsizetype start = ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != u'\'')
            ++m_pos;
        addConstant(TDsFilterValue::string(m_text.mid(start, m_pos - start).toString()));
        if (m_pos < m_text.size())
            ++m_pos; // the closing quote
    }

    // Digits and dots: with a dot a float, otherwise a 32-bit integer; a text
    // that does not convert is a token that cannot be placed.
    void readNumber(bool negative)
    {
        const qsizetype start = m_pos;
        bool hasDot = false;
        // Every dot is taken, so 1.2.3 stays one text that converts or fails as a whole.
        for (; isAsciiDigit(peek()) || peek() == u'.'; ++m_pos)
            hasDot = hasDot || peek() == u'.';
        QString text = m_text.mid(start, m_pos - start).toString();
        if (negative)
            text.prepend(u'-');
        // A failed number still leaves a token, so the parser meets it in the operand's place and
        // can refuse the text there.
        if (const auto value = numberValue(text, hasDot))
            addConstant(*value);
        else
            add(Kind::Error);
    }

    void readIdentifier()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && continuesIdentifier(peek()))
            ++m_pos;
        const QStringView name = m_text.mid(start, m_pos - start);
        TDsFilterToken token;
        // The order decides which meaning wins: a field named TRUE or AND cannot be reached by
        // that name, and a field hides a function of the same name.
        if (name.compare(u"TRUE", Qt::CaseInsensitive) == 0) {
            token.value = TDsFilterValue::fromBoolean(true);
            token.kind = token.value.kind;
        } else if (name.compare(u"FALSE", Qt::CaseInsensitive) == 0) {
            token.value = TDsFilterValue::fromBoolean(false);
            token.kind = token.value.kind;
        } else if (name.compare(u"NULL", Qt::CaseInsensitive) == 0) {
            token.value = TDsFilterValue::null();
            token.kind = token.value.kind;
        } else if (const Kind word = findWord(name); word != Kind::Error) {
            token.kind = word;
        } else if (const int field = m_fields.findField(name); field >= 0) {
            token.kind = Kind::Field;
            token.field = field;
        } else if (const DsFilterFunction *function = findFunction(name)) {
            token.kind = Kind::Function;
            // Only a pointer is kept, and the tree later refers to the same entry, so the entry
            // must stay in place as long as either is used.
            token.function = function;
        }
        // A name that nothing resolved goes in as it was made, with kind Error.
        m_tokens.push_back(std::move(token));
    }

    QStringView m_text;
    const DsFilterFieldSource &m_fields;
    qsizetype m_pos = 0;
    // Starts true so that a '-' opening the text can be a sign.
    bool m_onlyBlanksSinceToken = true;
    std::vector<TDsFilterToken> m_tokens;
};

} // namespace

std::vector<TDsFilterToken> tokenize(QStringView text, const DsFilterFieldSource &fields)
{
    return Tokenizer(text, fields).run();
}

DsFilterKind findWord(QStringView name)
{
    struct Word {
        const char16_t *text;
        Kind kind;
    };
    static constexpr Word kWords[] = {
        {u"AND", Kind::And},
        {u"OR", Kind::Or},
        {u"XOR", Kind::Xor},
        {u"NOT", Kind::Not},
    };
    for (const Word &word : kWords)
        if (name.compare(QStringView(word.text), Qt::CaseInsensitive) == 0)
            return word.kind;
    // Here Error means "not an operator word" and sends the caller on to fields and functions.
    return Kind::Error;
}

} // namespace dsfilter

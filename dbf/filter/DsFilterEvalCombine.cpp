/*
 * Works out the value of a binary operator from the kinds of its two operands. combine() deals
 * with errors first, then nulls, then two strings. When just one side is a string, it is converted
 * to the kind of the other side and combine() runs again on the result. What is left goes to the
 * boolean, number or temporal helper, and a pair that none of them takes gives the error value.
 * Failures travel as that value, so an outer operator that receives one returns an error as well.
 */
#include "dbf/filter/DsFilterEvalCombine.h"

#include "dbf/file/DsCollation.h"
#include "dbf/file/DsDbUtils.h"
#include "platform/text/DayNumber.h"
#include "platform/text/LocalText.h"
#include "platform/text/NumberText.h"

#include <optional>

namespace dsfilter
{
namespace
{

using Kind = DsFilterKind;

// The comparison op applied with the type's own operators (so a NaN compares
// as IEEE says).
template <typename T> TDsFilterValue compare(Kind op, T a, T b)
{
    switch (op) {
    case Kind::Equal:
        return TDsFilterValue::fromBoolean(a == b);
    case Kind::NotEqual:
        return TDsFilterValue::fromBoolean(a != b);
    case Kind::Greater:
        return TDsFilterValue::fromBoolean(a > b);
    case Kind::Less:
        return TDsFilterValue::fromBoolean(a < b);
    case Kind::GreaterEqual:
        return TDsFilterValue::fromBoolean(a >= b);
    case Kind::LessEqual:
        return TDsFilterValue::fromBoolean(a <= b);
    default:
        return TDsFilterValue::error();
    }
}

// Integer + - * wrap around in 32 bits: the arithmetic runs unsigned, where
// overflow is defined, and converts back modulo 2^32.
qint32 wrapped(quint32 value)
{
    // For example 2147483647 + 1 gives -2147483648.
    return qint32(value);
}

TDsFilterValue combineIntegers(qint32 a, Kind op, qint32 b)
{
    if (IsComparisonKind(op))
        return compare(op, a, b);
    switch (op) {
    case Kind::Plus:
        return TDsFilterValue::fromInteger(wrapped(quint32(a) + quint32(b)));
    case Kind::Minus:
        return TDsFilterValue::fromInteger(wrapped(quint32(a) - quint32(b)));
    case Kind::Multiply:
        return TDsFilterValue::fromInteger(wrapped(quint32(a) * quint32(b)));
    case Kind::Divide:
        if (b == 0)
            return TDsFilterValue::error();
        // The quotient is a float even when it comes out even: 6 / 3 gives 2.0, so further
        // arithmetic on it runs in doubles.
        return TDsFilterValue::fromFloat(double(a) / double(b));
    default:
        return TDsFilterValue::error();
    }
}

TDsFilterValue combineFloats(double a, Kind op, double b)
{
    if (IsComparisonKind(op))
        return compare(op, a, b);
    switch (op) {
    case Kind::Plus:
        return TDsFilterValue::fromFloat(a + b);
    case Kind::Minus:
        return TDsFilterValue::fromFloat(a - b);
    case Kind::Multiply:
        return TDsFilterValue::fromFloat(a * b);
    case Kind::Divide:
        // Negative zero equals 0 too, so it is also refused as a divisor.
        if (b == 0)
            return TDsFilterValue::error();
        return TDsFilterValue::fromFloat(a / b);
    default:
        return TDsFilterValue::error();
    }
}

TDsFilterValue combineNumbers(const TDsFilterValue &left, Kind op, const TDsFilterValue &right)
{
    // Only two integers use the wrapping 32-bit arithmetic. One float operand takes both sides to
    // double, so 2147483647 + 1.0 does not wrap.
    if (left.kind == Kind::Integer && right.kind == Kind::Integer)
        return combineIntegers(left.integer, op, right.integer);
    return combineFloats(left.asDouble(), op, right.asDouble());
}

TDsFilterValue combineBooleans(bool a, Kind op, bool b)
{
    // Compared as 0 and 1, so false is less than true.
    if (IsComparisonKind(op))
        return compare(op, int(a), int(b));
    switch (op) {
    case Kind::And:
        return TDsFilterValue::fromBoolean(a && b);
    case Kind::Or:
        return TDsFilterValue::fromBoolean(a || b);
    case Kind::Xor:
        return TDsFilterValue::fromBoolean(a != b);
    default:
        return TDsFilterValue::error();
    }
}

// The kind of a sum or difference of two temporal kinds, or Error for a pair
// that does not combine.
Kind temporalResult(Kind a, Kind b)
{
    const auto dateLike = [](Kind k) { return k == Kind::Date || k == Kind::DateTime; };
    // A time goes only with another time; a time with a date or a date-time is an error.
    if (a == Kind::Time || b == Kind::Time)
        return a == b ? Kind::Time : Kind::Error;
    // Two dates stay a date; one date-time in the pair makes the result a date-time.
    if (dateLike(a) && dateLike(b))
        return a == Kind::Date && b == Kind::Date ? Kind::Date : Kind::DateTime;
    return Kind::Error;
}

TDsFilterValue combineTemporal(const TDsFilterValue &left, Kind op, const TDsFilterValue &right)
{
    // Checked before the operator, so a pair that does not combine is an error for comparisons
    // too, even for '<>'.
    const Kind result = temporalResult(left.kind, right.kind);
    if (result == Kind::Error)
        return TDsFilterValue::error();
    if (IsComparisonKind(op))
        return compare(op, left.number, right.number);
    if (op == Kind::Plus)
        return TDsFilterValue::fromDateTime(result, left.number + right.number);
    // A difference keeps the temporal kind: a date minus a date is a Date value, not an integer
    // count of days.
    if (op == Kind::Minus)
        return TDsFilterValue::fromDateTime(result, left.number - right.number);
    return TDsFilterValue::error();
}

// Plain equality: the same length and every character equal, ignoring case
// when asked.
bool sameText(QStringView a, QStringView b, bool caseInsensitive)
{
    return a.compare(b, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

// The string '=': the left text against the right one as a mask, '?' one
// character and '*' any run.
bool matchesMask(const QString &text, const QString &mask, bool caseInsensitive)
{
    return caseInsensitive ? MatchMaskText(text, mask, u'?', u'*') : MatchMask(text, mask, u'?', u'*');
}

TDsFilterValue combineStrings(const QString &a, Kind op, const QString &b, std::uint8_t options)
{
    const bool caseInsensitive = options & DsFilterCaseInsensitive;
    switch (op) {
    case Kind::Equal:
        // With this option '?' and '*' are ordinary characters and the whole text must match.
        // Without it 'ABC' = 'A*' is true.
        if (options & DsFilterNoPartialCompare)
            return TDsFilterValue::fromBoolean(sameText(a, b, caseInsensitive));
        return TDsFilterValue::fromBoolean(matchesMask(a, b, caseInsensitive));
    // Wildcards are not read here, whatever the options: 'ABC' <> 'A*' is true because the texts
    // differ.
    case Kind::NotEqual:
        return TDsFilterValue::fromBoolean(!sameText(a, b, caseInsensitive));
    case Kind::Greater:
    case Kind::Less:
    case Kind::GreaterEqual:
    case Kind::LessEqual:
        // The sign of the text comparison is tested against 0 with the same operator, so a > b
        // becomes result > 0.
        return compare(op, DsCompareText(a, b, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive), 0);
    case Kind::Plus:
        return TDsFilterValue::string(a + b);
    default:
        return TDsFilterValue::error();
    }
}

// A string taken as a value of the other operand's kind: a float ('.' as the
// decimal point) for numbers; a date, time or date-time by the local format.
std::optional<TDsFilterValue> convertString(const QString &text, Kind to)
{
    // Gives the parsed value the requested kind, or passes on that the text could not be read.
    const auto temporal = [to](const auto &converted, auto toDays) -> std::optional<TDsFilterValue> {
        if (!converted)
            return std::nullopt;
        return TDsFilterValue::fromDateTime(to, toDays(*converted));
    };
    switch (to) {
    case Kind::Integer:
    case Kind::Float:
        // The result is a float even beside an integer, so '7' + 1 is computed in doubles and
        // gives 8.0.
        if (const auto number = plat::textToNumber(text.trimmed()))
            return TDsFilterValue::fromFloat(*number);
        return std::nullopt;
    case Kind::Date:
        return temporal(plat::textToDate(text), [](QDate date) { return plat::toDayNumber(date); });
    // The time is set on the zero date, so that it becomes a day number like the other temporal
    // values.
    case Kind::Time:
        return temporal(plat::textToTime(text),
                        [](QTime time) { return plat::toDayNumber(plat::zeroDate(), time); });
    case Kind::DateTime:
        return temporal(plat::textToDateTime(text),
                        [](const QDateTime &dateTime) { return plat::toDayNumber(dateTime); });
    // Booleans end up here: no text converts to one, so a string beside a boolean gives the error
    // value.
    default:
        return std::nullopt;
    }
}

TDsFilterValue combineWithNull(const TDsFilterValue &left, Kind op, const TDsFilterValue &right)
{
    // With the null on the left only another null is equal. The order of the operands matters:
    // NULL = '' is false, while '' = NULL below is true.
    if (left.kind == Kind::Null) {
        if (op == Kind::Equal)
            return TDsFilterValue::fromBoolean(right.kind == Kind::Null);
        if (op == Kind::NotEqual)
            return TDsFilterValue::fromBoolean(right.kind != Kind::Null);
        return TDsFilterValue::error();
    }
    // A null on the right only.
    if (left.kind == Kind::String) {
        // An empty string counts as null here. One that holds blanks does not, since the text is
        // not trimmed.
        if (op == Kind::Equal)
            return TDsFilterValue::fromBoolean(left.text.isEmpty());
        if (op == Kind::NotEqual)
            return TDsFilterValue::fromBoolean(!left.text.isEmpty());
        return TDsFilterValue::error();
    }
    // For the remaining kinds 5 <> NULL is true, but 5 = NULL is the error value rather than
    // false.
    return op == Kind::NotEqual ? TDsFilterValue::fromBoolean(true) : TDsFilterValue::error();
}

} // namespace

TDsFilterValue combine(const TDsFilterValue &left, DsFilterKind op, const TDsFilterValue &right,
                       std::uint8_t options)
{
    if (left.isError() || right.isError() || op == Kind::Not)
        return TDsFilterValue::error();
    // Must come before the string conversion, which has no case for null and would turn '' = NULL
    // into an error.
    if (left.kind == Kind::Null || right.kind == Kind::Null)
        return combineWithNull(left, op, right);

    if (left.kind == Kind::String && right.kind == Kind::String)
        return combineStrings(left.text, op, right.text, options);
    // The second call goes no deeper: a converted value is a float or temporal, not a string. '10'
    // > 9 is thus compared as 10.0 > 9 and is true, where a text comparison would look at the
    // characters.
    if (left.kind == Kind::String) {
        const auto converted = convertString(left.text, right.kind);
        return converted ? combine(*converted, op, right, options) : TDsFilterValue::error();
    }
    if (right.kind == Kind::String) {
        const auto converted = convertString(right.text, left.kind);
        return converted ? combine(left, op, *converted, options) : TDsFilterValue::error();
    }

    if (left.kind == Kind::Boolean && right.kind == Kind::Boolean)
        return combineBooleans(left.boolean, op, right.boolean);
    if (left.isNumeric() && right.isNumeric())
        return combineNumbers(left, op, right);
    if (left.isTemporal() && right.isTemporal())
        return combineTemporal(left, op, right);
    // Kinds that do not mix end here, such as a boolean with a number or a number with a date.
    return TDsFilterValue::error();
}

} // namespace dsfilter

/*
 * Holds the built-in functions of the filter language and the table that findFunction searches by
 * name. A function gets its evaluated arguments and the field source, which only FIELD uses, and
 * returns the error value when an argument has the wrong kind. The functions index their arguments
 * without checking how many there are, so a caller must first compare the number with the one in
 * the table entry.
 */
#include "dbf/filter/DsFilterEvalFunctions.h"

#include "platform/text/FloatFormat.h"
#include "platform/text/NumberText.h"

#include <array>
#include <cmath>
#include <limits>

namespace dsfilter
{
namespace
{

using Args = std::span<const TDsFilterValue>;
using Kind = DsFilterKind;

bool isString(const TDsFilterValue &value)
{
    return value.kind == Kind::String;
}

// Cuts toward zero, so -2.7 gives -2. The result is a float even for an integer argument.
TDsFilterValue trunc(Args args, const DsFilterFieldSource &)
{
    if (!args[0].isNumeric())
        return TDsFilterValue::error();
    return TDsFilterValue::fromFloat(std::trunc(args[0].asDouble()));
}

// 2.5 gives 2 and 3.5 gives 4, as floats. nearbyint follows the current rounding mode, which is to
// nearest even by default.
TDsFilterValue round(Args args, const DsFilterFieldSource &)
{
    if (!args[0].isNumeric())
        return TDsFilterValue::error();
    // Halves to even, as the engine rounds everywhere.
    return TDsFilterValue::fromFloat(std::nearbyint(args[0].asDouble()));
}

TDsFilterValue frac(Args args, const DsFilterFieldSource &)
{
    if (!args[0].isNumeric())
        return TDsFilterValue::error();
    const double value = args[0].asDouble();
    // The sign stays with the fraction: -2.75 gives -0.75.
    return TDsFilterValue::fromFloat(value - std::trunc(value));
}

TDsFilterValue strToInt(Args args, const DsFilterFieldSource &)
{
    if (!isString(args[0]))
        return TDsFilterValue::error();
    // Leading blanks are allowed; the rest must be a 32-bit decimal integer.
    QStringView text = args[0].text;
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    const auto value = plat::textToInteger(text);
    // Tested before the narrowing below, so 2147483648 is an error and does not wrap to a negative
    // number.
    if (!value || *value < std::numeric_limits<qint32>::min() || *value > std::numeric_limits<qint32>::max())
        return TDsFilterValue::error();
    return TDsFilterValue::fromInteger(qint32(*value));
}

TDsFilterValue strToFloat(Args args, const DsFilterFieldSource &)
{
    if (!isString(args[0]))
        return TDsFilterValue::error();
    // Parsed by localTextToFloat, not by the textToNumber that combine() uses for a string beside
    // a number, so the two need not accept the same texts.
    const auto value = plat::localTextToFloat(args[0].text);
    return value ? TDsFilterValue::fromFloat(*value) : TDsFilterValue::error();
}

TDsFilterValue intToStr(Args args, const DsFilterFieldSource &)
{
    // A float is refused even when it is whole: INTTOSTR(6 / 3) is an error because division gives
    // a float. FLOATTOSTR refuses integers in the same way.
    if (args[0].kind != Kind::Integer)
        return TDsFilterValue::error();
    return TDsFilterValue::string(QString::number(args[0].integer));
}

TDsFilterValue floatToStr(Args args, const DsFilterFieldSource &)
{
    if (args[0].kind != Kind::Float)
        return TDsFilterValue::error();
    return TDsFilterValue::string(plat::floatToText(args[0].number));
}

TDsFilterValue upper(Args args, const DsFilterFieldSource &)
{
    if (!isString(args[0]))
        return TDsFilterValue::error();
    return TDsFilterValue::string(args[0].text.toUpper());
}

TDsFilterValue lower(Args args, const DsFilterFieldSource &)
{
    if (!isString(args[0]))
        return TDsFilterValue::error();
    return TDsFilterValue::string(args[0].text.toLower());
}

TDsFilterValue field(Args args, const DsFilterFieldSource &fields)
{
    if (!isString(args[0]))
        return TDsFilterValue::error();
    // The name is an ordinary string value, so an expression can compute it. An unknown name gives
    // the error value.
    const int index = fields.findField(args[0].text);
    if (index < 0)
        return TDsFilterValue::error();
    // No null test: the accessors answer for a null field too.
    return readField(fields, index);
}

// 1-based position of the first occurrence of needle in text, 0 when absent
// (also for an empty needle).
qint32 position(const QString &needle, const QString &text)
{
    // Without this test indexOf would find an empty needle at index 0 and the result would be 1.
    if (needle.isEmpty())
        return 0;
    // indexOf gives -1 for no match, which becomes 0; 'B' in 'ABC' is at index 1 and gives 2.
    return qint32(text.indexOf(needle) + 1);
}

TDsFilterValue pos(Args args, const DsFilterFieldSource &)
{
    if (!isString(args[0]) || !isString(args[1]))
        return TDsFilterValue::error();
    return TDsFilterValue::fromInteger(position(args[0].text, args[1].text));
}

TDsFilterValue posText(Args args, const DsFilterFieldSource &)
{
    if (!isString(args[0]) || !isString(args[1]))
        return TDsFilterValue::error();
    // Both texts are uppercased and then searched as in POS, so 'b' is found in 'ABC' at 2.
    return TDsFilterValue::fromInteger(position(args[0].text.toUpper(), args[1].text.toUpper()));
}

// COPY('ABCDE', 2, 3) gives 'BCD'. A start of -5 counts as 1 and does not shorten the length, so
// COPY('ABCDE', -5, 2) gives 'AB'.
TDsFilterValue copy(Args args, const DsFilterFieldSource &)
{
    if (!isString(args[0]) || args[1].kind != Kind::Integer || args[2].kind != Kind::Integer)
        return TDsFilterValue::error();
    const QString &text = args[0].text;
    // A start before the first character counts from the first; a start
    // beyond the end or a length below 1 gives an empty string.
    const qint64 start = std::max<qint64>(args[1].integer, 1);
    const qint64 count = args[2].integer;
    // A negative length must not reach mid(), which would take it as everything up to the end.
    if (start > text.size() || count < 1)
        return TDsFilterValue::string(QString());
    return TDsFilterValue::string(
        text.mid(qsizetype(start - 1), qsizetype(std::min<qint64>(count, text.size()))));
}

TDsFilterValue trim(Args args, const DsFilterFieldSource &)
{
    if (!isString(args[0]))
        return TDsFilterValue::error();
    // Blanks and control characters go at both ends.
    const QString &text = args[0].text;
    qsizetype first = 0;
    qsizetype last = text.size();
    // Characters up to code 32 are cut, so a no-break space stays. In an all-blank text first
    // reaches last, the second loop does nothing and the result is empty.
    while (first < last && text[first] <= u' ')
        ++first;
    while (last > first && text[last - 1] <= u' ')
        --last;
    return TDsFilterValue::string(text.mid(first, last - first));
}

// Each row holds the name, the number of arguments and the function. A new row needs the array
// size raised with it. POS and POSSTR are two names for one function.
constexpr std::array<DsFilterFunction, 15> kFunctions{{
    {u"TRUNC", 1, trunc},
    {u"ROUND", 1, round},
    {u"FRAC", 1, frac},
    {u"STRTOINT", 1, strToInt},
    {u"STRTOFLOAT", 1, strToFloat},
    {u"INTTOSTR", 1, intToStr},
    {u"FLOATTOSTR", 1, floatToStr},
    {u"UPPER", 1, upper},
    {u"LOWER", 1, lower},
    {u"FIELD", 1, field},
    {u"POS", 2, pos},
    {u"POSSTR", 2, pos},
    {u"POSTEXT", 2, posText},
    {u"COPY", 3, copy},
    {u"TRIM", 1, trim},
}};

} // namespace

const DsFilterFunction *findFunction(QStringView name)
{
    // The pointer leads into the constant table, so it stays valid for the whole run and is not to
    // be freed.
    for (const DsFilterFunction &function : kFunctions)
        if (name.compare(QStringView(function.name), Qt::CaseInsensitive) == 0)
            return &function;
    return nullptr;
}

} // namespace dsfilter

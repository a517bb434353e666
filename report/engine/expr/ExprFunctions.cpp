/*
 * Looks up and evaluates the built-in functions of the expression language. A word is turned into
 * a function number, the number gives the count of arguments, and the evaluation then works on an
 * array of that many values. Text functions and those of several arguments are handled directly,
 * the remaining numeric ones by a helper that reports domain errors. The result is handed over
 * only when its number is finite. One table supplies the names, numbers and arities, so its order
 * matters throughout.
 */
#include "report/engine/expr/ExprFunctions.h"

#include "platform/text/FloatFormat.h"
#include "platform/text/cp1250.h"
#include "report/engine/expr/ExprError.h"
#include "report/engine/expr/TextToFloat.h"

#include <array>
#include <cmath>
#include <numbers>

namespace vyrazy
{
namespace
{

struct FunctionInfo {
    const char *name;
    int arity;
};

// A function's number is its index here plus one, so the rows must keep the order of the Function
// enumerators: "MAX" at index 3 is fnMax, 4.
constexpr std::array<FunctionInfo, 27> kFunctions = {{
    {"ABS", 1},    {"INT", 1},    {"SGN", 1},   {"MAX", 2},   {"MIN", 2},   {"IIF", 3},   {"LEFT", 2},
    {"RIGHT", 2},  {"SUBSTR", 3}, {"UPPER", 1}, {"LOWER", 1}, {"LTRIM", 1}, {"RTRIM", 1}, {"ALLTRIM", 1},
    {"FORMAT", 2}, {"SIN", 1},    {"COS", 1},   {"TAN", 1},   {"COTG", 1},  {"EXP", 1},   {"LOG", 1},
    {"ASIN", 1},   {"ACOS", 1},   {"ATAN", 1},  {"ACOTG", 1}, {"CHR", 1},   {"ORD", 1},
}};

// Starts at 1 because 0 is the lookup's answer for a word that is no function.
enum Function {
    fnAbs = 1,
    fnInt,
    fnSgn,
    fnMax,
    fnMin,
    fnIif,
    fnLeft,
    fnRight,
    fnSubstr,
    fnUpper,
    fnLower,
    fnLtrim,
    fnRtrim,
    fnAlltrim,
    fnFormat,
    fnSin,
    fnCos,
    fnTan,
    fnCotg,
    fnExp,
    fnLog,
    fnAsin,
    fnAcos,
    fnAtan,
    fnAcotg,
    fnChr,
    fnOrd,
};

// A text value also carries a number, which the finiteness check at the end of the evaluation
// looks at too.
TCalcType textValue(const QString &text, double number, bool isNull)
{
    return TCalcType{ckText, number, text, isNull};
}

// A count or position argument, truncated toward zero and kept within [0, limit]
// without converting an out-of-range double to an integer.
qsizetype countWithin(double number, qsizetype limit)
{
    const double truncated = std::trunc(number);
    // Negated so that NaN gives 0 as well. With a limit of 5, 2.9 gives 2, -3 gives 0 and 1e300
    // gives 5.
    if (!(truncated > 0))
        return 0;
    return truncated >= double(limit) ? limit : qsizetype(truncated);
}

// Covers everything up to U+0020, tabs and line ends included; a no-break space (U+00A0) is kept.
bool isBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

QString trimmed(const QString &text, bool leading, bool trailing)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (leading && begin < end && isBlankOrControl(text[begin]))
        ++begin;
    // Stops at begin, so a text of blanks alone, already used up by the leading loop, comes out
    // empty.
    while (trailing && end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Case mapping limited to Windows-1250: a letter whose other case has no byte there
// (the micro sign's capital is Greek) stays as it is.
QString changedCase(const QString &text, bool upper)
{
    QString out = text;
    for (QChar &c : out) {
        const QChar mapped = upper ? c.toUpper() : c.toLower();
        unsigned char byte = 0;
        if (plat::unicodeToCp1250(mapped.unicode(), byte))
            c = mapped;
    }
    return out;
}

// The Windows-1250 code of the first character; an empty text gives 0 and a character outside the
// code page gives the replacement code.
int ordinal(const QString &text)
{
    if (text.isEmpty())
        return 0;
    unsigned char byte = 0;
    return plat::unicodeToCp1250(text[0].unicode(), byte) ? byte : plat::kCp1250Replacement;
}

QString character(double code)
{
    // Written as a negated range so that NaN is refused too; code 0 gives an empty text, not a NUL
    // character.
    if (!(code >= 1 && code <= 255))
        return {};
    return QString(QChar(plat::cp1250ToUnicode(static_cast<unsigned char>(code))));
}

// The functions of one number argument; false for a domain error.
bool numeric(int number, double x, double &y)
{
    switch (number) {
    case fnAbs:
        y = std::fabs(x);
        return true;
    case fnInt:
        y = std::trunc(x);
        return true;
    case fnSgn:
        y = x > 0 ? 1 : x < 0 ? -1 : 0;
        return true;
    case fnSin:
        y = std::sin(x);
        return true;
    case fnCos:
        y = std::cos(x);
        return true;
    case fnTan:
        y = std::sin(x) / std::cos(x);
        // The quotient is computed before the test, but the caller drops y when false comes back.
        return std::cos(x) != 0;
    case fnCotg:
        y = std::cos(x) / std::sin(x);
        return std::sin(x) != 0;
    case fnExp:
        y = std::exp(x);
        // An overflow to infinity is not caught here; the caller's finiteness check turns it into
        // a domain error.
        return true;
    case fnLog:
        y = std::log(x);
        return x > 0;
    case fnAsin:
        y = std::asin(x);
        return x >= -1 && x <= 1;
    case fnAcos:
        y = std::acos(x);
        return x >= -1 && x <= 1;
    case fnAtan:
        y = std::atan(x);
        return true;
    case fnAcotg:
        // Gives angles between 0 and pi without a jump at zero: for -1 it is pi/2 + pi/4, not
        // -pi/4.
        y = std::numbers::pi / 2 - std::atan(x);
        return true;
    }
    return false;
}

} // namespace

// The comparison is exact, so the word must already be in upper case.
int BuiltinFunctionNumber(const QString &upperWord)
{
    for (size_t i = 0; i < kFunctions.size(); ++i) {
        if (upperWord == QLatin1StringView(kFunctions[i].name))
            return int(i) + 1;
    }
    return 0;
}

int BuiltinFunctionArity(int number)
{
    // The checked access throws std::out_of_range for 0 or any other number outside the table.
    return kFunctions.at(size_t(number - 1)).arity;
}

// args must hold as many values as the function's arity. On exprDomain, result keeps its old
// value.
int ApplyBuiltinFunction(int number, const TCalcType *args, TCalcType &result)
{
    const int arity = BuiltinFunctionArity(number);
    bool isNull = false;
    // One null argument makes the result null, yet the value is still computed, so a null argument
    // can also end in a domain error.
    for (int i = 0; i < arity; ++i)
        isNull = isNull || args[i].IsNull;
    const TCalcType &a = args[0];
    const QString &s = a.Text;

    TCalcType out;
    switch (number) {
    case fnMax:
        out = NumberValue(args[1].Number > a.Number ? args[1].Number : a.Number, isNull);
        break;
    case fnMin:
        out = NumberValue(args[1].Number < a.Number ? args[1].Number : a.Number, isNull);
        break;
    case fnIif: {
        // Only a condition above zero picks the second argument; zero and negative numbers pick
        // the third. The result is a text only if both branches are, and a null in the branch not
        // chosen still makes it null.
        const TCalcType &chosen = a.Number > 0 ? args[1] : args[2];
        const bool bothTexts = args[1].Kind == ckText && args[2].Kind == ckText;
        out = TCalcType{bothTexts ? ckText : ckNumber, chosen.Number, chosen.Text, isNull};
        break;
    }
    case fnLeft:
        out = textValue(s.left(countWithin(args[1].Number, s.size())), 0, isNull);
        break;
    case fnRight:
        out = textValue(s.right(countWithin(args[1].Number, s.size())), 0, isNull);
        break;
    case fnSubstr: {
        // Positions count from 1, and a start below 1 is taken as 1. For "ABCDE", 2, 3 from is 1
        // and the result "BCD"; a start of 9 is cut to 6, so from is 5 and the result is empty.
        const qsizetype from = std::max<qsizetype>(countWithin(args[1].Number, s.size() + 1), 1) - 1;
        out = textValue(s.mid(from, countWithin(args[2].Number, s.size())), 0, isNull);
        break;
    }
    case fnUpper:
    case fnLower:
        out = textValue(changedCase(s, number == fnUpper), a.Number, isNull);
        break;
    case fnLtrim:
    case fnRtrim:
    case fnAlltrim: {
        // LTRIM and RTRIM each switch off the other end, ALLTRIM neither. The number is read anew
        // from the shortened text.
        const QString text = trimmed(s, number != fnRtrim, number != fnLtrim);
        out = textValue(text, TextToFloat(text), isNull);
        break;
    }
    case fnFormat:
        out = textValue(plat::formatFloat(args[1].Text, a.Number), a.Number, isNull);
        break;
    case fnChr: {
        // Rounded, unlike the counts above, which are truncated: 65.7 gives character 66.
        const double code = std::nearbyint(a.Number);
        out = textValue(character(code), code, isNull);
        break;
    }
    case fnOrd:
        out = NumberValue(ordinal(s), isNull);
        break;
    default: {
        double y = 0;
        if (!numeric(number, a.Number, y))
            return exprDomain;
        out = NumberValue(y, isNull);
        break;
    }
    }
    // Checked for texts as well as numbers, since both kinds carry a number.
    if (!std::isfinite(out.Number))
        return exprDomain;
    result = out;
    return exprOk;
}

} // namespace vyrazy

void GetBuiltinFunctionNames(QStringList &list)
{
    // The brackets hold one comma fewer than the arguments, as in "ABS()" and "SUBSTR(,,)".
    for (const vyrazy::FunctionInfo &f : vyrazy::kFunctions)
        list.append(QLatin1StringView(f.name) + u'(' + QString(f.arity - 1, u',') + u')');
}

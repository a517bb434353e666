/*
 * Ranks the operators and computes their results on values that carry a number, a text and a null
 * flag together. The priorities decide when a waiting operator is applied. The apply functions
 * then overwrite their operand, or the left one of two, and return an error code; on an error that
 * operand keeps its old value. IN reads text again and runs a scanner of its own over the right
 * side.
 */
#include "report/engine/expr/ExprOperators.h"

#include "report/engine/expr/ExprError.h"
#include "report/engine/expr/ExprScanner.h"
#include "report/engine/expr/TextToFloat.h"

#include <cmath>

namespace vyrazy
{
namespace
{

// True means above zero: 0.5 is true, 0 and -1 are false. The test x <= 0 in NOT is the opposite
// of this one and has to change with it.
bool isTrue(const TCalcType &value)
{
    return value.Number > 0;
}

bool equal(const TCalcType &a, const TCalcType &b)
{
    // Only two texts are compared as texts; every other pairing compares the numbers that both
    // sides carry.
    if (a.Kind == ckText && b.Kind == ckText)
        return a.Text == b.Text;
    return a.Number == b.Number;
}

// IN: the right text is a comma-separated list of number literals, text literals,
// references and raw items; errors inside the items are ignored.
bool inList(const TCalcType &needle, const QString &list, IdentResolver *resolver)
{
    ExprScanner scanner(list, resolver);
    while (!scanner.atEnd()) {
        while (!scanner.atEnd() && scanner.current() == u' ')
            scanner.advance();
        if (scanner.atEnd())
            break;
        TCalcType item;
        const QChar c = scanner.current();
        if (isDigit(c)) {
            scanner.readNumber(item);
        } else if (c == u'\'') {
            scanner.readText(item);
        } else if (isPrefix(c)) {
            scanner.readReference(item);
        } else {
            // Leading blanks are gone by now but trailing ones stay: in "Jan ,Feb" the first item
            // is "Jan " and does not match "Jan".
            item.Text = scanner.readUpToComma();
            item.Number = TextToFloat(item.Text);
        }
        // Zero matches only through equal texts: 1 IN '1.0' holds by number, but 0 IN '0.0' fails
        // because "0" and "0.0" differ.
        if (item.Text == needle.Text || (item.Number != 0 && item.Number == needle.Number))
            return true;
        if (!scanner.skipPastComma())
            break;
    }
    return false;
}

} // namespace

// Without parentheses, 1<2 AND 3>2 groups as (1 < (2 AND 3)) > 2: the AND gives 1, 1<1 gives 0,
// and 0>2 gives 0.
int OperatorPriority(Operator op)
{
    switch (op) {
    case Operator::Not:
    case Operator::Negate:
        return 254;
    case Operator::Power:
        return 253;
    case Operator::Multiply:
    case Operator::Divide:
    case Operator::And:
        return 252;
    case Operator::Add:
    case Operator::Subtract:
    case Operator::Or:
        return 251;
    case Operator::Equal:
    case Operator::NotEqual:
    case Operator::Less:
    case Operator::Greater:
    case Operator::LessEqual:
    case Operator::GreaterEqual:
    case Operator::In:
        return 250;
    }
    return 250;
}

bool IsPrefixOperator(Operator op)
{
    return op == Operator::Not || op == Operator::Negate;
}

int ApplyPrefixOperator(Operator op, TCalcType &operand)
{
    const double x = operand.Number;
    const double result = op == Operator::Not ? (x <= 0 ? 1 : 0) : -x;
    if (!std::isfinite(result))
        return exprDomain;
    operand = NumberValue(result, operand.IsNull);
    return exprOk;
}

int ApplyBinaryOperator(Operator op, TCalcType &left, const TCalcType &right, IdentResolver *resolver)
{
    const double a = left.Number;
    const double b = right.Number;
    const bool isNull = left.IsNull || right.IsNull;
    if (op == Operator::Add) {
        // A value carries both readings: + adds the numbers and joins the texts.
        const double sum = a + b;
        if (!std::isfinite(sum))
            return exprDomain;
        const bool bothTexts = left.Kind == ckText && right.Kind == ckText;
        // For the literals 1 + 2 this stores the number 3 and the text "12", with the kind number.
        left = TCalcType{bothTexts ? ckText : ckNumber, sum, left.Text + right.Text, isNull};
        return exprOk;
    }

    double result = 0;
    switch (op) {
    case Operator::Power:
        // Negation binds tighter than ^, so -2^2 arrives with a = -2 and is refused, as is 0^2.
        if (a <= 0)
            return exprDomain;
        result = std::pow(a, b);
        break;
    case Operator::Multiply:
        result = a * b;
        break;
    case Operator::Divide:
        if (b == 0)
            return exprDomain;
        result = a / b;
        break;
    case Operator::And:
        result = isTrue(left) && isTrue(right);
        break;
    case Operator::Subtract:
        result = a - b;
        break;
    case Operator::Or:
        result = isTrue(left) || isTrue(right);
        break;
    case Operator::Equal:
        result = equal(left, right);
        break;
    case Operator::NotEqual:
        result = !equal(left, right);
        break;
    case Operator::Less:
        result = a < b;
        break;
    case Operator::Greater:
        result = a > b;
        break;
    case Operator::LessEqual:
        result = a <= b;
        break;
    case Operator::GreaterEqual:
        result = a >= b;
        break;
    case Operator::In:
        result = !right.Text.isEmpty() && inList(left, right.Text, resolver);
        break;
    case Operator::Add:
    case Operator::Not:
    case Operator::Negate:
        break;
    }
    // Catches overflow such as 10^400 before the left operand is overwritten.
    if (!std::isfinite(result))
        return exprDomain;
    left = NumberValue(result, isNull);
    return exprOk;
}

} // namespace vyrazy

#pragma once
// The operators of the expression language and what they compute.

#include "report/engine/expr/TCalcType.h"

class IdentResolver;

namespace vyrazy
{

enum class Operator {
    Not,
    Negate,
    Power,
    Multiply,
    Divide,
    And,
    Add,
    Subtract,
    Or,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    In,
};

// Higher binds tighter. Comparisons bind looser than AND and OR: templates rely on it.
int OperatorPriority(Operator op);
bool IsPrefixOperator(Operator op);

// Replaces `operand` with the result of a prefix operator.
int ApplyPrefixOperator(Operator op, TCalcType &operand);
// Replaces `left` with the result; IN resolves the references in its list.
int ApplyBinaryOperator(Operator op, TCalcType &left, const TCalcType &right, IdentResolver *resolver);

} // namespace vyrazy

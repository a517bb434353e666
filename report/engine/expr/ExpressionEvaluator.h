#pragma once
// The operator-precedence evaluator of report expressions such as
// IIF(#3>0, #3*1.21, 0) or LEFT(#2, 10) + ' ' + &1. It keeps one operator stack and
// one value stack of 19 slots each; every evaluation starts from a clean state.

#include "report/engine/expr/ExprOperators.h"
#include "report/engine/expr/TCalcType.h"

#include <QString>
#include <array>

class IdentResolver;

class ExpressionEvaluator
{
public:
    // `resolver` answers the #, & and @ references; it may be null.
    explicit ExpressionEvaluator(IdentResolver *resolver);

    // Returns an ExprError code. `value` receives the result (on an error whatever
    // was computed so far); `position` the 0-based index of the token being
    // processed when the evaluation stopped, the text's length for an unclosed (.
    // An empty text gives the empty value and leaves `position` alone.
    int Evaluate(const QString &text, TCalcType &value, int &position);

private:
    static constexpr int kSlots = 19;

    struct StackEntry {
        enum Kind { Parenthesis, Comma, Operator, Function };
        Kind kind;
        vyrazy::Operator op = vyrazy::Operator::Add; // Operator
        int function = 0;                            // Function: its number
        int priority = 0;                            // Parenthesis: its depth
    };

    // What the scanner hands to operator handling.
    enum class OperatorToken { Binary, Not, Minus, Close, Comma, Terminator };

    void reset();
    void scan(const QString &text);
    void finish(const QString &text);
    void operand(int readError, const TCalcType &value);
    void word(const QString &word);
    void openParenthesis();
    void comma();
    void operatorCharacter(QChar first, QChar second, int &length);
    void handleOperator(OperatorToken token, vyrazy::Operator op = vyrazy::Operator::Add);
    // Pops and applies every entry of at least `priority`; a ) stops after its own (.
    void reduce(int priority);
    void apply(int slot);
    void push(const StackEntry &entry);
    bool atOperandPlace() const { return m_afterOperator || m_afterOpen || m_atStart; }

    IdentResolver *m_resolver;
    // Slot 0 is unused so that slot numbers match the stacks' "Top".
    std::array<StackEntry, kSlots + 1> m_operators{};
    std::array<TCalcType, kSlots + 1> m_values{};
    int m_top = 1; // next free operator slot; an operand read now goes to this value slot
    int m_depth = 0;
    std::array<int, kSlots + 1> m_commasSeen{};
    std::array<int, kSlots + 1> m_commasAllowed{};
    int m_commaPriority = 100;
    int m_pendingFunction = 0;
    bool m_afterOperator = false;
    bool m_afterOpen = false;
    bool m_atStart = true;
    bool m_operandExpected = true;
    int m_error = 0;
    int m_position = 0;
};

// Evaluates with the process-wide resolver (IdentResolver::Installed()).
int EvaluateExpression(const QString &text, TCalcType &value, int &position);

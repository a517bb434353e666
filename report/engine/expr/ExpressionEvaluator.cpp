/*
 * Evaluates an expression in one pass from left to right, without building a tree. scan hands each
 * token to a handler, which checks that it may stand there and then stores a value or stacks an
 * operator. Before a binary operator, comma or closing parenthesis takes effect, reduce applies
 * the waiting entries that bind at least as tightly; finish does the same at the end of the text.
 * Both stacks share m_top, so an entry's slot also tells where its operands lie. The first error
 * stops the work and is kept in m_error.
 */
#include "report/engine/expr/ExpressionEvaluator.h"

#include "report/engine/expr/ExprError.h"
#include "report/engine/expr/ExprFunctions.h"
#include "report/engine/expr/ExprScanner.h"
#include "report/engine/expr/IdentResolver.h"

#include <utility>

using vyrazy::Operator;

namespace
{
// The priorities form separate bands: a parenthesis has its depth, at most 19, commas count up
// from 100, operators have 250 to 254 and functions 255. An operator therefore never pops a comma
// or a parenthesis, and a comma never pops a parenthesis. New priorities have to keep these bands
// apart.
constexpr int kFunctionPriority = 255;
constexpr int kFirstCommaPriority = 100;
// The end of the text reduces like an = : every pending operator and function.
constexpr int kTerminatorPriority = 250;

// Only <>, <= and >= combine; =< is two operators.
Operator binaryOperator(QChar first, QChar second, int &length)
{
    if (first == u'<' && (second == u'>' || second == u'=')) {
        length = 2;
        return second == u'>' ? Operator::NotEqual : Operator::LessEqual;
    }
    if (first == u'>' && second == u'=') {
        length = 2;
        return Operator::GreaterEqual;
    }
    switch (first.unicode()) {
    case u'*':
        return Operator::Multiply;
    case u'/':
        return Operator::Divide;
    case u'^':
        return Operator::Power;
    case u'=':
        return Operator::Equal;
    case u'<':
        return Operator::Less;
    case u'>':
        return Operator::Greater;
    // Only + gets here, since operatorCharacter deals with ) and - itself.
    default:
        return Operator::Add;
    }
}

} // namespace

ExpressionEvaluator::ExpressionEvaluator(IdentResolver *resolver) : m_resolver(resolver) {}

int ExpressionEvaluator::Evaluate(const QString &text, TCalcType &value, int &position)
{
    // A text of blanks is not empty: it goes through scan without a token and ends in finish as
    // exprMisplaced.
    if (text.isEmpty()) {
        ClearCalcValue(value);
        return exprOk;
    }
    reset();
    scan(text);
    if (m_error == exprOk)
        finish(text);
    // Each reduction leaves its result in the lowest slot it used, so a finished expression ends
    // up in slot 1.
    value = m_values[1];
    position = m_position;
    return m_error;
}

void ExpressionEvaluator::reset()
{
    m_values.fill(TCalcType());
    m_top = 1;
    m_depth = 0;
    m_commaPriority = kFirstCommaPriority;
    m_pendingFunction = 0;
    m_afterOperator = false;
    m_afterOpen = false;
    m_atStart = true;
    m_operandExpected = true;
    m_error = exprOk;
    m_position = 0;
}

void ExpressionEvaluator::scan(const QString &text)
{
    vyrazy::ExprScanner scanner(text, m_resolver);
    while (!scanner.atEnd() && m_error == exprOk) {
        const QChar c = scanner.current();
        if (c == u' ') {
            scanner.advance();
            continue;
        }
        // An error found while reducing points at the token that forced the reduction: in 1/0+2
        // that is the + at 3, in 1/0 the last token, the 0 at 2.
        m_position = int(scanner.pos());
        // A function name is always followed by its argument list.
        if (m_pendingFunction != 0 && c != u'(') {
            m_error = exprMisplaced;
            return;
        }
        TCalcType value;
        if (vyrazy::isDigit(c)) {
            // operand takes the value by reference, so it sees what the reader stored whichever
            // argument is evaluated first. Passing a copy would break that.
            operand(scanner.readNumber(value), value);
        } else if (c == u'\'') {
            operand(scanner.readText(value), value);
        } else if (c == u'[') {
            operand(scanner.readBracketedName(value), value);
        } else if (vyrazy::isPrefix(c)) {
            operand(scanner.readReference(value), value);
        } else if (vyrazy::isWordLetter(c)) {
            word(scanner.readWord());
        } else if (c == u'(') {
            scanner.advance();
            openParenthesis();
        } else if (c == u',') {
            scanner.advance();
            comma();
        } else if (vyrazy::isOperatorChar(c)) {
            int length = 1;
            operatorCharacter(c, scanner.next(), length);
            scanner.advance(length);
        } else {
            m_error = exprMisplaced;
        }
    }
}

void ExpressionEvaluator::finish(const QString &text)
{
    if (m_pendingFunction != 0) {
        m_error = exprMisplaced;
        return;
    }
    // Also rejects a text that stops too early: "1+" and "(" end as exprMisplaced, and only
    // something like "(1" gets on to the check for an unclosed parenthesis.
    handleOperator(OperatorToken::Terminator);
    if (m_error == exprOk && m_depth > 0) {
        m_error = exprUnclosedParen;
        m_position = int(text.size());
    }
}

void ExpressionEvaluator::operand(int readError, const TCalcType &value)
{
    if (readError != exprOk) {
        m_error = readError;
        return;
    }
    if (!atOperandPlace()) {
        m_error = exprMisplaced;
        return;
    }
    // With 19 entries stacked m_top is 20, one past the last value slot.
    if (m_top > kSlots) {
        m_error = exprStackFull;
        return;
    }
    m_values[m_top] = value;
    m_afterOperator = m_afterOpen = m_atStart = m_operandExpected = false;
}

void ExpressionEvaluator::word(const QString &word)
{
    // Taken before m_atStart is cleared, or a function or NOT at the very start would count as
    // misplaced.
    const bool operandPlace = atOperandPlace();
    m_atStart = false;
    if (const int function = vyrazy::BuiltinFunctionNumber(word)) {
        if (!operandPlace) {
            m_error = exprMisplaced;
            return;
        }
        push({.kind = StackEntry::Function, .function = function, .priority = kFunctionPriority});
        if (m_error == exprOk) {
            // Lets the parenthesis that must follow pass the atOperandPlace check in
            // openParenthesis.
            m_afterOpen = true;
            m_pendingFunction = function;
        }
    } else if (word == u"NOT") {
        // NOT starts an operand; after one it would silently drop the value before it.
        if (!operandPlace)
            m_error = exprMisplaced;
        else
            handleOperator(OperatorToken::Not, Operator::Not);
    } else if (word == u"AND") {
        handleOperator(OperatorToken::Binary, Operator::And);
    } else if (word == u"OR") {
        handleOperator(OperatorToken::Binary, Operator::Or);
    } else if (word == u"IN") {
        handleOperator(OperatorToken::Binary, Operator::In);
    } else {
        m_error = exprUnknownWord;
    }
}

void ExpressionEvaluator::openParenthesis()
{
    if (!atOperandPlace()) {
        m_error = exprMisplaced;
        return;
    }
    const int depth = m_depth + 1;
    push({.kind = StackEntry::Parenthesis, .priority = depth});
    if (m_error != exprOk)
        return;
    m_depth = depth;
    m_commasSeen[depth] = 0;
    // A function of two arguments allows one comma. A plain parenthesis allows none, so (1,2)
    // fails with exprTooManyArguments.
    m_commasAllowed[depth] = m_pendingFunction ? vyrazy::BuiltinFunctionArity(m_pendingFunction) - 1 : 0;
    m_pendingFunction = 0;
    m_afterOpen = m_operandExpected = true;
    m_afterOperator = m_atStart = false;
}

void ExpressionEvaluator::comma()
{
    handleOperator(OperatorToken::Comma);
    if (m_error != exprOk)
        return;
    if (m_depth == 0) {
        m_error = exprTooManyArguments;
        return;
    }
    // The next comma must rank above those already stacked, or it would pop them. In a list of
    // three arguments the commas get 100 and 101, so the first stays in place and keeps the
    // arguments in neighbouring slots.
    ++m_commaPriority;
    if (++m_commasSeen[m_depth] > m_commasAllowed[m_depth]) {
        m_error = exprTooManyArguments;
        return;
    }
    // Puts the parser in the same state as after an opening parenthesis, so an argument may begin
    // with a minus sign.
    m_afterOpen = m_operandExpected = true;
    m_afterOperator = false;
}

void ExpressionEvaluator::operatorCharacter(QChar first, QChar second, int &length)
{
    length = 1;
    if (first == u')')
        handleOperator(OperatorToken::Close);
    else if (first == u'-')
        handleOperator(OperatorToken::Minus);
    else
        handleOperator(OperatorToken::Binary, binaryOperator(first, second, length));
}

void ExpressionEvaluator::handleOperator(OperatorToken token, Operator op)
{
    // After an operator only NOT may follow directly: 2*-3 is refused and has to be written
    // 2*(-3).
    if (m_afterOperator && token != OperatorToken::Not) {
        m_error = exprMisplaced;
        return;
    }
    if (m_operandExpected && token != OperatorToken::Not && token != OperatorToken::Minus) {
        m_error = exprMisplaced;
        return;
    }
    switch (token) {
    case OperatorToken::Not:
        // Prefix operators are pushed without reducing, because their operand is still to come and
        // the operators before them must wait for it.
        push({.kind = StackEntry::Operator,
              .op = Operator::Not,
              .priority = vyrazy::OperatorPriority(Operator::Not)});
        break;
    case OperatorToken::Minus:
        if (m_operandExpected) {
            push({.kind = StackEntry::Operator,
                  .op = Operator::Negate,
                  .priority = vyrazy::OperatorPriority(Operator::Negate)});
            break;
        }
        op = Operator::Subtract;
        [[fallthrough]];
    case OperatorToken::Binary: {
        const int priority = vyrazy::OperatorPriority(op);
        // Entries of equal priority are applied too, which groups from the left: 8-3-2 gives 3 and
        // 2^3^2 gives 64.
        reduce(priority);
        if (m_error == exprOk)
            push({.kind = StackEntry::Operator, .op = op, .priority = priority});
        break;
    }
    case OperatorToken::Close: {
        const int priority = m_depth;
        if (--m_depth < 0) {
            m_error = exprUnmatchedClose;
            return;
        }
        reduce(priority); // pops down to and including its own parenthesis; ) is never stacked
        return;
    }
    case OperatorToken::Comma: {
        const int priority = m_commaPriority;
        reduce(priority);
        if (m_error == exprOk)
            push({.kind = StackEntry::Comma, .priority = priority});
        break;
    }
    case OperatorToken::Terminator:
        reduce(kTerminatorPriority);
        break;
    }
    m_afterOperator = true;
}

// In MAX(3,5)+1 the function has slot 1, the parenthesis slot 2 and the comma slot 3, with 3 and 5
// in value slots 3 and 4. The ) pops the comma and the parenthesis and moves the values to slots 2
// and 3. The + then pops MAX, whose result goes to slot 1.
void ExpressionEvaluator::reduce(int priority)
{
    while (m_error == exprOk && m_top > 1 && m_operators[m_top - 1].priority >= priority) {
        const int k = --m_top;
        const StackEntry &entry = m_operators[k];
        switch (entry.kind) {
        case StackEntry::Parenthesis: {
            const int commas = m_commasSeen[entry.priority];
            if (commas != m_commasAllowed[entry.priority]) {
                m_error = exprTooFewArguments;
                return;
            }
            // The arguments move down over the parenthesis, next to their function.
            for (int i = 0; i <= commas; ++i)
                m_values[k + i] = std::move(m_values[k + 1 + i]);
            // Stops here so that outer entries stay stacked. A function before the parenthesis is
            // applied by the next reduction.
            return;
        }
        case StackEntry::Comma:
            // Gives the priority back, so that after a nested call the outer list goes on counting
            // where it was.
            --m_commaPriority;
            break;
        case StackEntry::Operator:
        case StackEntry::Function:
            apply(k);
            break;
        }
    }
}

// An entry in slot k has its left operand in value slot k and its right one in k + 1. Prefix
// operators and functions leave slot k free for their result and take their operands from k + 1
// on.
void ExpressionEvaluator::apply(int slot)
{
    const StackEntry &entry = m_operators[slot];
    if (entry.kind == StackEntry::Function) {
        m_error = vyrazy::ApplyBuiltinFunction(entry.function, &m_values[slot + 1], m_values[slot]);
    } else if (vyrazy::IsPrefixOperator(entry.op)) {
        TCalcType operand = m_values[slot + 1];
        m_error = vyrazy::ApplyPrefixOperator(entry.op, operand);
        if (m_error == exprOk)
            m_values[slot] = operand;
    } else {
        m_error = vyrazy::ApplyBinaryOperator(entry.op, m_values[slot], m_values[slot + 1], m_resolver);
    }
}

void ExpressionEvaluator::push(const StackEntry &entry)
{
    if (m_top > kSlots) {
        m_error = exprStackFull;
        return;
    }
    m_operators[m_top++] = entry;
}

// The resolver is fetched on every call, so a newly installed one serves the next evaluation.
int EvaluateExpression(const QString &text, TCalcType &value, int &position)
{
    return ExpressionEvaluator(IdentResolver::Installed()).Evaluate(text, value, position);
}

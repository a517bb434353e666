/*
 * Builds the evaluation tree by recursive descent and defines the nodes that compute its value.
 * expression(), term() and primary() each read one level of the grammar and return a node that
 * owns everything below it. On a mistake error() supplies an error constant and clears
 * m_wellFormed, and parsing goes on, so the caller gets a root in either case. Nodes copy
 * constants and field numbers and refer to the function entries, so the tokens may go once parsing
 * is done.
 */
#include "dbf/filter/DsFilterEvalTree.h"

#include "dbf/filter/DsFilterEvalCombine.h"

namespace dsfilter
{
namespace
{

using Kind = DsFilterKind;
using NodePtr = std::unique_ptr<DsFilterNode>;

class ConstantNode : public DsFilterNode
{
public:
    explicit ConstantNode(TDsFilterValue value) : m_value(std::move(value)) {}
    TDsFilterValue evaluate(const DsFilterFieldSource &, std::uint8_t) const override { return m_value; }

private:
    TDsFilterValue m_value;
};

class FieldNode : public DsFilterNode
{
public:
    explicit FieldNode(int field) : m_field(field) {}
    TDsFilterValue evaluate(const DsFilterFieldSource &fields, std::uint8_t) const override
    {
        // readField makes no null test, so without this one a null field would count as whatever
        // its accessor answers.
        if (fields.isNull(m_field))
            return TDsFilterValue::null();
        return readField(fields, m_field);
    }

private:
    int m_field;
};

class CallNode : public DsFilterNode
{
public:
    CallNode(const DsFilterFunction &function, std::vector<NodePtr> arguments)
        : m_function(function), m_arguments(std::move(arguments))
    {
    }
    TDsFilterValue evaluate(const DsFilterFieldSource &fields, std::uint8_t options) const override
    {
        std::vector<TDsFilterValue> values;
        values.reserve(m_arguments.size());
        // Every argument is evaluated before the call; null and error values are passed on for the
        // function to judge.
        for (const NodePtr &argument : m_arguments)
            values.push_back(argument->evaluate(fields, options));
        return m_function.compute(values, fields);
    }

private:
    const DsFilterFunction &m_function;
    std::vector<NodePtr> m_arguments;
};

// An operand followed by (operator, operand) pairs of one level, combined from
// left to right in a loop, so a long chain costs no recursion.
class ChainNode : public DsFilterNode
{
public:
    struct Step {
        Kind op;
        NodePtr operand;
    };
    ChainNode(NodePtr first, std::vector<Step> steps) : m_first(std::move(first)), m_steps(std::move(steps))
    {
    }
    TDsFilterValue evaluate(const DsFilterFieldSource &fields, std::uint8_t options) const override
    {
        TDsFilterValue value = m_first->evaluate(fields, options);
        // The value so far is the left side of the next step, so 10 - 4 - 3 is (10 - 4) - 3. No
        // operand is skipped, whatever the left side already is.
        for (const Step &step : m_steps)
            value = combine(value, step.op, step.operand->evaluate(fields, options), options);
        return value;
    }

private:
    NodePtr m_first;
    std::vector<Step> m_steps;
};

// Brackets and calls nest by recursion: deeper text than any filter a user
// writes is refused before it can exhaust the stack.
constexpr int kMaxNesting = 256;

bool isOneLevelOperator(Kind kind)
{
    // Relies on the numbering of DsFilterKind: the range holds the comparisons, AND, OR, XOR, NOT,
    // '+' and '-'. As they share one level, "A = 1 AND B = 2" is read as ((A = 1) AND B) = 2.
    return kind >= Kind::Equal && kind <= Kind::Minus;
}

bool isProductOperator(Kind kind)
{
    return kind == Kind::Multiply || kind == Kind::Divide;
}

// Each reading method starts at the current token and moves on past what it uses. The list must
// not be empty, since current() indexes it without a test.
class Parser
{
public:
    explicit Parser(const std::vector<TDsFilterToken> &tokens) : m_tokens(tokens) {}

    DsFilterTree run()
    {
        NodePtr root = expression();
        // A token other than the end, ')' or ',' left after the whole
        // expression spoils it; an unplaceable token just ends it.
        const Kind next = current().kind;
        if (next != Kind::Error && next != Kind::RParen && next != Kind::Comma)
            root = error();
        return DsFilterTree{std::move(root), m_wellFormed};
    }

private:
    const TDsFilterToken &current() const { return m_tokens[m_pos]; }

    void take()
    {
        // Stops on the last token, the end mark, so taking at the end is harmless and current()
        // stays in range.
        if (m_pos + 1 < m_tokens.size())
            ++m_pos;
    }

    NodePtr error()
    {
        // Not set back anywhere, so one mistake marks the whole tree even when a caller drops the
        // node returned here.
        m_wellFormed = false;
        return std::make_unique<ConstantNode>(TDsFilterValue::error());
    }

    // The operands of this level are whole terms: in 1 + 2 * 3 the product is one operand of the
    // '+'.
    NodePtr expression() { return chain(isOneLevelOperator, &Parser::term); }

    NodePtr term() { return chain(isProductOperator, &Parser::primary); }

    // operand { op operand } for the operators of one level.
    NodePtr chain(bool (*isLevelOperator)(Kind), NodePtr (Parser::*operand)())
    {
        NodePtr first = (this->*operand)();
        std::vector<ChainNode::Step> steps;
        while (isLevelOperator(current().kind)) {
            // Kept before take() makes the next token the current one.
            const Kind op = current().kind;
            take();
            steps.push_back({op, (this->*operand)()});
        }
        // A lone operand is handed up as it is, without a chain around it.
        if (steps.empty())
            return first;
        return std::make_unique<ChainNode>(std::move(first), std::move(steps));
    }

    NodePtr primary()
    {
        // The reference stays good across take(), which moves the position and leaves the list
        // alone; the cases below read the token after taking it.
        const TDsFilterToken &token = current();
        switch (token.kind) {
        case Kind::LParen:
        case Kind::Function: {
            // Counts what is open now, brackets and calls together, not how many the text holds:
            // 256 levels are read and the next one is refused.
            if (m_depth == kMaxNesting)
                return error();
            ++m_depth;
            NodePtr nested = token.kind == Kind::LParen ? bracketed() : call(*token.function);
            --m_depth;
            return nested;
        }
        case Kind::Field:
            take();
            return std::make_unique<FieldNode>(token.field);
        case Kind::String:
        case Kind::Boolean:
        case Kind::Integer:
        case Kind::Float:
        case Kind::Null:
            take();
            return std::make_unique<ConstantNode>(token.value);
        default:
            // An operator, ')', ',', an unplaceable token or the end where an
            // operand belongs.
            take();
            return error();
        }
    }

    NodePtr bracketed()
    {
        take();
        NodePtr inner = expression();
        // In "(1 2)" the 2 stands here, so the bracket fails.
        if (current().kind != Kind::RParen)
            return error();
        take();
        return inner;
    }

    // The function's arguments in parentheses, exactly arity of them, each
    // optionally preceded by one ','.
    NodePtr call(const DsFilterFunction &function)
    {
        take();
        if (current().kind != Kind::LParen)
            return error();
        take();
        std::vector<NodePtr> arguments;
        // With too few arguments, as in one for an arity of 2, expression() meets the ')' where an
        // operand belongs and reports the error itself.
        for (int i = 0; i < function.arity; ++i) {
            if (current().kind == Kind::Comma)
                take();
            arguments.push_back(expression());
        }
        // An argument beyond the arity is still unread here and fails the call.
        if (current().kind != Kind::RParen)
            return error();
        take();
        return std::make_unique<CallNode>(function, std::move(arguments));
    }

    const std::vector<TDsFilterToken> &m_tokens;
    std::size_t m_pos = 0;
    int m_depth = 0;
    bool m_wellFormed = true;
};

} // namespace

DsFilterTree parse(const std::vector<TDsFilterToken> &tokens)
{
    return Parser(tokens).run();
}

} // namespace dsfilter

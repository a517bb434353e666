/*
 * Keeps a filter text, its options and the tree parsed from it, and runs the tree on the source's
 * current record.
 */
#include "dbf/filter/DsFilterEvaluator.h"

#include "dbf/filter/DsFilterEvalTokenizer.h"
#include "platform/data/EDatabaseError.h"

#include <utility>

TDsFilterEvaluator::TDsFilterEvaluator(const DsFilterFieldSource &fields) : m_fields(fields) {}

void TDsFilterEvaluator::SetFilter(const QString &text, std::uint8_t options)
{
    if (text.isEmpty()) {
        ClearFilter();
        return;
    }
    // Built in a local, so the throw below leaves all three members untouched.
    DsFilterTree tree = dsfilter::parse(dsfilter::tokenize(text, m_fields));
    if (!tree.wellFormed)
        throw plat::EDatabaseError(QStringLiteral("Invalid filter expression."));
    m_text = text;
    m_options = options;
    m_tree = std::move(tree);
}

void TDsFilterEvaluator::ClearFilter()
{
    m_text.clear();
    m_options = 0;
    m_tree = DsFilterTree{};
}

void TDsFilterEvaluator::Tokenize()
{
    // The tree holds field numbers and not names, so only a new parse picks up a changed
    // numbering.
    if (!m_text.isEmpty())
        m_tree = dsfilter::parse(dsfilter::tokenize(m_text, m_fields));
}

TDsFilterValue TDsFilterEvaluator::Evaluate() const
{
    if (!m_tree.root)
        return TDsFilterValue::error();
    return m_tree.root->evaluate(m_fields, m_options);
}

bool TDsFilterEvaluator::RecordAccepted() const
{
    // Emptiness is tested first because Evaluate() without a tree gives the error value, which is
    // not true.
    return IsEmpty() || Evaluate().isTrue();
}

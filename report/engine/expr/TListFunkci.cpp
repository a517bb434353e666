/*
 * Keeps report functions in an owning vector whose order gives them their numbers, and hands
 * resets, the null setting and evaluation on to them in that order. Lookups return raw pointers;
 * these survive later additions, because each function has its own heap object, but not the
 * deletion of the function or an assignment to the list.
 */
#include "report/engine/expr/TListFunkci.h"

#include "report/engine/expr/ListNumberPrefix.h"

#include <algorithm>

namespace
{

// Accented letters pass unchanged, so they match only in the same case.
QChar asciiUpper(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - u'a' + u'A') : c;
}

bool sameIgnoringAsciiCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    }
    return true;
}

} // namespace

TListFunkci::TListFunkci(const TListFunkci &other)
{
    m_functions.reserve(other.m_functions.size());
    for (const auto &function : other.m_functions)
        m_functions.push_back(std::make_unique<TRadekFunkce>(*function));
}

TListFunkci &TListFunkci::operator=(const TListFunkci &other)
{
    // The copy is completed before it is moved in, so a copy that throws leaves this list as it
    // was.
    if (this != &other)
        *this = TListFunkci(other);
    return *this;
}

TRadekFunkce *TListFunkci::Add(std::unique_ptr<TRadekFunkce> function)
{
    m_functions.push_back(std::move(function));
    return m_functions.back().get();
}

TRadekFunkce *TListFunkci::GetFunkce(int index) const
{
    return index >= 0 && index < Count() ? m_functions[size_t(index)].get() : nullptr;
}

int TListFunkci::IndexOfName(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        if (sameIgnoringAsciiCase(m_functions[size_t(i)]->Name(), name))
            return i;
    }
    return -1;
}

QString TListFunkci::GetItemText(int index) const
{
    const TRadekFunkce *function = GetFunkce(index);
    if (!function)
        return {};
    return u'#' + ListNumberPrefix(index + 1) + function->Name();
}

void TListFunkci::DeleteLast()
{
    if (!m_functions.empty())
        m_functions.pop_back();
}

void TListFunkci::DeleteAll()
{
    m_functions.clear();
}

void TListFunkci::TakeValuesOf(const TListFunkci &other)
{
    for (size_t i = 0; i < std::min(m_functions.size(), other.m_functions.size()); ++i) {
        // A function whose parameters differ keeps its own fresh state. On a match the whole
        // function is assigned, with its pending reset and null setting.
        if (m_functions[i]->GetParams() == other.m_functions[i]->GetParams())
            *m_functions[i] = *other.m_functions[i];
    }
}

void TListFunkci::RequestReset(int level)
{
    for (const auto &function : m_functions)
        function->RequestReset(level);
}

void TListFunkci::SetAllowNulls(bool allow)
{
    for (const auto &function : m_functions)
        function->SetAllowNulls(allow);
}

void TListFunkci::EvaluateAll()
{
    for (const auto &function : m_functions)
        function->Evaluate();
}

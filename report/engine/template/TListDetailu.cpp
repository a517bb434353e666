/*
 * Looks up details with a bounds check and unlists them by pointer without freeing them.
 */
#include "report/engine/template/TListDetailu.h"

#include <algorithm>

TSestavaTyp *TListDetailu::GetDetail(int index) const
{
    return index >= 0 && index < Count() ? m_details[size_t(index)] : nullptr;
}

void TListDetailu::Remove(const TSestavaTyp *detail)
{
    std::erase(m_details, detail);
}

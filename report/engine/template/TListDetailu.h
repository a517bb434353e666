#pragma once
// The detail reports of a master, in the order they were attached. The list does
// not own them: a detail belongs to whoever made it and leaves the list when it is
// attached elsewhere or destroyed.

#include <vector>

class TSestavaTyp;

class TListDetailu
{
public:
    int Count() const { return int(m_details.size()); }
    bool IsEmpty() const { return m_details.empty(); }
    // Null for an index outside the list.
    TSestavaTyp *GetDetail(int index) const;
    auto begin() const { return m_details.begin(); }
    auto end() const { return m_details.end(); }

    void Add(TSestavaTyp *detail) { m_details.push_back(detail); }
    void Remove(const TSestavaTyp *detail);

private:
    std::vector<TSestavaTyp *> m_details;
};

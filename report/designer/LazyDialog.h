#pragma once
// A window's child dialog made at its first use: a window that never shows it does
// not pay for building its controls. The dialog's parent widget owns it.

#include <functional>
#include <utility>

template <typename Dialog> class LazyDialog
{
public:
    LazyDialog() = default;
    explicit LazyDialog(std::function<Dialog *()> make) : m_make(std::move(make)) {}

    Dialog &operator*() const { return made(); }
    Dialog *operator->() const { return &made(); }
    bool IsMade() const { return m_made != nullptr; }

private:
    Dialog &made() const
    {
        if (!m_made)
            m_made = m_make();
        return *m_made;
    }

    std::function<Dialog *()> m_make;
    mutable Dialog *m_made = nullptr;
};

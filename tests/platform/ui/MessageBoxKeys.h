#pragma once
// Answering the real message box from the keyboard: once the box that the code under
// test opens is the active window, keys go to its focused widget as typed keys do.

#include "platform/ui/MessageDialog.h"

#include <QApplication>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

struct Keystroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Types the keys into the focused widget of the active window.
inline void typeKeys(const QList<Keystroke> &keys)
{
    for (const Keystroke &stroke : keys)
        QTest::keyClick(QApplication::focusWidget(), stroke.key, stroke.modifiers);
}

// Acts once on the first message box that becomes the active window while this object
// lives. Any other modal dialog, or a box that the act left open with no click coming,
// is rejected and named in `rejected()`, so a key that misses never leaves a test waiting.
class OnMessageBox
{
public:
    explicit OnMessageBox(std::function<void(plat::MessageDialog &)> act) : m_act(std::move(act))
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    OnMessageBox(const OnMessageBox &) = delete;
    OnMessageBox &operator=(const OnMessageBox &) = delete;

    bool acted() const { return m_acted; }
    const QStringList &rejected() const { return m_rejected; }

private:
    void poll()
    {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!modal)
            return;
        auto *box = qobject_cast<plat::MessageDialog *>(modal);
        if (box && !m_acted) {
            if (QApplication::activeWindow() != box)
                return;
            m_acted = true;
            m_act(*box);
            return;
        }
        // A mnemonic clicks its button a moment later: the button is down until then.
        if (box && std::ranges::any_of(box->buttons(), &QPushButton::isDown))
            return;
        m_rejected << QString::fromLatin1(modal->metaObject()->className());
        modal->reject();
    }

    std::function<void(plat::MessageDialog &)> m_act;
    QTimer m_poll;
    bool m_acted = false;
    QStringList m_rejected;
};

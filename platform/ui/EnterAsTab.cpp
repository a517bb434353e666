#include "platform/ui/EnterAsTab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace plat
{
namespace
{

bool isEnter(const QKeyEvent &key)
{
    const bool enterKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return enterKey && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isMultiLineEdit(const QWidget *widget)
{
    return qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

// The next control in the window's tab order that Tab would give the focus to.
QWidget *nextControl(QWidget *from, QWidget *window)
{
    for (QWidget *candidate = from->nextInFocusChain(); candidate && candidate != from;
         candidate = candidate->nextInFocusChain()) {
        if (candidate->window() == window && (candidate->focusPolicy() & Qt::TabFocus) &&
            !candidate->focusProxy() && candidate->isEnabled() && candidate->isVisibleTo(window))
            return candidate;
    }
    return nullptr;
}

} // namespace

EnterAsTab::EnterAsTab(QWidget *window) : QObject(window), m_window(window)
{
    // Key presses go to the focused control, not to the window, so the filter sits on the
    // application and keeps to this window's controls.
    qApp->installEventFilter(this);
}

bool EnterAsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isEnter(*static_cast<QKeyEvent *>(event)))
        return false;
    QWidget *focused = QApplication::focusWidget();
    if (!focused || watched != focused || focused->window() != m_window || isMultiLineEdit(focused))
        return false;
    if (auto *button = qobject_cast<QPushButton *>(focused)) {
        // Pressed here rather than by the button, which outside a dialog ignores Enter.
        button->click();
        return true;
    }
    if (QWidget *next = nextControl(focused, m_window))
        next->setFocus(Qt::TabFocusReason);
    return true;
}

} // namespace plat

#include "platform/ui/KeyboardMenu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>
#include <algorithm>

namespace plat
{
namespace
{

bool isShiftF10(const QKeyEvent &key)
{
    return key.key() == Qt::Key_F10 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

} // namespace

KeyboardMenu::KeyboardMenu(QWidget *window, QMenu *menu) : QObject(window), m_window(window), m_menu(menu)
{
    // Keys and context-menu events go to the focused control, not to the window, so the
    // filter sits on the application and keeps to this window's controls.
    qApp->installEventFilter(this);
}

bool KeyboardMenu::eventFilter(QObject *watched, QEvent *event)
{
    const bool byKey = event->type() == QEvent::KeyPress && isShiftF10(*static_cast<QKeyEvent *>(event));
    // Under X11 the Menu key reaches the focused control as a keyboard context-menu event.
    const bool byMenuKey = event->type() == QEvent::ContextMenu &&
                           static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
    if (!byKey && !byMenuKey)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != m_window || !m_window->isEnabled())
        return false;
    QWidget *focused = QApplication::focusWidget();
    PopUp(focused && focused->window() == m_window ? focused : target);
    return true;
}

void KeyboardMenu::PopUp(QWidget *focused)
{
    QRect at = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (!at.isValid())
        at = focused->rect();
    const QRect shown = focused->visibleRegion().boundingRect();
    QPoint corner = at.bottomLeft() + QPoint(0, 1);
    if (!shown.isEmpty())
        corner = QPoint(std::clamp(corner.x(), shown.left(), shown.right()),
                        std::clamp(corner.y(), shown.top(), shown.bottom() + 1));
    m_menu->popup(focused->mapToGlobal(corner));
    const QList<QAction *> actions = m_menu->actions();
    const auto first = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        return action->isEnabled() && action->isVisible() && !action->isSeparator();
    });
    if (first != actions.end())
        m_menu->setActiveAction(*first);
}

} // namespace plat

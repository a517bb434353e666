#pragma once
// Shift+F10 and the Menu key open a window's popup menu wherever the focus is in the
// window, under the focused control, with its first command marked, so a clerk
// reaches the menu's commands without the mouse; Esc closes it.

#include <QObject>

class QMenu;
class QWidget;

namespace plat
{

class KeyboardMenu : public QObject
{
public:
    // Owned by the window; acts for as long as it lives.
    KeyboardMenu(QWidget *window, QMenu *menu);

    // Opens the menu at the focused control: at its text cursor or its current item
    // where it says where that is, kept to the part of it in view.
    void PopUp(QWidget *focused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QMenu *m_menu;
};

} // namespace plat

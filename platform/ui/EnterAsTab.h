#pragma once
// Enter moves the focus to the next control of a window, as Tab does, except in
// multi-line edits (where Enter starts a new line) and on push buttons (where it
// presses the button).

#include <QObject>

class QWidget;

namespace plat
{

class EnterAsTab : public QObject
{
public:
    // Owned by the window; acts on the window's key presses for as long as it lives.
    explicit EnterAsTab(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};

} // namespace plat

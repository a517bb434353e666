#pragma once
// The white panel the preview draws its page on: it paints through its owner and
// hands the keyboard to its owner's key handler, so that arrows, page keys and
// characters reach the preview instead of moving the focus.

#include <QWidget>
#include <functional>

class QPainter;

class TPanelCanvasSest : public QWidget
{
    Q_OBJECT
public:
    explicit TPanelCanvasSest(QWidget *parent = nullptr);

    // Called with a painter on the panel, set to the panel's font and colour, after the
    // panel was filled white.
    std::function<void(QPainter &)> OnPaint;
    // Every key pressed while the panel has the focus; true when it was handled.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> OnKeyDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool) override { return false; }
};

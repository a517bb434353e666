/*
 * A focusable widget that lays white paper, lets OnPaint draw on it and offers each key to
 * OnKeyDown first.
 */
#include "report/engine/ui/TPanelCanvasSest.h"

#include <QKeyEvent>
#include <QPainter>

TPanelCanvasSest::TPanelCanvasSest(QWidget *parent) : QWidget(parent)
{
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    setPalette(black);
    setFocusPolicy(Qt::StrongFocus);
}

void TPanelCanvasSest::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // White paper whatever the scroll box around it paints with.
    painter.fillRect(rect(), Qt::white);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    if (OnPaint)
        OnPaint(painter);
}

void TPanelCanvasSest::keyPressEvent(QKeyEvent *event)
{
    // A key without a taker goes to QWidget, which ignores it, so Qt passes it on to the parent
    // widget.
    if (OnKeyDown && OnKeyDown(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

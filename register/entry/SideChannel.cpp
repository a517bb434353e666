#include "register/entry/SideChannel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace dunra
{

SideChannel::SideChannel(const QString &caption, Edge edge, QWidget *parent)
    : QFrame(parent), m_caption(caption), m_edge(edge), m_panel(new QFrame(this))
{
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(fontMetrics().height() + 8);
    setCursor(Qt::PointingHandCursor);
    setToolTip(caption);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_panel->setAutoFillBackground(true);
    m_panel->hide();
    m_panel->installEventFilter(this);
}

SideChannel::~SideChannel()
{
    // The panel may lie in the parent; it goes with the channel.
    if (m_panel && m_panel->parent() != this)
        m_panel->deleteLater();
}

void SideChannel::setChannelWidth(int width)
{
    m_width = width;
    if (m_poppedOut)
        placePanel();
}

void SideChannel::popOut()
{
    QWidget *over = parentWidget();
    if (over && m_panel->parentWidget() != over) {
        m_panel->setParent(over);
        over->installEventFilter(this);
    }
    m_poppedOut = true;
    placePanel();
    m_panel->show();
    m_panel->raise();
    update();
}

void SideChannel::pushIn()
{
    m_poppedOut = false;
    m_panel->hide();
    update();
}

void SideChannel::setKeptOut(bool keptOut)
{
    m_keptOut = keptOut;
}

void SideChannel::placePanel()
{
    const QRect strip = geometry();
    const int x = m_edge == Edge::Left ? strip.right() + 1 : strip.left() - m_width;
    m_panel->setGeometry(x, strip.top(), m_width, strip.height());
}

bool SideChannel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel && event->type() == QEvent::Leave && m_poppedOut && !m_keptOut)
        pushIn();
    else if (watched == parentWidget() && event->type() == QEvent::Resize && m_poppedOut)
        placePanel();
    return QFrame::eventFilter(watched, event);
}

void SideChannel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_poppedOut) {
        m_keptOut = false;
        pushIn();
    } else {
        popOut();
    }
}

void SideChannel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // The caption written upwards along the strip.
    QPainter painter(this);
    painter.fillRect(contentsRect(), palette().color(m_poppedOut ? QPalette::Mid : QPalette::Button));
    painter.setPen(palette().color(QPalette::ButtonText));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.translate(0, height());
    painter.rotate(-90);
    painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, m_caption);
}

} // namespace dunra

#include "register/SideChannel.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace dunra
{

// The pushed-in channel: its caption written upwards on a narrow bar.
class SideChannel::Strip : public QWidget
{
public:
    Strip(SideChannel *channel) : QWidget(channel), m_channel(channel)
    {
        setFixedWidth(fontMetrics().height() + 8);
        setCursor(Qt::PointingHandCursor);
        setToolTip(channel->caption());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(),
                         palette().color(m_channel->isPoppedOut() ? QPalette::Mid : QPalette::Button));
        painter.setPen(palette().color(QPalette::ButtonText));
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.translate(0, height());
        painter.rotate(-90);
        painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, m_channel->caption());
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        if (m_channel->isPoppedOut()) {
            m_channel->setKeptOut(false);
            m_channel->pushIn();
        } else {
            m_channel->popOut();
        }
    }

private:
    SideChannel *m_channel;
};

SideChannel::SideChannel(const QString &caption, Edge edge, QWidget *parent)
    : QFrame(parent), m_caption(caption), m_strip(new Strip(this)), m_content(new QWidget(this))
{
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The strip lies on the window's edge.
    if (edge == Edge::Left) {
        layout->addWidget(m_strip);
        layout->addWidget(m_content, 1);
    } else {
        layout->addWidget(m_content, 1);
        layout->addWidget(m_strip);
    }
    m_content->hide();
    applyWidth();
}

void SideChannel::setChannelWidth(int width)
{
    m_width = width;
    applyWidth();
}

void SideChannel::popOut()
{
    m_poppedOut = true;
    m_content->show();
    applyWidth();
}

void SideChannel::pushIn()
{
    m_poppedOut = false;
    m_content->hide();
    applyWidth();
}

void SideChannel::setKeptOut(bool keptOut)
{
    m_keptOut = keptOut;
}

void SideChannel::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    if (m_poppedOut && !m_keptOut)
        pushIn();
}

void SideChannel::applyWidth()
{
    setFixedWidth(m_poppedOut ? std::max(m_width, m_strip->width()) : m_strip->width() + 2 * frameWidth());
    m_strip->update();
}

} // namespace dunra

/*
 * Builds a framed panel from a gradient caption bar above an empty content widget, and manages its
 * height once two heights are given. setPopHeights adds the caption button; from then on a click,
 * setPoppedOut and a change of width lead to fitHeight, which fixes the panel's height. Without
 * setPopHeights there is no button and the height stays with the surrounding layout.
 */
#include "register/mainwindow/CaptionPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace dunra
{
namespace
{

constexpr int kCaptionHeight = 20;

} // namespace

CaptionPanel::CaptionPanel(const QString &caption, QWidget *parent)
    : QFrame(parent), m_caption(new QLabel(caption)), m_content(new QWidget)
{
    setFrameShape(QFrame::StyledPanel);
    // Captions carry filter values, which are data, never markup.
    m_caption->setTextFormat(Qt::PlainText);
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("captionBar"));
    bar->setFixedHeight(kCaptionHeight);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#captionBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                      "stop:0 #5d8ed1, stop:1 #2f63ad); }"
                                      "#captionBar QLabel { color: white; font-weight: bold; }"
                                      "#captionBar QToolButton { color: white; border: none; }"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 0, 2, 0);
    barLayout->addWidget(m_caption, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_content, 1);
}

QString CaptionPanel::caption() const
{
    return m_caption->text();
}

void CaptionPanel::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

// May be called again: the heights are replaced and the one button stays. A state set earlier with
// setPoppedOut is applied at the end.
void CaptionPanel::setPopHeights(int poppedOut, int pushedIn)
{
    m_poppedOutHeight = poppedOut;
    m_pushedInHeight = pushedIn;
    if (!m_popButton) {
        m_popButton = new QToolButton;
        m_popButton->setAutoRaise(true);
        m_caption->parentWidget()->layout()->addWidget(m_popButton);
        connect(m_popButton, &QToolButton::clicked, this, [this] {
            setPoppedOut(!m_poppedOut);
            emit popped(m_poppedOut);
        });
    }
    setPoppedOut(m_poppedOut);
}

// Does not emit popped; only the button's click does, so code that sets a state here does not
// trigger the listeners.
void CaptionPanel::setPoppedOut(bool poppedOut)
{
    m_poppedOut = poppedOut;
    if (m_popButton) {
        m_popButton->setArrowType(poppedOut ? Qt::UpArrow : Qt::DownArrow);
        fitHeight();
    }
}

void CaptionPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // fitHeight can change the height and so bring another resize event; reacting to the width
    // alone keeps that from looping.
    if (m_popButton && event->size().width() != event->oldSize().width())
        fitHeight();
}

void CaptionPanel::fitHeight()
{
    // With a height of 90 for the state and a layout that needs 120 at this width, the panel
    // becomes 120 high.
    const int height = m_poppedOut ? m_poppedOutHeight : m_pushedInHeight;
    // Without content that wraps, the layout has no height for a width (-1).
    setFixedHeight(std::max(height, layout()->totalHeightForWidth(width())));
}

} // namespace dunra

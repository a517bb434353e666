#pragma once
// A panel with a caption bar over its content, as the main window's control
// panel and list panel are. A panel given two heights can be pushed in and
// popped out from a button on its caption bar; content that wraps at the panel's
// width makes it taller than those heights rather than be cut off.

#include <QFrame>

class QLabel;
class QToolButton;

namespace dunra
{

class CaptionPanel : public QFrame
{
    Q_OBJECT

public:
    explicit CaptionPanel(const QString &caption, QWidget *parent = nullptr);

    QString caption() const;
    void setCaption(const QString &caption);
    // Put the content's layout here.
    QWidget *content() const { return m_content; }

    // Heights of the whole panel; the panel starts popped out.
    void setPopHeights(int poppedOut, int pushedIn);
    bool isPoppedOut() const { return m_poppedOut; }
    void setPoppedOut(bool poppedOut);

signals:
    // The user pushed the panel in or popped it out with its caption button.
    void popped(bool poppedOut);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The height of the state, or what the content needs at the panel's width when more.
    void fitHeight();

    QLabel *m_caption;
    QToolButton *m_popButton = nullptr;
    QWidget *m_content;
    int m_poppedOutHeight = 0;
    int m_pushedInHeight = 0;
    bool m_poppedOut = true;
};

} // namespace dunra

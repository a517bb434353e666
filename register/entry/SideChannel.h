#pragma once
// A side channel: a narrow strip with its caption at the left or right edge of
// the window. Clicking the strip pops the channel out: its panel slides over
// the window's content beside the strip, at the channel's width. Kept out, it
// stays out until it is pushed in; otherwise it goes back in when the mouse
// leaves it.

#include <QFrame>
#include <QPointer>

namespace dunra
{

class SideChannel : public QFrame
{
    Q_OBJECT

public:
    enum class Edge { Left, Right };

    SideChannel(const QString &caption, Edge edge, QWidget *parent = nullptr);
    ~SideChannel() override;

    QString caption() const { return m_caption; }
    // Put the content's layout here.
    QWidget *content() const { return m_panel; }

    // The width of the panel popped out.
    int channelWidth() const { return m_width; }
    void setChannelWidth(int width);

    bool isPoppedOut() const { return m_poppedOut; }
    void popOut();
    void pushIn();
    bool isKeptOut() const { return m_keptOut; }
    void setKeptOut(bool keptOut);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Beside the strip, over the content of the widget the strip lies in.
    void placePanel();

    QString m_caption;
    Edge m_edge;
    // Lies over the strip's parent, so it is that parent's child once shown.
    QPointer<QFrame> m_panel;
    int m_width = 200;
    bool m_poppedOut = false;
    bool m_keptOut = false;
};

} // namespace dunra

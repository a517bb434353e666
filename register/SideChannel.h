#pragma once
// A side channel: a panel at the left or right edge of the window that lies
// pushed in as a narrow strip with its caption and pops out to its width when
// the strip is clicked. Kept out, it stays out until it is pushed in; otherwise
// it goes back in when the mouse leaves it.

#include <QFrame>

class QToolButton;

namespace dunra
{

class SideChannel : public QFrame
{
    Q_OBJECT

public:
    enum class Edge { Left, Right };

    SideChannel(const QString &caption, Edge edge, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    // Put the content's layout here.
    QWidget *content() const { return m_content; }

    // The width popped out, strip included.
    int channelWidth() const { return m_width; }
    void setChannelWidth(int width);

    bool isPoppedOut() const { return m_poppedOut; }
    void popOut();
    void pushIn();
    bool isKeptOut() const { return m_keptOut; }
    void setKeptOut(bool keptOut);

protected:
    void leaveEvent(QEvent *event) override;

private:
    class Strip;
    void applyWidth();

    QString m_caption;
    Strip *m_strip;
    QWidget *m_content;
    int m_width = 200;
    bool m_poppedOut = false;
    bool m_keptOut = false;
};

} // namespace dunra

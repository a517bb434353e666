#pragma once
// Sets a cancel flag the `count`-th time window events run, as the progress box's
// "Přerušit" would while a long output runs.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class CancelAfter : public QObject
{
public:
    CancelAfter(bool &flag, int count) : m_flag(flag), m_left(count) { post(); }

protected:
    void customEvent(QEvent *) override
    {
        if (--m_left == 0)
            m_flag = true;
        else
            post();
    }

private:
    // An event posted while events run waits for the next time they run.
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool &m_flag;
    int m_left;
};

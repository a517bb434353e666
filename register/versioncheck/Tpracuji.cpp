/*
 * Keeps the windows painting during a long task: the work runs on its own thread while a local
 * event loop runs on the calling one. The caller uses Show first and then whileShown, which goes
 * through runWork; m_working is set for that span and makes the window refuse to close. The flag
 * is touched only on the window's thread, so it needs no lock.
 */
#include "register/versioncheck/Tpracuji.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

namespace dunra
{

Tpracuji::Tpracuji(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Tpracuji"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(300, 96);
    // Without a title bar the frame is what sets the window off from the one behind.
    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_label = new QLabel(frame);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    auto *busy = new QProgressBar(frame);
    // An empty range makes Qt show a running bar instead of a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedHeight(14);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 10, 14, 12);
    layout->addWidget(m_label, 1);
    layout->addWidget(busy);
}

void Tpracuji::setText(const QString &text)
{
    m_label->setText(text);
}

QString Tpracuji::text() const
{
    return m_label->text();
}

// Centres on the owner's outer frame; without an owner the place is left to Qt. Pending events are
// handled at once so that the window can paint before the work begins.
void Tpracuji::Show()
{
    if (const QWidget *owner = parentWidget())
        move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
    QCoreApplication::processEvents();
}

void Tpracuji::runWork(const std::function<void()> &work)
{
    std::exception_ptr error;
    // An exception leaving the thread's function would end the program, so it is kept and rethrown
    // on the calling thread.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Connected before the start so that even very short work cannot end unnoticed. The signal
    // comes from the other thread, so the quit waits in the queue until the loop runs.
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    m_working = true;
    thread->start();
    loop.exec();
    // The finished signal is emitted while the thread is still winding up; its object may be
    // destroyed only after this wait.
    thread->wait();
    m_working = false;
    if (error)
        std::rethrow_exception(error);
}

void Tpracuji::closeEvent(QCloseEvent *event)
{
    if (m_working)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void Tpracuji::reject()
{
    // Escape would close it like a dialog.
    if (!m_working)
        QDialog::reject();
}

} // namespace dunra

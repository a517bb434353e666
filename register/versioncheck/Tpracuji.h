#pragma once
// Tpracuji: the busy window. A small modal window without a title bar, centred on
// its owner, with a word-wrapped label and a running busy bar. While it is shown
// a piece of work runs on a thread of its own, so the window keeps painting; the
// user can neither close it nor reach the windows behind it.

#include <QDialog>
#include <exception>
#include <functional>
#include <optional>

class QLabel;

namespace dunra
{

class Tpracuji : public QDialog
{
    Q_OBJECT

public:
    explicit Tpracuji(QWidget *owner);

    void setText(const QString &text);
    QString text() const;

    // Shows the window in front of its owner and lets it paint.
    void Show();

    // Runs `work` on another thread and returns its result once it has ended, while
    // this thread goes on handling events; an exception of the work is raised here.
    template <typename Work> auto whileShown(Work work)
    {
        std::optional<decltype(work())> result;
        runWork([&] { result.emplace(work()); });
        return *result;
    }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void runWork(const std::function<void()> &work);

    QLabel *m_label;
    bool m_working = false;
};

} // namespace dunra

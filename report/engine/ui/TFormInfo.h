#pragma once
// The progress box of a printout: which record is being prepared, or that the pages
// are going to the printer, and "Přerušit", which asks the run to stop. The run polls
// StopRequested and processes events between records and pages; the box never closes
// on its own, the run hides it when it ends.
//
// A run reports every record, thousands a second, but a screen shows a few dozen
// pictures a second: the box takes each new text at once when it is shown or
// switches to sending, and otherwise at most every kRepaintInterval, the text of the
// moment. The label keeps one size for every text, so a new text never lays the
// window out again.

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

class QLabel;
class QPushButton;

class TFormInfo : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kRepaintInterval = 50; // ms

    explicit TFormInfo(QWidget *parent = nullptr);

    // "Připravuji tisk položky číslo: " and the number; shows the box when hidden.
    void ShowProgress(int number);
    // "Odesílám data do tiskárny ..." with "Přerušit" disabled; shows the box.
    void ShowSending();
    // Escape and the close request leave the box open.
    void reject() override;

    bool StopRequested = false;
    QLabel *LabelTitle; // "Informace", the box's own title bar
    QLabel *LabelText;
    QPushButton *Button1;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Button1Click();
    // Shows `text` now, in place of any text waiting: the box appears when hidden and
    // is painted when the run next processes events.
    void showNow(const QString &text);
    // Shows `text` now when the last text is old enough, else once it is.
    void showSoon(const QString &text);

    QString m_pending;
    QElapsedTimer m_shown;
    QTimer m_delayed;
};

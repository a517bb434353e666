#pragma once
// The progress box of a printout: which record is being prepared, or that the pages
// are going to the printer, and "Přerušit", which asks the run to stop. The run polls
// StopRequested and processes events between records and pages; the box never closes
// on its own, the run hides it when it ends.

#include <QDialog>

class QLabel;
class QPushButton;

class TFormInfo : public QDialog
{
    Q_OBJECT
public:
    explicit TFormInfo(QWidget *parent = nullptr);

    // "Připravuji tisk položky číslo: " and the number; shows the box when hidden.
    void ShowProgress(int number);
    // "Odesílám data do tiskárny ..." with "Přerušit" disabled; shows the box.
    void ShowSending();
    // Escape and the close request leave the box open.
    void reject() override;

    bool StopRequested = false;
    QLabel *LabelText;
    QPushButton *Button1;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Button1Click();
    void showText(const QString &text);
};

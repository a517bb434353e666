#pragma once
// "Tvorba výrazu pro výpočet funkce": builds an expression from lists of the data
// fields, parameters, report functions and built-in function templates and from
// operator buttons, and checks it with the report engine's evaluator.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TListFunkci;
class TSestavaTyp;

class TSest_FnEditVyraz : public QDialog
{
public:
    explicit TSest_FnEditVyraz(QWidget *parent = nullptr);

    // The lines of the fields, parameters and functions; `byName` checks CBPodle.
    void FillLists(TSestavaTyp *report, TListFunkci *functions, bool byName);

    void LBClick(QListWidget *list);
    // Makes the list current with the line that has its focus frame.
    void LBEnter(QListWidget *list);
    void LBExit(QListWidget *list);
    // Inserts the remembered line of the current list ("Vložit" and double clicks).
    void LBDblClick();
    void BtnOperatorClick(QPushButton *button);
    // Evaluates the expression and says whether and where it fails.
    void BitBtn1Click();
    // Closes only when the template can hold the expression.
    void accept() override;

    QListWidget *LBPolozky, *LBParametry, *LBFunkce, *LBOperatory;
    QList<QPushButton *> OperatorButtons; // in row order, " IN " (BitBtnIn) last
    QPushButton *BitBtnIn;
    QLineEdit *EditVyraz;
    QCheckBox *CBPodle;
    QPushButton *BitBtnVlozit, *BitBtn1, *OKBtn, *CancelBtn, *HelpBtn;

    QListWidget *AktSeznam = nullptr;
    int AktRadek = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The reference the list line stands for: by name when the name reads back as
    // the same item, else by number.
    QString referenceOf(QListWidget *list, const QString &line) const;
    // By name only when the name is a word of the expression language, unique in
    // its list, held whole by the list line and read back as the same item.
    bool insertableByName(const QStringList &names, int index, int indexOfName) const;
    // Replaces the edit's selection by `text`, the caret `caretStep` after where it began.
    void insertText(const QString &text, int caretStep);
    void keepEditSelection(QEvent *event);

    TSestavaTyp *m_report = nullptr;
    TListFunkci *m_functions = nullptr;
    QStringList m_fieldNames, m_functionNames;
};

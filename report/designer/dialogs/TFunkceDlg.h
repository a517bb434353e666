#pragma once
// "Nastavení parametrů funkce": the ten values of one report function - name,
// description, expression, type, initial value, reset level, aggregate, width,
// decimals and output format. The expression can be built in the expression
// builder; the function changes only when the dialog is confirmed.

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TListFunkci;
class TRadekFunkce;
class TSestavaTyp;

// The longest expression the evaluator takes.
inline constexpr int kMaxExpressionLength = 255;

class TFunkceDlg : public QDialog
{
public:
    explicit TFunkceDlg(QWidget *parent = nullptr);

    // The report, its functions and whether references go by name, for the builder.
    void SetContext(TSestavaTyp *report, TListFunkci *functions, bool byName);
    // Appends the reset lines of `groupCount` groups after "Sestavy" and "Stránky".
    void AddGroupLines(int groupCount);
    void ShowFunction(const TRadekFunkce &function);
    // The function's values as the controls give them; a value the controls cannot
    // give (a number that is no number, a combo without a selection) stays.
    void TakeFunction(TRadekFunkce &function) const;

    void CBFnTypChange();
    // The aggregate and the output format belong to number functions.
    void ShowNumericPanel(bool visible);
    // Builds the expression in the expression builder.
    void SpeedButton1Click();
    // Closes only when the template can hold every text typed.
    void accept() override;

    QLineEdit *EditFnNaz, *EditFnPop, *EditFnVyr, *EditFnPoh, *EditFnSir, *EditFnDes;
    QComboBox *CBFnTyp, *CBFnPhn, *CbFnFrm;
    QToolButton *SpeedButton1;
    QWidget *PanelNumeric;
    QGroupBox *RGDalZprBox;
    QButtonGroup *RGDalZpr;
    QPushButton *OKBtn, *CancelBtn, *HelpBtn;

private:
    TSestavaTyp *m_report = nullptr;
    TListFunkci *m_functions = nullptr;
    bool m_byName = false;
};

// Edits `function` in a dialog owned by `owner`: 1 when confirmed, 2 otherwise
// (also without a function).
int ExecuteFunkceDlg(QWidget *owner, TSestavaTyp *report, TListFunkci *functions, TRadekFunkce *function,
                     int groupCount, bool byName);

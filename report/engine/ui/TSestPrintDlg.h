#pragma once
// The print dialog's window: printer with its properties, page range and copies,
// template, a few options, and the answer the user chose (the dialog's result).

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TComboBoxPredloha;
class TComboBoxPrinter;

// The dialog's results: what the user asked for.
enum TPrintAnswer : int { kPrintCancel = 0, kPrintPreview = 1, kPrintPrint = 2, kPrintEdit = 3 };

class TSestPrintDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TSestPrintDlg(QWidget *parent = nullptr);

    // The orientation chosen in the printer set-up (0 portrait, 1 landscape) for this
    // printout; -1 until the set-up is confirmed.
    int SetUpOrientation = -1;

    // The printer picker shows the current printer.
    void FormCreate();
    // "Typ:" and "Kde:" show the chosen printer's device and port.
    void ComboBoxPrinterChange();
    // Makes the chosen printer current and runs its set-up (RunPrinterSetup), preset to
    // the orientation this printout has; then shows the current printer again.
    void BtnPropertyClick();
    // A printout of the current page has no page range.
    void CheckBoxActualPageClick();

    QGroupBox *GroupBoxPrinter;
    TComboBoxPrinter *ComboBoxPrinter;
    QLabel *LabelDevice;
    QLabel *LabelPort;
    QPushButton *BtnProperty;
    QCheckBox *CheckBoxToFile;

    QGroupBox *GroupBoxPages;
    QSpinBox *SpinEditOd;
    QSpinBox *SpinEditDo;
    QSpinBox *SpinEditKopie;
    QCheckBox *CheckBoxActualPage;
    QCheckBox *CheckBoxOneRecord;

    QGroupBox *GroupBoxForm;
    TComboBoxPredloha *ComboBoxPredloha;
    QPushButton *BtnEdit;
    QCheckBox *CheckBoxSetDefault;

    QPushButton *BtnPrint;
    QPushButton *BtnPreview;
    QPushButton *BtnCancel;
    QCheckBox *CheckBoxPrintBackground;

private:
    QGroupBox *makePrinterGroup();
    QGroupBox *makePagesGroup();
    QGroupBox *makeFormGroup();
};

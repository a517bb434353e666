#pragma once
// The print dialog's window: printer with its properties, page range and copies,
// template, a few options, and the answer the user chose (the dialog's result).

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPrinter;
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

    // The printer's own set-up dialog, run on the chosen printer; replaceable so that
    // nothing waits on it where no user is.
    std::function<void(QPrinter &printer, QWidget *parent)> RunPrinterSetup;

    // The printer picker shows the current printer.
    void FormCreate();
    // "Typ:" and "Kde:" show the chosen printer's device and port.
    void ComboBoxPrinterChange();
    // Makes the chosen printer current, runs its set-up dialog, then shows the current
    // printer (which the user may have changed there).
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

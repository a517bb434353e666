#pragma once
// The printer set-up ("Nastavení tiskárny"): the paper, the orientation and what the
// queue offers of two-sided printing and resolution, chosen for one printer. The
// print dialog's "&Vlastnosti..." and the designer's settings run it.

#include <QDialog>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;

// Shows the set-up of `printer`; on "OK" the printer takes the chosen paper,
// orientation, sides and resolution, which its next job uses. True when the user
// confirmed.
bool RunPrinterSetup(QPrinter &printer, QWidget *parent);

// What RunPrinterSetup runs, for the whole process: tests put their own answer in
// place of the dialog. Returns the previous runner; an empty runner restores the dialog.
using PrinterSetupRunner = std::function<bool(QPrinter &, QWidget *)>;
PrinterSetupRunner ReplacePrinterSetupRunner(PrinterSetupRunner runner);

class TPrinterSetupDlg : public QDialog
{
    Q_OBJECT
public:
    // Shows the choices `printer` offers, preset to what it is set to.
    explicit TPrinterSetupDlg(const QPrinter &printer, QWidget *parent = nullptr);

    // Sets the printer to the choices shown.
    void ApplyTo(QPrinter &printer) const;

    QLabel *LabelPrinter;
    QComboBox *ComboBoxPaper;
    QRadioButton *RadioPortrait;
    QRadioButton *RadioLandscape;
    QLabel *LabelDuplex;
    QComboBox *ComboBoxDuplex;
    QLabel *LabelResolution;
    QComboBox *ComboBoxResolution;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

private:
    void fillPapers(const QPrinter &printer);
    void fillDuplex(const QPrinter &printer);
    void fillResolutions(const QPrinter &printer);

    QButtonGroup *m_orientation;
};

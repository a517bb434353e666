/*
 * Turns a set of plain properties into one run of the print dialog and back. Execute builds a new
 * window, copies the properties into its controls, waits for the user and, on preview, print or
 * edit, copies the controls back. The window lives only for that call, so callers get its answers
 * from the properties and the returned code.
 */
#include "report/engine/ui/TPrintDialogTyp.h"

#include "report/engine/page/printers/Printers.h"
#include "report/engine/ui/TComboBoxPrinter.h"
#include "report/engine/ui/TSestPrintDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

namespace
{

// `value` refers to the property itself, so one table both presets the boxes and takes the answers
// back.
struct CheckOption {
    QCheckBox *box;
    bool shown;
    bool &value;
};

} // namespace

TPrintDialogTyp::TPrintDialogTyp(QObject *owner) : QObject(owner), PrinterIndex(GetCurrentPrinterIndex()) {}

int TPrintDialogTyp::Execute()
{
    TSestPrintDlg dialog(qobject_cast<QWidget *>(parent()));
    dialog.setWindowTitle(Caption);

    // The first filling searches the folder; the handler fills the later drop-downs.
    TComboBoxPredloha &templates = *dialog.ComboBoxPredloha;
    templates.SetReportDir(ReportDir);
    templates.ReportDirIgnore = ReportDirIgnore;
    templates.SetReportMask(ReportMask);
    templates.SelectTemplate(Report);
    templates.OnNactiSeznam = OnNactiSeznam;

    // The spin boxes clamp to 1-9999: an untouched FromPage of 0 shows as 1 and comes back as 1.
    dialog.SpinEditOd->setValue(FromPage);
    dialog.SpinEditDo->setValue(ToPage);
    dialog.SpinEditKopie->setValue(Copies);
    dialog.ComboBoxPrinter->SetPrinterIndex(PrinterIndex);

    dialog.BtnProperty->setEnabled(PropertiesEnabled);
    dialog.BtnEdit->setEnabled(EditEnabled);
    dialog.BtnPreview->setEnabled(PreviewEnabled);
    dialog.BtnPrint->setEnabled(PrintEnabled);

    dialog.GroupBoxPrinter->setVisible(ShowPrinterGroup);
    dialog.GroupBoxPages->setVisible(ShowPagesGroup);
    dialog.GroupBoxForm->setVisible(ShowTemplateGroup);

    const CheckOption options[] = {
        {dialog.CheckBoxActualPage, ShowCurrentPage, CurrentPage},
        {dialog.CheckBoxOneRecord, ShowOneRecord, OneRecord},
        {dialog.CheckBoxToFile, ShowToFile, ToFile},
        {dialog.CheckBoxSetDefault, ShowSetDefault, SetDefault},
        {dialog.CheckBoxPrintBackground, ShowPrintBackground, PrintBackground},
    };
    for (const CheckOption &option : options) {
        // A hidden box is preset too, so its property survives the run unchanged.
        option.box->setVisible(option.shown);
        option.box->setChecked(option.value);
    }
    dialog.ComboBoxPrinterChange();

    const int answer = dialog.exec();
    // Cancelling leaves before the first write-back, so the properties keep their values.
    if (answer != kPrintPreview && answer != kPrintPrint && answer != kPrintEdit)
        return kPrintCancel;
    Report = templates.GetTemplateFileName();
    FromPage = dialog.SpinEditOd->value();
    ToPage = dialog.SpinEditDo->value();
    Copies = dialog.SpinEditKopie->value();
    PrinterIndex = dialog.ComboBoxPrinter->GetPrinterIndex();
    PrinterName = dialog.ComboBoxPrinter->GetPrinterName();
    // Each window starts at -1, so an earlier 1 becomes -1 unless the set-up is confirmed again.
    SetUpOrientation = dialog.SetUpOrientation;
    for (const CheckOption &option : options)
        option.value = option.box->isChecked();
    return answer;
}

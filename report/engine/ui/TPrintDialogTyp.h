#pragma once
// The print dialog as its callers use it: they set what the dialog offers and
// presets, run it, and read back what the user chose.

#include "report/engine/ui/TComboBoxPredloha.h"

#include <QObject>
#include <QString>

class TPrintDialogTyp : public QObject
{
    Q_OBJECT
public:
    // The dialog's window is centred on `owner` when that is a widget.
    explicit TPrintDialogTyp(QObject *owner = nullptr);

    QString Caption = QStringLiteral("Nastavení tisku");
    // Handed to the template picker; Report is the chosen template's file name.
    QString ReportDir;
    QString ReportMask;
    QString Report;
    bool ReportDirIgnore = true;
    // The chosen printer; -1 when no printer is installed, or when the chosen one is
    // no longer in the list (its name stays in PrinterName).
    int PrinterIndex;
    // The chosen printer's name as the dialog showed it; empty when none was chosen.
    QString PrinterName;
    // The orientation chosen in the printer set-up (0 portrait, 1 landscape) for this
    // printout; -1 when the set-up was not confirmed.
    int SetUpOrientation = -1;
    // Shown within 1-9999.
    int FromPage = 0;
    int ToPage = 0;
    int Copies = 0;
    bool PropertiesEnabled = true;
    bool EditEnabled = true;
    bool PreviewEnabled = true;
    bool PrintEnabled = true;
    bool ShowPrinterGroup = true;
    bool ShowPagesGroup = true;
    bool ShowTemplateGroup = true;
    bool ShowCurrentPage = false;
    bool ShowOneRecord = false;
    bool ShowToFile = false;
    bool ShowSetDefault = false;
    bool ShowPrintBackground = false;
    bool CurrentPage = false;
    bool OneRecord = false;
    bool ToFile = false;
    bool SetDefault = false;
    bool PrintBackground = false;
    // Fills the template picker when it drops down, in place of the folder search.
    TNactiSeznamPredlohEvent OnNactiSeznam;

    // Runs the dialog: 0 cancelled, 1 preview, 2 print, 3 edit the template. Unless
    // cancelled, the properties above hold what the user chose.
    int Execute();
};

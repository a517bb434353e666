#pragma once
// The one page setup of the process: paper size, orientation and margins of the
// template read last, whether a printer has been made ready and its scale, and
// the font names offered for templates. Every report, the designer and the
// preview share it, one at a time. All lengths in 1/100 inch.

#include <QStringList>

struct TPageSetup {
    int PageWidth = 826; // as the template gives it (portrait sense)
    int PageHeight = 1169;
    int PageOrientation = 0; // 0 portrait, 1 landscape
    int MarginLeft = 50;
    int MarginRight = 50;
    int MarginTop = 70;
    int MarginBottom = 70;
    bool PrinterReady = false;
    float PrinterScaleX = 1.0f; // device pixels per 1/100 inch
    float PrinterScaleY = 1.0f;
    QStringList ReportFonts;
};

// The process's page setup; its ReportFonts are filled on first use.
TPageSetup &PageSetup();

// With the orientation applied.
int GetPageWidth();
int GetPageHeight();
// The page less the margins.
int GetPrintWidth();
int GetPrintHeight();

// Clears `list`, then the installed font families and the three printer-resident
// fonts of text printers.
void FillReportFonts(QStringList &list);

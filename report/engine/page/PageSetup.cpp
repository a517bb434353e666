/*
 * Derives the usable page from one shared setup: the orientation swaps the stored sides, then the
 * margins come off.
 */
#include "report/engine/page/PageSetup.h"

#include <QFontDatabase>

TPageSetup &PageSetup()
{
    // Runs once, on the first call; the font query needs a QGuiApplication by then.
    static TPageSetup setup = [] {
        TPageSetup initial;
        FillReportFonts(initial.ReportFonts);
        return initial;
    }();
    return setup;
}

int GetPageWidth()
{
    const TPageSetup &s = PageSetup();
    return s.PageOrientation == 1 ? s.PageHeight : s.PageWidth;
}

int GetPageHeight()
{
    const TPageSetup &s = PageSetup();
    return s.PageOrientation == 1 ? s.PageWidth : s.PageHeight;
}

int GetPrintWidth()
{
    const TPageSetup &s = PageSetup();
    // Margins do not turn with the paper: the default page in landscape gives 1169 - 50 - 50 =
    // 1069.
    return GetPageWidth() - s.MarginLeft - s.MarginRight;
}

int GetPrintHeight()
{
    const TPageSetup &s = PageSetup();
    return GetPageHeight() - s.MarginTop - s.MarginBottom;
}

void FillReportFonts(QStringList &list)
{
    list = QFontDatabase::families();
    list << QStringLiteral("Roman 10cpi") << QStringLiteral("Roman 12cpi") << QStringLiteral("Roman 17cpi");
}

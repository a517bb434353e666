#include "report/engine/store/printing/PrintText.h"

#include "platform/gfx/printing/TextPrinting.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/store/TZnakovePole.h"
#include "report/engine/store/TextPages.h"

#include <QBuffer>
#include <QPrinter>
#include <algorithm>

bool PrintText(TSestVystup &store, int startPage, int endPage, bool &cancel, const QString &title, int copies)
{
    cancel = false;
    SelectPrinter(-1);
    SetPrinterOrientation(PageSetup().PageOrientation);
    const int first = std::max(startPage, 1);
    const int last = std::min(endPage, store.PageCount());
    if (first > last)
        return true;

    TZnakovePole grid;
    grid.Init(GetPageHeight(), store.LineSpacing());
    QBuffer bytes;
    const auto typePage = [&](int index, QByteArray &page) {
        bytes.close();
        bytes.setData(QByteArray());
        bytes.open(QIODevice::WriteOnly);
        grid.BindStream(&bytes);
        ProcessTextOutputEvents();
        // A raw job has no printing offset: the rows count from the paper's edge.
        if (!TypeTextPage(store, first - 1 + index, grid, 0, 0, cancel) ||
            !grid.WritePage(store.ExportLanguage()))
            return false;
        page = bytes.data();
        return true;
    };
    const bool sent = plat::PrintText(CurrentPrinter().printerName(), title, last - first + 1,
                                      std::max(copies, 1), typePage);
    grid.UnbindStream();
    return sent && !cancel;
}

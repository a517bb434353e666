/*
 * Turns a page range of the store into one raw text job, sent either to the print queue or to a
 * file. Both entry points go through the same helper, which clamps the range, prepares the
 * character grid and passes on a callback that makes the bytes of one page on request. The
 * callback reuses a single buffer and grid, so pages are typed one at a time, and a failed or
 * cancelled page ends the job.
 */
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

namespace
{

// Types the pages of the range into the character grid for the current printer and
// hands them to `send` (page count, page source), which makes the job of them.
template <typename Send>
bool typeTextJob(TSestVystup &store, int startPage, int endPage, bool &cancel, Send send)
{
    cancel = false;
    SelectPrinter(-1);
    SetPrinterOrientation(PageSetup().PageOrientation);
    const int first = std::max(startPage, 1);
    // Pages 3 to 9999 of a 10-page store become 3 to 10: a job of 8 pages whose index 0 is page 3.
    const int last = std::min(endPage, store.PageCount());
    if (first > last)
        return true;

    TZnakovePole grid;
    grid.Init(GetPageHeight(), store.LineSpacing());
    QBuffer bytes;
    const auto typePage = [&](int index, QByteArray &page) {
        // QBuffer ignores setData while it is open, so it must be closed before it is emptied.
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
    const bool sent = send(last - first + 1, typePage);
    // `bytes` is declared after `grid` and dies first, so the grid has to let go of it here.
    grid.UnbindStream();
    return sent && !cancel;
}

} // namespace

plat::PrintStatus PrintText(TSestVystup &store, int startPage, int endPage, bool &cancel,
                            const QString &title, int copies)
{
    plat::PrintStatus status = plat::PrintStatus::Sent;
    const bool sent = typeTextJob(store, startPage, endPage, cancel, [&](int pageCount, const auto &pages) {
        status =
            plat::PrintText(CurrentPrinter().printerName(), title, pageCount, std::max(copies, 1), pages);
        return status == plat::PrintStatus::Sent;
    });
    if (cancel)
        return plat::PrintStatus::Cancelled;
    // An empty range succeeds without running the lambda, and `status` still holds its initial
    // Sent.
    return sent ? plat::PrintStatus::Sent : status;
}

bool PrintTextToFile(TSestVystup &store, int startPage, int endPage, bool &cancel, int copies,
                     const QString &fileName)
{
    return typeTextJob(store, startPage, endPage, cancel, [&](int pageCount, const auto &pages) {
        return plat::SaveTextJob(fileName, pageCount, std::max(copies, 1), pages);
    });
}

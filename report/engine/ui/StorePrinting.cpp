/*
 * Sends a store's pages to the current printer's queue or into a file the user picks, and turns a
 * status into a Czech message. PrintStorePages chooses among four print routines by two questions:
 * file port or queue, text-only or graphic. Messages come from PrintFailureText, where an empty
 * text means there is nothing to report, so ReportPrintFailure can take any status, Sent included.
 */
#include "report/engine/ui/StorePrinting.h"

#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/printing/PrintGraphic.h"
#include "report/engine/store/printing/PrintText.h"
#include "report/engine/template/component/ReportMessages.h"
#include "report/engine/ui/PreviewDialogs.h"

#include <QPrinter>

namespace
{

const QString kFilePort = QStringLiteral("FILE:");
const QString kPdfFilter = QStringLiteral("Soubor PDF (*.pdf)|*.PDF|Všechny soubory (*.*)|*.*");

plat::PrintStatus fileStatus(bool written, bool cancel)
{
    // A written file counts as Sent even with the cancel flag set; the flag only tells a stopped
    // run from a failed write.
    if (written)
        return plat::PrintStatus::Sent;
    return cancel ? plat::PrintStatus::Cancelled : plat::PrintStatus::Failed;
}

} // namespace

QString TextFileFilter()
{
    return QStringLiteral("Textový soubor (*.txt)|*.TXT|Všechny soubory (*.*)|*.*");
}

bool IsFilePort(const QString &port)
{
    return port.compare(kFilePort, Qt::CaseInsensitive) == 0;
}

plat::PrintStatus PrintStorePages(TSestVystup &store, bool textOnly, const QString &port, int from, int to,
                                  bool &cancel, const QString &title, int copies, QWidget *parent)
{
    if (!IsFilePort(port)) {
        if (textOnly)
            return PrintText(store, from, to, cancel, title, copies);
        return PrintGraphic(store, from, to, cancel, title, copies);
    }
    const std::optional<QString> file = PreviewDialogs::Current().ChooseSaveFile(
        parent, textOnly ? TextFileFilter() : kPdfFilter,
        textOnly ? QStringLiteral("txt") : QStringLiteral("pdf"), true);
    // Backing out of the file question cancels the whole printout, so the flag and the status both
    // say so.
    if (!file) {
        cancel = true;
        return plat::PrintStatus::Cancelled;
    }
    if (textOnly)
        return fileStatus(PrintTextToFile(store, from, to, cancel, copies, *file), cancel);
    return fileStatus(PrintGraphicToFile(store, from, to, cancel, title, copies, *file), cancel);
}

QString PrintFailureText(plat::PrintStatus status, const QString &printer)
{
    // Without a default label the compiler can warn about a status added later. Failed leaves the
    // switch for the general sentence below it.
    switch (status) {
    case plat::PrintStatus::Sent:
    case plat::PrintStatus::Cancelled:
        return {};
    case plat::PrintStatus::ServerUnavailable:
        return QStringLiteral("Tiskový server není dostupný, na tiskárně „%1“ nelze tisknout.").arg(printer);
    case plat::PrintStatus::QueueMissing:
        return QStringLiteral("Tiskárna „%1“ již není k dispozici. Nic nebylo vytištěno.").arg(printer);
    case plat::PrintStatus::Refused:
        return QStringLiteral("Tiskárna „%1“ tiskovou úlohu odmítla.").arg(printer);
    case plat::PrintStatus::Failed:
        break;
    }
    return QStringLiteral("Tisk na tiskárně „%1“ se nezdařil.").arg(printer);
}

bool ReportPrintFailure(plat::PrintStatus status, const QString &printer)
{
    const QString text = PrintFailureText(status, printer);
    if (text.isEmpty())
        return false;
    ShowReportError(text);
    return true;
}

bool ConfirmPrinterAvailable(const QString &printer)
{
    // Holds the reason once QueueAvailable says no; a reason left at Sent would show no message.
    plat::PrintStatus why = plat::PrintStatus::Sent;
    if (plat::QueueAvailable(printer, why))
        return true;
    ReportPrintFailure(why, printer);
    return false;
}

void ReportNoPrinter()
{
    const QString noPrinter = QStringLiteral("V systému není nainstalovaná žádná tiskárna.");
    const QString printer = CurrentPrinter().printerName();
    // An empty list proves that no printer is installed only while the server answers. Otherwise
    // the server is blamed, by the printer's name if one is known.
    if (plat::PrintServerReachable())
        ShowReportWarning(noPrinter);
    else if (printer.isEmpty()) // no queue was ever known to this process
        ShowReportWarning(noPrinter + QStringLiteral(" Tiskový server není dostupný."));
    else
        ReportPrintFailure(plat::PrintStatus::ServerUnavailable, printer);
}

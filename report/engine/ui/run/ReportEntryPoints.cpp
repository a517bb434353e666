/*
 * Carries out editing, preview, printing and saving for a report. For preview and printing, a
 * TSestava first goes through RunGeneration between its Before and After events, and the base
 * operation then reads the page store which that run filled; any other report goes straight to the
 * base operation. Editing loads a template but generates no pages. The save functions, ShowPreview
 * and PrintTextToStream start no run whatever the report's type, so the store must have been
 * filled before them. Outcomes travel as TSestError codes, and the helpers share the report's
 * settings through preparedOutput.
 */
#include "report/engine/ui/run/ReportEntryPoints.h"

#include "report/engine/generate/ReportResolver.h"
#include "report/engine/page/Zoom.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/store/HtmlPages.h"
#include "report/engine/store/MetafilePageFile.h"
#include "report/engine/store/ReportOutput.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/component/ReportMessages.h"
#include "report/engine/template/component/TSestDetail.h"
#include "report/engine/template/component/TSestava.h"
#include "report/engine/ui/StorePrinting.h"
#include "report/engine/ui/TFormInfo.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/run/DesignerFactory.h"
#include "report/engine/ui/run/ReportDataScope.h"
#include "report/engine/ui/run/ReportGeneration.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace
{

// TBackgroundRect keeps a size while TRect takes edges, so Left 10 with Width 200 gives a right
// edge of 210.
TRect backgroundRectOf(const TSestavaTyp &report)
{
    const TBackgroundRect &r = report.BackgroundRect;
    return TRect{r.Left, r.Top, r.Left + r.Width, r.Top + r.Height};
}

// Output range, copies and background of the report, given to its page store.
TSestVystup &preparedOutput(TSestavaTyp &report)
{
    TSestVystup &store = Output(report);
    // Handed over anew for each print, text or preview, so that a range, language or copy count
    // changed after the run still reaches the store.
    store.SetOutputRange(report.StartPage, report.EndPage, report.ExportLanguage, report.PrintCopies);
    return store;
}

// Fires a component's Before and After events around its run and the base operation.
template <typename Base>
TSestError wrappedRun(TSestava &report, const TSestava::Event &before, const TSestava::Event &after,
                      Base base)
{
    // Before fires outside the try block: if it throws, neither the run nor After takes place.
    if (before)
        before(report);
    TSestError result = seDone;
    try {
        // By the time the base operation starts, RunGeneration has returned and its
        // ReportDataScope has put the data set back, perhaps closed it. The operation must
        // therefore work from the stored pages and not from the data. Its code becomes the result
        // as it is, without passing through DoError.
        result = RunGeneration(report);
        if (result == seDone)
            result = base();
    } catch (...) {
        // After fires on this path too, so whatever an application set up in Before can be undone
        // when an exception passes through.
        if (after)
            after(report);
        throw;
    }
    if (after)
        after(report);
    return result;
}

// How the designer opens on a report: its owner window, the flag it attaches
// the report with, where it is placed, whether the report's background is
// loaded first, and the result when the designer is never shown.
struct DesignerLaunch {
    QWidget *owner = nullptr;
    bool attachFlag = true;
    TWindowPlacement placement;
    bool loadBackground = false;
    TSestError notShown = seNothingDone;
};

// The result starts as notShown and changes only once a report was attached. No factory, no window
// and a refused report therefore all give the same code. After that a 1 from ShowModal gives
// seDone and any other value seCancelled.
TSestError runDesigner(TSestavaTyp &report, const DesignerLaunch &launch)
{
    TDesignerFactory *factory = RegisteredDesignerFactory();
    std::unique_ptr<QObject> logo = factory ? factory->ShowFormLogo() : nullptr;
    if (launch.loadBackground)
        report.LoadBackground();
    std::unique_ptr<TDesignerWindow> designer = factory ? factory->CreateDesigner(launch.owner) : nullptr;
    TSestError result = launch.notShown;
    if (!designer) {
        // The start-up notice goes first, so that it does not stay up beside the error message.
        logo.reset();
        ShowReportError(QStringLiteral("Nedostatek systémových prostředků"));
    } else {
        if (report.PrintDisabled)
            designer->LockPrintAction();
        const bool attached = designer->AttachReport(report, launch.attachFlag, report.KeepOwnDescription);
        PlaceWindow(designer->Window(), launch.placement);
        logo.reset();
        if (attached)
            result = designer->ShowModal() == 1 ? seDone : seCancelled;
    }
    // The window is destroyed before the resolver is installed, so nothing it does while closing
    // can come after that. Both lines run whether or not a designer was opened.
    designer.reset();
    InstallResolver(report);
    return result;
}

TSestError editPlacedBase(TSestavaTyp &report, const TWindowPlacement &placement)
{
    return runDesigner(report, {.owner = nullptr,
                                .attachFlag = true,
                                .placement = placement,
                                .loadBackground = true,
                                .notShown = seCancelled});
}

// Unlike editPlacedBase, this leaves the background as it is and answers seNothingDone when the
// designer was not shown, so the caller can tell that from an edit closed without OK.
TSestError editOwnedBase(TSestavaTyp &report, QWidget *owner, bool flag)
{
    return runDesigner(report, {.owner = owner,
                                .attachFlag = flag,
                                .placement = TWindowPlacement{},
                                .loadBackground = false,
                                .notShown = seNothingDone});
}

TSestError printToBase(TSestavaTyp &report, int printerIndex, const QString &port)
{
    if (GetPrinterNames().isEmpty()) {
        ReportNoPrinter();
        return seNoPrinter;
    }
    const int previousPrinter = GetCurrentPrinterIndex();
    TFormInfo box;
    box.ShowSending();
    if (report.BackgroundToPrint())
        report.LoadBackground();
    const bool textOnly = IsTextOnlyPrinter(printerIndex, port);
    SelectPrinter(-1);
    TSestVystup &store = preparedOutput(report);
    store.SetLineSpacing(report.LineSpacing);
    // The store gets a bare pointer and the report keeps the picture, so a background that is to
    // be printed must have been loaded before this line.
    store.SetBackground(report.BackgroundPicture.get(), backgroundRectOf(report), report.BackgroundToPrint());
    // The name is read now because the failure message below appears only after the previous
    // printer has been selected again.
    const QString printer = CurrentPrinter().printerName();
    const plat::PrintStatus status = PrintStorePages(store, textOnly, port, report.StartPage, report.EndPage,
                                                     box.StopRequested, report.Popis, report.PrintCopies);
    box.hide();
    if (GetCurrentPrinterIndex() != previousPrinter)
        SelectPrinter(previousPrinter);
    // A stop request outranks the status: even when the status says Sent, the result is
    // seCancelled, and no message is shown.
    if (box.StopRequested || status == plat::PrintStatus::Cancelled)
        return seCancelled;
    if (status == plat::PrintStatus::Sent)
        return seDone;
    if (!IsFilePort(port)) // a file that cannot be written gives only the code
        ReportPrintFailure(status, printer);
    return seFileError;
}

// The pages as text into the stream; `cancel` is the progress box's.
TSestError textToStream(TSestavaTyp &report, QIODevice &stream, bool &cancel)
{
    TSestVystup &store = preparedOutput(report);
    store.SetLineSpacing(report.LineSpacing);
    if (store.WriteText(stream, report.StartPage, cancel, report.Popis, report.PrintCopies, report.EndPage))
        return seDone;
    // WriteText reports a stop and a failing stream alike, and the flag tells them apart.
    return cancel ? seCancelled : seFileError;
}

TSestError printToStreamBase(TSestavaTyp &report, QIODevice &stream)
{
    TFormInfo box;
    box.ShowSending();
    const TSestError result = textToStream(report, stream, box.StopRequested);
    box.hide();
    return result;
}

// The text is made in memory first and then copied into the file a piece at a time,
// with window events between the pieces so that "Přerušit" can stop the copy.
TSestError printToFileBase(TSestavaTyp &report, const QString &fileName)
{
    constexpr qsizetype kPiece = 4096;
    TFormInfo box;
    box.ShowSending();
    QBuffer memory;
    memory.open(QIODevice::WriteOnly);
    // The target file is not opened until the whole text exists, so a failure or stop here leaves
    // an existing file of that name untouched.
    TSestError result = textToStream(report, memory, box.StopRequested);
    if (result == seDone) {
        box.Button1->setEnabled(true);
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            result = seFileError;
        const QByteArray &text = memory.data();
        // A text of 10000 bytes goes out in pieces of 4096, 4096 and 1808. After a failed open the
        // loop is not entered, because result is already seFileError. An empty text skips it as
        // well and leaves an empty file with seDone.
        for (qsizetype at = 0; result == seDone && at < text.size(); at += kPiece) {
            const qsizetype piece = std::min(kPiece, text.size() - at);
            // Without the flush, QFile could hold the piece in its buffer, and a write error would
            // show up only on closing, when the result is already settled.
            if (file.write(text.constData() + at, piece) != piece || !file.flush())
                result = seFileError;
            QCoreApplication::processEvents();
            // A write error keeps its code even when a stop was requested during the same piece.
            if (box.StopRequested && result == seDone)
                result = seCancelled;
        }
    }
    box.hide();
    return result;
}

TSestError savePageToStream(TSestavaTyp &report, QIODevice &stream, int page, bool enhanced)
{
    TSestVystup &store = Output(report);
    // Pages count from 0: with three pages 0 to 2 pass and 3 gives seNothingDone. An empty store
    // refuses every page, and nothing is written to the stream.
    if (page < 0 || page >= store.PageCount())
        return seNothingDone;
    return store.SavePageMetafile(stream, page, enhanced) ? seDone : seFileError;
}

TSestError savePage(TSestavaTyp &report, const QString &fileName, int page, bool enhanced)
{
    TSestVystup &store = Output(report);
    if (page < 0 || page >= store.PageCount())
        return seNothingDone;
    return SaveMetafilePage(store, fileName, page, enhanced) ? seDone : seFileError;
}

TSestError savePages(TSestavaTyp &report, const QString &fileName, bool enhanced)
{
    const int count = Output(report).PageCount();
    if (count == 0)
        return seNothingDone;
    TSestError result = seDone;
    // A page that fails does not end the loop. The remaining pages are still written, and one
    // failure is enough to make the result seFileError. The index stays zero-based for savePage
    // while the file names count from 1.
    for (int i = 0; i < count; ++i)
        if (savePage(report, MetafilePageFileName(fileName, i, enhanced), i, enhanced) != seDone)
            result = seFileError;
    return result;
}

} // namespace

TSestError RunGeneration(TSestava &report)
{
    if (!report.Prepare()) {
        // No ReportDataScope exists yet on this path, so a data set that Prepare opened before
        // failing has to be closed here.
        report.CloseIfOpened();
        report.DoError(seNothingDone);
        return seNothingDone;
    }
    TSestError result = seDone;
    {
        // The inner block ends the scope before DoError is called, so an error handler finds the
        // data set already back on its record with its controls enabled. The scope may be made
        // only after Prepare has succeeded.
        ReportDataScope data(report);
        report.LoadFieldLists();
        result = report.LoadTemplate(false);
        if (result == seDone)
            result = GenerateReportPages(report);
    }
    if (result != seDone)
        report.DoError(result);
    return result;
}

TSestError Edit(TSestavaTyp &report)
{
    return EditPlaced(report, TWindowPlacement{});
}

// Wraps the designer for a TSestava much as wrappedRun does for printing, but loads only the data
// and the template and generates no pages. Other reports go to the designer without events or
// preparation.
TSestError EditPlaced(TSestavaTyp &report, const TWindowPlacement &placement)
{
    auto *component = dynamic_cast<TSestava *>(&report);
    if (!component)
        return editPlacedBase(report, placement);
    if (component->BeforeEdit)
        component->BeforeEdit(*component);
    // This value stands when Prepare fails, so DoError and the caller then get seNothingDone.
    TSestError result = seNothingDone;
    if (component->Prepare()) {
        if (component->UsesEventData())
            component->DoGetData(); // the designer shows one record of the event data
        // Lives through the whole modal session, so the data set returns to its record only after
        // the designer has closed.
        ReportDataScope data(*component);
        component->LoadFieldLists();
        result = component->LoadTemplate(true);
        if (result == seDone)
            result = editPlacedBase(report, placement);
    } else {
        component->CloseIfOpened();
    }
    // A designer closed without OK counts here as well: its seCancelled goes to DoError, whereas a
    // cancelled print under wrappedRun does not.
    if (result != seDone)
        component->DoError(result);
    if (component->AfterEdit)
        component->AfterEdit(*component);
    return result;
}

TSestError EditOwned(TSestavaTyp &report, QWidget *owner, bool flag)
{
    auto *detail = dynamic_cast<TSestDetail *>(&report);
    if (!detail)
        return editOwnedBase(report, owner, flag);
    plat::DataSet *data = detail->DataSource() ? detail->DataSource()->dataSet() : nullptr;
    // Being declared at function level, the guard lasts until the designer has closed, also when
    // an exception passes. It stays empty for event data, for a report with details or without a
    // data set, and the controls are then left alone.
    std::optional<plat::ControlsDisabled> quiet;
    if (data && !detail->UsesEventData() && !detail->HasDetails())
        quiet.emplace(*data);
    detail->LoadFieldLists();
    detail->LoadTemplate(true); // a detail's template is part of its master's
    return editOwnedBase(report, owner, flag);
}

TSestError Print(TSestavaTyp &report)
{
    // Asked before any run, so a missing printer costs neither the Before event nor page
    // generation. printToBase asks again because PrintOn and PrintTo can be called directly.
    if (GetPrinterNames().isEmpty()) {
        ReportNoPrinter();
        return seNoPrinter;
    }
    // The current printer, not the default one that would stand in for it when it
    // has gone from the list.
    if (!ConfirmPrinterAvailable(CurrentPrinter().printerName()))
        return seFileError;
    return PrintOn(report, GetCurrentPrinterIndex());
}

TSestError PrintOn(TSestavaTyp &report, int printerIndex)
{
    return PrintTo(report, printerIndex, QString());
}

TSestError PrintTo(TSestavaTyp &report, int printerIndex, const QString &port)
{
    auto *component = dynamic_cast<TSestava *>(&report);
    if (!component)
        return printToBase(report, printerIndex, port);
    return wrappedRun(*component, component->BeforePrint, component->AfterPrint,
                      [&] { return printToBase(report, printerIndex, port); });
}

TSestError PrintTextToStream(TSestavaTyp &report, QIODevice &stream)
{
    // Neither a progress box nor a run belongs to this variant: it writes the pages already in the
    // store, and the flag is here only because textToStream needs one.
    bool cancel = false;
    return textToStream(report, stream, cancel);
}

TSestError PrintToStream(TSestavaTyp &report, QIODevice &stream)
{
    auto *component = dynamic_cast<TSestava *>(&report);
    if (!component)
        return printToStreamBase(report, stream);
    return wrappedRun(*component, component->BeforePrint, component->AfterPrint,
                      [&] { return printToStreamBase(report, stream); });
}

TSestError PrintToFile(TSestavaTyp &report, const QString &fileName)
{
    auto *component = dynamic_cast<TSestava *>(&report);
    if (!component)
        return printToFileBase(report, fileName);
    return wrappedRun(*component, component->BeforePrint, component->AfterPrint,
                      [&] { return printToFileBase(report, fileName); });
}

TSestError SaveEmfPageToStream(TSestavaTyp &report, QIODevice &stream, int page)
{
    return savePageToStream(report, stream, page, true);
}

TSestError SaveEmfPage(TSestavaTyp &report, const QString &fileName, int page)
{
    return savePage(report, fileName, page, true);
}

TSestError SaveWmfPageToStream(TSestavaTyp &report, QIODevice &stream, int page)
{
    return savePageToStream(report, stream, page, false);
}

TSestError SaveWmfPage(TSestavaTyp &report, const QString &fileName, int page)
{
    return savePage(report, fileName, page, false);
}

TSestError SaveEmfPages(TSestavaTyp &report, const QString &fileName)
{
    return savePages(report, fileName, true);
}

TSestError SaveWmfPages(TSestavaTyp &report, const QString &fileName)
{
    return savePages(report, fileName, false);
}

TSestError SaveRtfToStream(TSestavaTyp &report, QIODevice &stream)
{
    const TSestVystup &store = Output(report);
    if (store.PageCount() == 0)
        return seNothingDone;
    return store.SaveRtf(stream) ? seDone : seFileError;
}

TSestError SaveRtf(TSestavaTyp &report, const QString &dir, const QString &fileName)
{
    const TSestVystup &store = Output(report);
    if (store.PageCount() == 0)
        return seNothingDone;
    // Folder out and name a.rtf give out/a.rtf. QDir::filePath returns an absolute fileName
    // unchanged, so dir then has no effect.
    return store.SaveRtfFile(dir.isEmpty() ? fileName : QDir(dir).filePath(fileName)) ? seDone : seFileError;
}

TSestError SaveHtmlPageToStream(TSestavaTyp &report, QIODevice &stream, const QString &dir, int page,
                                const QString &pictureName)
{
    const TSestVystup &store = Output(report);
    if (page < 0 || page >= store.PageCount())
        return seNothingDone;
    return store.SaveHtmlPage(stream, dir, page, pictureName) ? seDone : seFileError;
}

TSestError SaveHtmlPage(TSestavaTyp &report, const QString &dir, const QString &fileName, int page,
                        const QString &pictureName)
{
    const TSestVystup &store = Output(report);
    if (page < 0 || page >= store.PageCount())
        return seNothingDone;
    return SaveHtmlPageFile(store, dir, fileName, page, pictureName) ? seDone : seFileError;
}

TSestError SaveHtmlPages(TSestavaTyp &report, const QString &dir, const QString &fileName,
                         const QString &pictureName)
{
    const int count = Output(report).PageCount();
    if (count == 0)
        return seNothingDone;
    TSestError result = seDone;
    // With a.html and p.bmp the second page, i = 1, goes to a2.html and takes p2_.bmp. The picture
    // name changes with the page so that pages sharing a folder do not overwrite each other's
    // bitmaps. As in savePages, a failed page does not stop the rest.
    for (int i = 0; i < count; ++i)
        if (SaveHtmlPage(report, dir, HtmlPageFileName(fileName, i), i,
                         HtmlPagePictureName(pictureName, i)) != seDone)
            result = seFileError;
    return result;
}

TSestError Preview(TSestavaTyp &report)
{
    return PreviewPlaced(report, TWindowPlacement{}, 100);
}

TSestError PreviewPlaced(TSestavaTyp &report, const TWindowPlacement &placement, int zoomPercent)
{
    // The 1 tells how the preview was closed and is no error. It comes back through wrappedRun
    // unchanged, and DoError does not see it.
    const auto base = [&] { return TSestError(ShowPreview(report, placement, zoomPercent, false) ? 1 : 0); };
    auto *component = dynamic_cast<TSestava *>(&report);
    if (!component)
        return base();
    return wrappedRun(*component, component->BeforePreview, component->AfterPreview, base);
}

bool ShowPreview(TSestavaTyp &report, const TWindowPlacement &placement, int zoomPercent, bool allowEdit)
{
    // Has to come before SetBackground below, which takes the picture's bare pointer from the
    // report.
    report.LoadBackground();
    TSestVystup &store = preparedOutput(report);
    store.SetLineSpacing(report.LineSpacing);

    // The form lives on the stack and exec blocks until it closes, so the report captured by
    // reference and the store passed by pointer outlive every use the form makes of them.
    TFormSestP form;
    form.OnPrinting = [&report] { report.DoBeforePrintPreview(); };
    form.OnPrinted = [&report] { report.DoAfterPrintPreview(); };
    form.OnUserAction = [&report](int currentPage) { report.DoPreviewCustomEvent(currentPage); };
    form.SetBackground(report.BackgroundPicture.get(), backgroundRectOf(report), report.BackgroundToPrint());
    if (report.PrintDisabled)
        form.LockPrintAction();
    form.SetUserAction(report.PreviewUserAction, report.PreviewUserCaption);
    form.SetStore(&store);
    PlaceWindow(form, placement);
    form.SetZoom(ZoomIndexOfPercent(zoomPercent));
    // PreviewPlaced passes false, so editing from the preview is open only to callers of
    // ShowPreview that ask for it.
    form.ActionEdit->setEnabled(allowEdit);
    return form.exec() == TFormSestP::kResultClose;
}

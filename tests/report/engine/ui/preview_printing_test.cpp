// Printing from the preview onto the private print server's PDF queue, read back
// with poppler's tools.

#include "report/engine/page/PageSetup.h"
#include "report/engine/page/printers/Printers.h"
#include "report/engine/ui/PrinterSetup.h"
#include "report/engine/ui/TComboBoxPrinter.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/TPanelCanvasSest.h"
#include "report/engine/ui/TPrintDialogTyp.h"
#include "report/engine/ui/TSestPrintDlg.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/ui/PreviewTestSupport.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace
{

// Each test prints five numbered pages through the preview and its print dialog onto the PDF
// queue, then checks the file that the queue wrote. The set-up empties that file, chooses the
// printer and leaves the preview on page 3, so the shown page differs from the start of the preset
// range. Handlers for modal windows are queued before the action that opens them, because the
// action returns only after the window closes. The dialog handler and both print callbacks append
// to one event list, which gives their order.
class PreviewPrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resizing fails when the file does not exist, so the queue's output file has to be there
        // before the first test.
        ASSERT_TRUE(QFile::resize(pdfqueue::output(), 0)) << "no output of an earlier run";
        SelectPrinter(indexOfQueue(QStringLiteral("pdf")));
        filler.numberedPages(5);
        // Pages 2 to 4 in two copies are the values print() expects preset in the dialog. The
        // range is set before SetStore because the preview opens on its first page, 2, from where
        // one step down gives page 3.
        filler.store.SetOutputRange(2, 4, slUndefined, 2);
        form.SetStore(&filler.store);
        form.ActionPgDn->trigger(); // page 3 shown
        form.OnPrinting = [this] { events << QStringLiteral("před"); };
        form.OnPrinted = [this] { events << QStringLiteral("po"); };
    }

    // Prints with the dialog's own choices changed by `choose`, after checking its preset.
    void print(const std::function<void(TSestPrintDlg &)> &choose)
    {
        // The zero timer fires inside the dialog's own event loop, so it has to be set before the
        // print action is triggered below.
        whenShown<TSestPrintDlg>([this, choose](TSestPrintDlg &window) {
            EXPECT_EQ(window.ComboBoxPrinter->GetPrinterIndex(), indexOfQueue(QStringLiteral("pdf")));
            EXPECT_EQ(window.SpinEditOd->value(), 2);
            EXPECT_EQ(window.SpinEditDo->value(), 4);
            EXPECT_EQ(window.SpinEditKopie->value(), 2);
            EXPECT_FALSE(window.GroupBoxForm->isVisibleTo(&window));
            EXPECT_FALSE(window.BtnPreview->isEnabled());
            EXPECT_FALSE(window.CheckBoxPrintBackground->isVisibleTo(&window));
            // One copy instead of the preset two, so that the page counts read from the file are
            // those of a single printout.
            window.SpinEditKopie->setValue(1);
            choose(window);
            events << QStringLiteral("dialog");
            window.BtnPrint->click();
        });
        form.ActionPrint->trigger();
        // The action returns before the queue has necessarily finished, and reading the file
        // earlier could find it empty or incomplete.
        pdfqueue::waitUntilIdle();
    }

    // Members are destroyed in reverse order, so the form goes before the store it points to.
    PageSetupGuard guard;
    PageFiller filler;
    TFormSestP form;
    QStringList events;
};

// The shown page wins over the preset range: page 3 alone is printed, not pages 2 to 4. Afterwards
// the preview and the store still stand on it.
TEST_F(PreviewPrint, TheCurrentPageOptionPrintsTheShownPageBetweenTheEvents)
{
    print([](TSestPrintDlg &window) { window.CheckBoxActualPage->setChecked(true); });
    EXPECT_EQ(pdfqueue::pageCount(), 1);
    EXPECT_TRUE(pdfqueue::text().contains(QStringLiteral("Strana 3")));
    EXPECT_EQ(pdfqueue::newestJobTitle(), QStringLiteral("Tisková sestava"));
    EXPECT_EQ(events, (QStringList{"dialog", "před", "po"}));
    EXPECT_EQ(form.PanelPrevCisloStrany->text(), QStringLiteral("3"));
    // The store counts pages from zero, so index 2 is page 3.
    EXPECT_EQ(filler.store.CurrentPage(), 2);
}

// Both ends of the range are inclusive: 3 to 4 gives two pages. The preset start, page 2, must be
// missing from the text.
TEST_F(PreviewPrint, TheChosenRangeIsPrintedInOrder)
{
    print([](TSestPrintDlg &window) {
        window.SpinEditOd->setValue(3);
        window.SpinEditDo->setValue(4);
    });
    EXPECT_EQ(pdfqueue::pageCount(), 2);
    const QString text = pdfqueue::text();
    EXPECT_LT(text.indexOf(QStringLiteral("Strana 3")), text.indexOf(QStringLiteral("Strana 4")));
    EXPECT_FALSE(text.contains(QStringLiteral("Strana 2")));
    EXPECT_EQ(filler.store.CurrentPage(), 2);
}

// "&Vlastnosti..." sets the printer up in Czech; its paper and orientation are those of
// the printout that follows. The orientation holds for that printout only (the report
// keeps its own), the paper stays the printer's.
TEST_F(PreviewPrint, ThePaperAndOrientationOfThePrinterSetUpReachTheJob)
{
    // A reference, so the paper chosen in the set-up window shows here too. The paper outlives the
    // printout and is therefore put back at the end.
    QPrinter &printer = CurrentPrinter();
    const QPageSize paperBefore = printer.pageLayout().pageSize();
    print([](TSestPrintDlg &window) {
        // A second handler nested in the first: it waits for the set-up window, which the click on
        // the properties button opens over the print dialog.
        whenShown<TPrinterSetupDlg>([](TPrinterSetupDlg &setUp) {
            EXPECT_EQ(setUp.windowTitle(), QStringLiteral("Nastavení tiskárny"));
            EXPECT_EQ(setUp.LabelPrinter->text(), QStringLiteral("pdf"));
            EXPECT_EQ(setUp.ComboBoxPaper->currentText(), QStringLiteral("A4"));
            EXPECT_TRUE(setUp.RadioPortrait->isChecked()) << "preset to the report's orientation";
            const int a5 = setUp.ComboBoxPaper->findText(QStringLiteral("A5"));
            ASSERT_GE(a5, 0);
            setUp.ComboBoxPaper->setCurrentIndex(a5);
            setUp.RadioLandscape->setChecked(true);
            expectNothingClipped(setUp);
            saveScreenshot(setUp, QStringLiteral("printer-setup"));
            setUp.BtnOK->click();
        });
        window.BtnProperty->click();
        window.CheckBoxActualPage->setChecked(true);
    });
    // A5 is 148 x 210 mm, which at 72 points an inch rounds to 420 x 595, here with the sides
    // swapped.
    EXPECT_EQ(pdfqueue::pageSizePoints(), QSize(595, 420)) << "A5 landscape";
    EXPECT_TRUE(pdfqueue::text().contains(QStringLiteral("Strana 3")));
    EXPECT_EQ(PageSetup().PageOrientation, 0);

    // Emptied again so that the next size cannot come from the first job.
    ASSERT_TRUE(QFile::resize(pdfqueue::output(), 0));
    print([](TSestPrintDlg &window) { window.CheckBoxActualPage->setChecked(true); });
    EXPECT_EQ(pdfqueue::pageSizePoints(), QSize(420, 595)) << "A5, in the report's orientation again";
    printer.setPageSize(paperBefore);
}

// Storno in the set-up changes nothing of the printer.
TEST_F(PreviewPrint, CancellingThePrinterSetUpKeepsThePrinter)
{
    QPrinter &printer = CurrentPrinter();
    const QPageLayout before = printer.pageLayout();
    TSestPrintDlg dialog;
    whenShown<TPrinterSetupDlg>([](TPrinterSetupDlg &setUp) {
        setUp.ComboBoxPaper->setCurrentIndex(setUp.ComboBoxPaper->findText(QStringLiteral("A5")));
        setUp.RadioLandscape->setChecked(true);
        setUp.BtnCancel->click();
    });
    dialog.BtnProperty->click();
    // After a cancelled set-up the dialog holds -1, although the landscape button had been
    // checked.
    EXPECT_EQ(dialog.SetUpOrientation, -1);
    EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(before.pageSize()));
}

// Does not go through print(), which would click the print button. The file emptied in the set-up
// must still have no bytes.
TEST_F(PreviewPrint, CancellingTheDialogPrintsNothing)
{
    whenShown<TSestPrintDlg>([](TSestPrintDlg &window) { window.BtnCancel->click(); });
    form.ActionPrint->trigger();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(QFile(pdfqueue::output()).size(), 0);
}

} // namespace

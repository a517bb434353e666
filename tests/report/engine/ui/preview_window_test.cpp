// The preview window driven through its actions and keys over hand-filled page
// stores; its questions are answered through the prompter and the preview's dialogs.

#include "platform/ui/ScriptedPrompter.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/ui/TFormSestP.h"
#include "report/engine/ui/TPanelCanvasSest.h"
#include "report/engine/ui/TPrintDialogTyp.h"
#include "tests/report/engine/page/PageSetupGuard.h"
#include "tests/report/engine/ui/PreviewTestSupport.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

namespace
{

// The preview window is driven over a store of numbered pages, mostly by triggering its actions or
// sending keys to the page panel, and judged by its page label, the store's current page, grabbed
// pixels or saved files. A test fills the store and sets the output range before handing it to the
// form, which picks its opening page then. Questions and warnings never wait for a person: their
// answers are queued before the action that asks. The derived fixtures add a temporary folder and
// a shown page 2 for the save commands, and pictures for the HTML ones.
class Preview : public ::testing::Test
{
protected:
    // A preview of `pages` numbered pages, opened on the store's current page.
    void open(int pages, int startPage = 1, int endPage = 9999)
    {
        // The order matters: SetStore reads the range and the pages to choose the page to open, so
        // both have to be in place before it.
        filler.numberedPages(pages);
        filler.store.SetOutputRange(startPage, endPage, slUndefined, 1);
        form.SetStore(&filler.store);
    }
    QString shown() const { return form.PanelPrevCisloStrany->text(); }
    // Gives the scroll box a client area of `size` at the current zoom.
    void setClientArea(QSize size)
    {
        form.show();
        // Resizing the window can make scroll bars come or go, which changes the viewport again.
        // Each pass adds the remaining difference, and the check below confirms that three were
        // enough.
        for (int i = 0; i < 3; ++i) {
            form.resize(form.size() + size - form.ScrollBox->viewport()->size());
            QApplication::processEvents();
        }
        ASSERT_EQ(form.ScrollBox->viewport()->size(), size);
    }
    QImage panel()
    {
        // Pending layout and paint events are handled first, so the image shows the state after
        // the last action.
        QApplication::processEvents();
        return form.PagePanel->grab().toImage();
    }

    // The order of these members matters. The form is destroyed before the store it points to, and
    // each scope object before the scripted object it was given.
    PageSetupGuard guard;
    PageFiller filler;
    TFormSestP form;
    ScriptedPreviewDialogs dialogs;
    ScopedPreviewDialogs useDialogs{dialogs};
    plat::ScriptedPrompter prompter;
    plat::ScopedPrompter usePrompter{prompter};
};

// Captions double as hints, and the user action stays hidden until it is switched on with a text
// of its own.
TEST_F(Preview, HasEveryActionWithItsCaptionAsHint)
{
    const std::pair<QAction *, const char *> actions[] = {
        {form.ActionKonec, "Zavřít náhled"},    {form.ActionEdit, "Oprava předlohy..."},
        {form.ActionPrint, "Tisk náhledu..."},  {form.ActionPgFi, "První stránka"},
        {form.ActionPgUp, "Předchozí stránka"}, {form.ActionPgDn, "Následující stránka"},
        {form.ActionPgLa, "Poslední stránka"},  {form.ActionPage, "Zobrazit stránku ..."},
    };
    for (const auto &[action, caption] : actions) {
        EXPECT_EQ(action->text(), QString::fromUtf8(caption));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(caption));
    }
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Prohlížení sestavy před tiskem"));
    EXPECT_FALSE(form.ActionUser->isVisible());
    form.SetUserAction(true, QStringLiteral("Vlastní"));
    EXPECT_TRUE(form.ActionUser->isVisible());
    EXPECT_EQ(form.ActionUser->toolTip(), QStringLiteral("Vlastní"));
    EXPECT_EQ(form.PanelPrevCisloStrany->toolTip(), QStringLiteral("Aktuální stránka"));
    EXPECT_EQ(form.PanelPrevPocetStran->toolTip(), QStringLiteral("Celkem stran"));

    // The order of the items counts as well as their texts, since the text export test takes its
    // item by position.
    QStringList saveItems;
    for (QAction *item : form.SaveMenu->actions())
        saveItems << item->text();
    EXPECT_EQ(saveItems, (QStringList{"Textový soubor...", "Soubor ve formátu RTF...",
                                      "Aktuální stránku jako EMF/WMF...", "Všechny stránky jako EMF/WMF...",
                                      "Aktuální stránku jako HTML...", "Všechny stránky jako HTML..."}));
    EXPECT_EQ(form.SaveMenu->title(), QStringLiteral("Uložit do souboru"));
    EXPECT_TRUE(form.PagePopupMenu->actions().contains(form.ActionPage));
    // Asserted because the zoom tests index this list directly: 0 is 32 %, 2 is 50 %, 6 is 100 %
    // and 10 is 300 %.
    ASSERT_EQ(form.ZoomActions.size(), 11);
    EXPECT_EQ(form.ZoomActions.front()->objectName(), QStringLiteral("ActionZ32"));
    EXPECT_EQ(form.ZoomActions.back()->objectName(), QStringLiteral("ActionZ300"));
    EXPECT_EQ(form.ZoomActions.back()->text(), QStringLiteral("300 %"));
    EXPECT_TRUE(form.findChild<QAction *>(QStringLiteral("ActionZ100"))->isChecked());
}

// The page at 100 % is 826 x 1169 pixels. At 50 % the height would be 584.5 and becomes 584, the
// even neighbour; at 32 % the sides 264.32 and 374.08 become 264 and 374.
TEST_F(Preview, ZoomSizesThePageAndItsPrintableAreaWithHalvesToEven)
{
    struct Case {
        int index, orientation, width, height;
    };
    const Case cases[] = {
        {0, 0, 264, 374}, {2, 0, 413, 584}, {6, 0, 826, 1169}, {10, 0, 2478, 3507}, {6, 1, 1169, 826},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        // Set before the zoom is triggered, as the sizes read below must follow it. Orientation 1
        // swaps the sides.
        PageSetup().PageOrientation = c.orientation;
        form.ZoomActions[c.index]->trigger();
        EXPECT_EQ(form.GetPagePanelWidth(), c.width);
        EXPECT_EQ(form.GetPagePanelHeight(), c.height);
        // Exactly one zoom is checked at a time, the one just chosen.
        for (QAction *zoom : form.ZoomActions)
            EXPECT_EQ(zoom->isChecked(), zoom == form.ZoomActions[c.index]);
    }
    PageSetup().PageOrientation = 0;
    form.SetZoom(6);
    // Left, top, right and bottom: margins of 50 at the sides and 70 at the top and bottom leave
    // 726 x 1029 of the 826 x 1169 page.
    EXPECT_EQ(form.ZoomedPrintArea, (TRect{50, 70, 776, 1099}));
}

// At 32 % the page is 264 x 374, so (1000 - 264) / 2 = 368 and (800 - 374) / 2 = 213. At 100 % the
// width still leaves (1000 - 826) / 2 = 87, but 1169 is taller than 800, so the page starts at the
// top.
TEST_F(Preview, ASmallerPageIsCentredALargerOneStartsAtTheCorner)
{
    open(1);
    form.SetZoom(0);
    setClientArea(QSize(1000, 800));
    EXPECT_EQ(form.PagePanel->pos(), QPoint(368, 213));
    form.SetZoom(6);
    // Asked for again because the taller page can bring a scroll bar that takes room from the
    // viewport.
    setClientArea(QSize(1000, 800));
    EXPECT_EQ(form.PagePanel->pos(), QPoint(87, 0));
}

// With one page the first and the last are the same, so none of the four paging actions has
// anywhere to go.
TEST_F(Preview, OnePageLeavesNothingToPageThrough)
{
    open(1);
    for (QAction *action : {form.ActionPgFi, form.ActionPgUp, form.ActionPgDn, form.ActionPgLa})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_EQ(shown(), QStringLiteral("1"));
    EXPECT_EQ(form.PanelPrevPocetStran->text(), QStringLiteral("1"));
}

// The range 3 to 5 bounds the paging, while the total shown stays the number of pages in the
// store, 5.
TEST_F(Preview, PagingStaysWithinTheOutputRangeByActionsAndKeys)
{
    open(5, 3, 5);
    EXPECT_EQ(shown(), QStringLiteral("3"));
    EXPECT_EQ(form.PanelPrevPocetStran->text(), QStringLiteral("5"));
    EXPECT_FALSE(form.ActionPgUp->isEnabled());

    struct Step {
        QAction *action;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *page;
    };
    // The steps build on one another from page 3. The third tries to go past page 5 and the fifth
    // to go before page 3, and both must leave the page as it is.
    const Step steps[] = {
        {form.ActionPgDn, Qt::Key_PageDown, Qt::NoModifier, "4"},
        {form.ActionPgDn, Qt::Key_PageDown, Qt::NoModifier, "5"},
        {form.ActionPgDn, Qt::Key_PageDown, Qt::NoModifier, "5"},
        {form.ActionPgFi, Qt::Key_PageUp, Qt::ControlModifier, "3"},
        {form.ActionPgUp, Qt::Key_PageUp, Qt::NoModifier, "3"},
        {form.ActionPgLa, Qt::Key_PageDown, Qt::ControlModifier, "5"},
        {form.ActionPgUp, Qt::Key_PageUp, Qt::NoModifier, "4"},
    };
    // The same walk is done twice, first by actions and then by keys. The first walk ends on page
    // 4, so each begins by going back to page 3.
    for (const bool byKey : {false, true}) {
        form.ActionPgFi->trigger();
        for (const Step &step : steps) {
            if (byKey)
                QTest::keyClick(form.PagePanel, step.key, step.modifiers);
            else
                step.action->trigger();
            EXPECT_EQ(shown(), QString::fromLatin1(step.page)) << step.action->text().toStdString() << byKey;
            // The label counts from one and the store from zero, and the two must move together.
            EXPECT_EQ(filler.store.CurrentPage() + 1, shown().toInt());
        }
    }
}

// The typed number is held within the store's pages 1 to 5, not within the output range 3 to 5:
// "1" really shows page 1, "0" becomes 1 and "99" becomes 5. Text that is no number gives the
// start page 3.
TEST_F(Preview, ShowPageAsksFromTheStartPageAndKeepsTheAnswerWithinThePages)
{
    open(5, 3, 5);
    const std::pair<std::optional<QString>, const char *> answers[] = {
        {QStringLiteral("1"), "1"},   {QStringLiteral("0"), "1"}, {QStringLiteral("99"), "5"},
        {QStringLiteral("abc"), "3"}, {std::nullopt, "3"},
    };
    for (const auto &[answer, page] : answers) {
        form.ActionPgFi->trigger();
        form.ActionPgDn->trigger(); // page 4, so that every answer moves
        dialogs.pageAnswers.push_back(answer);
        form.ActionPage->trigger();
        // A cancelled question has no answer and leaves page 4 shown.
        EXPECT_EQ(shown(), answer ? QString::fromLatin1(page) : QStringLiteral("4"))
            << answer.value_or("cancel").toStdString();
        // The box proposes the start of the range, not the page 4 that is shown.
        EXPECT_EQ(dialogs.proposedPages.back(), QStringLiteral("3"));
    }
}

// A range starting at 7 over two pages falls back to page 2, index 1 in the store. Without pages,
// both labels read 0 and the paging actions are disabled.
TEST_F(Preview, AStartPagePastTheStoreShowsTheLastPageAndAnEmptyStoreNone)
{
    open(2, 7);
    EXPECT_EQ(shown(), QStringLiteral("2"));
    EXPECT_EQ(filler.store.CurrentPage(), 1);

    TFormSestP empty;
    TSestVystup none;
    empty.SetStore(&none);
    for (QAction *action :
         {empty.ActionPgFi, empty.ActionPgUp, empty.ActionPgDn, empty.ActionPgLa, empty.ActionPage})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    EXPECT_EQ(empty.PanelPrevPocetStran->text(), QStringLiteral("0"));
    EXPECT_EQ(empty.PanelPrevCisloStrany->text(), QStringLiteral("0"));
    // Keys and painting also reach the window when there is no page, and neither may depend on
    // one.
    QTest::keyClick(empty.PagePanel, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_FALSE(empty.PagePanel->grab().isNull());
}

// Escape has two meanings: it asks for editing while the edit action is enabled and closes
// otherwise. The window's close box gives Rejected even when editing is allowed, so the caller can
// tell the three apart.
TEST_F(Preview, EscapeEditsWhenEditingIsAllowedElseClosesAndTheCloseBoxCancels)
{
    open(1);
    struct Case {
        bool editAllowed;
        bool closeBox;
        int result;
    };
    for (const Case c : {Case{true, false, TFormSestP::kResultEdit},
                         Case{false, false, TFormSestP::kResultClose}, Case{true, true, QDialog::Rejected}}) {
        form.ActionEdit->setEnabled(c.editAllowed);
        // exec() blocks until the window closes, so the key or the close is queued beforehand and
        // runs in its event loop.
        QTimer::singleShot(0, [this, c] {
            if (c.closeBox)
                form.close();
            else
                QTest::keyClick(form.PagePanel, Qt::Key_Escape);
        });
        EXPECT_EQ(form.exec(), c.result);
    }
}

// At 300 % the page is 2478 x 3507, larger than the 600 x 500 client area, so it can scroll both
// ways.
TEST_F(Preview, DisabledActionsIgnoreTheirKeysAndArrowsScrollByEightPixels)
{
    open(1);
    form.SetZoom(10);
    setClientArea(QSize(600, 500));
    form.ActionEdit->setEnabled(false);
    // The edit action would end the preview, so a window still visible shows that its shortcut was
    // ignored.
    QTest::keyClick(form.PagePanel, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(form.isVisible());

    QScrollBar *horizontal = form.ScrollBox->horizontalScrollBar();
    QScrollBar *vertical = form.ScrollBox->verticalScrollBar();
    EXPECT_EQ(horizontal->singleStep(), 16);
    // The expected values are the bar positions after each key, not the distances: right to 8,
    // down to 8, then each back to 0. An arrow key moves by half of the bar's single step of 16.
    const std::tuple<Qt::Key, int, int> arrows[] = {
        {Qt::Key_Right, 8, 0}, {Qt::Key_Down, 8, 8}, {Qt::Key_Left, 0, 8}, {Qt::Key_Up, 0, 0}};
    for (const auto &[key, x, y] : arrows) {
        QTest::keyClick(form.PagePanel, key);
        EXPECT_EQ(horizontal->value(), x);
        EXPECT_EQ(vertical->value(), y);
    }
}

// Uses a print server without queues, and the empty printer list is asserted before the preview is
// tried.
TEST_F(Preview, PrintingWithoutPrintersWarnsAndALockedPrintActionDoesNothing)
{
    useServerOf("POLNAR_CUPS_EMPTY_SERVER");
    ASSERT_TRUE(GetPrinterNames().isEmpty());
    open(1);
    // One answer for each warning, as both Ctrl+P and Ctrl+T start printing and each must warn
    // once.
    prompter.answer(0);
    prompter.answer(0);
    QTest::keyClick(form.PagePanel, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(form.PagePanel, Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(prompter.prompts().size(), 2u);
    for (const auto &prompt : prompter.prompts()) {
        EXPECT_EQ(prompt.caption, QStringLiteral("Varování"));
        EXPECT_EQ(prompt.text, QStringLiteral("V systému není nainstalovaná žádná tiskárna."));
        EXPECT_EQ(prompt.icon, plat::PromptIcon::Warning);
    }
    // Once locked, neither the key nor a direct call of the handler gets as far as the warning, so
    // the count stays at two.
    form.LockPrintAction();
    QTest::keyClick(form.PagePanel, Qt::Key_P, Qt::ControlModifier);
    form.ActionPrintExecute();
    EXPECT_EQ(prompter.prompts().size(), 2u);
}

// Element positions count from the printable area, which starts at (50, 70) at 100 %. The
// rectangle placed at (100, 100) therefore begins at pixel (150, 170), and (140, 160) lies just
// outside it.
TEST_F(Preview, ThePageIsDrawnInThePrintableAreaAndClearedBeforeTheNext)
{
    filler.rectangle(0, 100, 100, 100, 100);
    filler.text(1, 300, 300, QStringLiteral("Druhá"));
    filler.store.SetOutputRange(1, 9999, slUndefined, 1);
    form.SetStore(&filler.store);
    form.show();
    QImage first = panel();
    EXPECT_EQ(first.pixelColor(150, 170), QColor(Qt::black));
    EXPECT_EQ(first.pixelColor(140, 160), QColor(Qt::white)) << "the margin stays white";
    form.ActionPgDn->trigger();
    // The second page has only a text further down, so a black pixel here could only be left over
    // from the first page.
    EXPECT_EQ(panel().pixelColor(150, 170), QColor(Qt::white)) << "nothing of the first page is left";
}

// At 50 % the 200 x 100 rectangle covers 100 x 50 pixels from the corner of the paper. Counted
// from the printable area it would reach further, and the second point, (105, 55), would be red
// too.
TEST_F(Preview, BackgroundIsStretchedIntoItsRectangleAtTheZoom)
{
    open(1);
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    form.SetBackground(&picture, TRect{0, 0, 200, 100}, false);
    form.SetZoom(2); // 50 %
    form.show();
    const QImage shownPanel = panel();
    EXPECT_EQ(shownPanel.pixelColor(95, 45), QColor(Qt::red));
    EXPECT_EQ(shownPanel.pixelColor(105, 55), QColor(Qt::white));
    // With a background set, the print dialog is told to offer printing it.
    EXPECT_TRUE(form.PrintDialog->ShowPrintBackground);
}

// Three pages with the middle one shown, so that saving the shown page cannot be mistaken for
// saving the first or the last one.
class PreviewSave : public Preview
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        open(3);
        form.ActionPgDn->trigger(); // page 2 shown
    }
    // A file that cannot be opened gives no bytes, which makes the checks of its kind fail.
    // Callers wanting the whole file pass 1 << 20, an upper limit of one mebibyte.
    QByteArray head(const QString &name, int size)
    {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
    }
    // The four bytes are the key of a placeable metafile, stored with the low byte first.
    static bool isPlaceableWmf(const QByteArray &bytes) { return bytes.startsWith("\xD7\xCD\xC6\x9A"); }
    // An enhanced metafile has its signature at offset 40, so fewer than 44 bytes cannot be one.
    static bool isEmf(const QByteArray &bytes) { return bytes.size() >= 44 && bytes.mid(40, 4) == " EMF"; }

    QTemporaryDir folder;
};

// The suffix of the chosen name decides the format, whatever its case. The page number goes in
// front of it with the case kept, so list.WMF gives list1.WMF to list3.WMF.
TEST_F(PreviewSave, AllPagesGoToNumberedFilesKeepingTheNamesCaseAndTheShownPage)
{
    const std::tuple<const char *, const char *, bool> cases[] = {{"list.WMF", "list%1.WMF", false},
                                                                  {"list.emf", "list%1.emf", true}};
    for (const auto &[chosen, numbered, enhanced] : cases) {
        dialogs.fileAnswers.push_back(folder.filePath(QString::fromLatin1(chosen)));
        form.VechnystrnkyjakoWMF1Click();
        for (int page = 1; page <= 3; ++page) {
            const QByteArray bytes = head(QString::fromLatin1(numbered).arg(page), 44);
            EXPECT_TRUE(enhanced ? isEmf(bytes) : isPlaceableWmf(bytes)) << chosen << page;
        }
        // A fourth file would mean that saving ran past the last page.
        EXPECT_FALSE(QFile::exists(folder.filePath(QString::fromLatin1(numbered).arg(4))));
        // Saving goes through all the pages but must end with page 2, index 1, current again.
        EXPECT_EQ(filler.store.CurrentPage(), 1);
    }
    EXPECT_EQ(dialogs.filters.front(),
              QStringLiteral("Enhanced meta file (*.emf)|*.EMF|Windows meta file (*.wmf)|*.WMF"));
    EXPECT_EQ(dialogs.suffixes.front(), QStringLiteral("wmf"));
    // Several files come from one chosen name, so the dialog is told that this is not a single
    // file.
    EXPECT_FALSE(dialogs.singleFiles.front());
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(PreviewSave, TheCurrentPageIsTheShownOneAndAFailureIsReported)
{
    dialogs.fileAnswers.push_back(folder.filePath(QStringLiteral("Strana.Wmf")));
    form.AktulnstrnkujakoWMF1Click();
    EXPECT_TRUE(isPlaceableWmf(head(QStringLiteral("Strana.Wmf"), 4)));
    EXPECT_TRUE(dialogs.singleFiles.back());

    // The same page from the store directly: the saved file is the shown page.
    QBuffer direct;
    direct.open(QIODevice::WriteOnly);
    ASSERT_TRUE(filler.store.SavePageMetafile(direct, 1, false));
    // Compared byte for byte with page index 1 written by the store, which proves both the page
    // and the format.
    EXPECT_EQ(head(QStringLiteral("Strana.Wmf"), 1 << 20), direct.data());
    // Leaves the store on the shown page for the saves that follow.
    filler.store.SelectPage(1);

    // The temporary folder has no subfolder "chybi", so both saves fail to create their file. Each
    // command reports this once, even the one that would write three files.
    prompter.answer(0);
    prompter.answer(0);
    dialogs.fileAnswers.push_back(folder.filePath(QStringLiteral("chybi/strana.emf")));
    form.AktulnstrnkujakoWMF1Click();
    dialogs.fileAnswers.push_back(folder.filePath(QStringLiteral("chybi/strana.emf")));
    form.VechnystrnkyjakoWMF1Click();
    ASSERT_EQ(prompter.prompts().size(), 2u);
    for (const auto &prompt : prompter.prompts()) {
        EXPECT_EQ(prompt.caption, QStringLiteral("Chyba"));
        EXPECT_EQ(prompt.text, QStringLiteral("Výstupní soubor se nepodařilo uložit."));
    }
    EXPECT_EQ(shown(), QStringLiteral("2"));
}

TEST_F(PreviewSave, RtfWritesEveryPageIntoTheChosenFile)
{
    // Found by its caption and triggered as the user would do it, which also tests that the item
    // is connected.
    QAction *item = nullptr;
    for (QAction *action : form.SaveMenu->actions())
        if (action->text() == QStringLiteral("Soubor ve formátu RTF..."))
            item = action;
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    dialogs.fileAnswers.push_back(folder.filePath(QStringLiteral("Sestava.RTF")));
    item->trigger();
    EXPECT_EQ(dialogs.filters.back(), QStringLiteral("Soubor RTF (*.rtf)|*.RTF|Všechny soubory (*.*)|*.*"));
    EXPECT_EQ(dialogs.suffixes.back(), QStringLiteral("rtf"));
    EXPECT_TRUE(dialogs.singleFiles.back());
    QBuffer direct;
    direct.open(QIODevice::WriteOnly);
    ASSERT_TRUE(filler.store.SaveRtf(direct));
    // Three pages need two breaks, one between each pair.
    EXPECT_EQ(direct.data().count("\\page}"), 2); // all three pages, whichever is shown
    EXPECT_EQ(head(QStringLiteral("Sestava.RTF"), 1 << 20), direct.data());
    EXPECT_EQ(shown(), QStringLiteral("2"));
    EXPECT_TRUE(prompter.prompts().empty());

    dialogs.fileAnswers.push_back(std::nullopt); // cancelled: nothing happens
    item->trigger();
    // Queued only after the cancelled attempt. The single prompt counted below belongs to the
    // failed save, so cancelling showed none.
    prompter.answer(0);
    dialogs.fileAnswers.push_back(folder.filePath(QStringLiteral("chybi/sestava.rtf")));
    item->trigger();
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts().front().caption, QStringLiteral("Chyba"));
    EXPECT_EQ(prompter.prompts().front().text, QStringLiteral("Výstupní soubor se nepodařilo uložit."));
}

// Pages 1 to 3 with a picture each, the page's first element.
class PreviewSaveHtml : public PreviewSave
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as it creates the pages that the pictures are added to.
        PreviewSave::SetUp();
        picture.Kind = TSiReportElement::kPicture;
        picture.Picture = std::make_unique<QImage>(8, 8, QImage::Format_RGB32);
        picture.Picture->fill(Qt::blue);
        for (int page = 0; page < 3; ++page) {
            // The three placed elements share one template picture; only the page they go to
            // differs.
            auto out = std::make_unique<TVystPrvek>(&picture, 10, 10, 20, 20);
            out->SetPictureFile(QStringLiteral("modra.png"));
            filler.store.AddElement(std::move(out), page);
        }
    }
    // Latin-1 turns each byte into one character, which is enough because the tests search for
    // plain ASCII markup.
    QString fileText(const QString &name) { return QString::fromLatin1(head(name, 1 << 20)); }
    // Gives null when no item has this caption.
    QAction *saveItem(const char *caption)
    {
        for (QAction *item : form.SaveMenu->actions())
            if (item->text() == QString::fromUtf8(caption))
                return item;
        return nullptr;
    }

    TSiReportElement picture{&filler.report};
    const QString htmlFilter = QStringLiteral("Soubor HTML (*.html)|*.HTML|Všechny soubory (*.*)|*.*");
};

// The bitmap takes the base name of the chosen file and a number, so strana.html refers to
// strana1.bmp, written beside it.
TEST_F(PreviewSaveHtml, TheCurrentPageNamesItsBitmapsAfterTheFile)
{
    QAction *item = saveItem("Aktuální stránku jako HTML...");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    dialogs.fileAnswers.push_back(folder.filePath(QStringLiteral("strana.html")));
    item->trigger();
    EXPECT_EQ(dialogs.filters.back(), htmlFilter);
    EXPECT_EQ(dialogs.suffixes.back(), QStringLiteral("html"));
    EXPECT_TRUE(dialogs.singleFiles.back());
    // The shown page, its picture the page's first element.
    const QString html = fileText(QStringLiteral("strana.html"));
    // The text of page 2 shows that the page on view was exported, not the first one.
    EXPECT_TRUE(html.contains(QStringLiteral(">Strana 2</DIV>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<IMG SRC=\"strana1.bmp\" ALT=\"\">")));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("strana1.bmp"))));
    EXPECT_TRUE(prompter.prompts().empty());
}

// Each page gets its own file, and the page number is part of the bitmap names too: page 2 of
// vystup.html is vystup2.html with vystup2_1.bmp. This keeps the pictures of different pages from
// overwriting each other.
TEST_F(PreviewSaveHtml, AllPagesNameBitmapsByPageAndElement)
{
    QAction *item = saveItem("Všechny stránky jako HTML...");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    dialogs.fileAnswers.push_back(folder.filePath(QStringLiteral("vystup.html")));
    item->trigger();
    EXPECT_EQ(dialogs.filters.back(), htmlFilter);
    EXPECT_FALSE(dialogs.singleFiles.back());
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QString html = fileText(QStringLiteral("vystup%1.html").arg(page));
        EXPECT_TRUE(html.contains(QStringLiteral(">Strana %1</DIV>").arg(page)));
        const QString bitmap = QStringLiteral("vystup%1_1.bmp").arg(page);
        EXPECT_TRUE(html.contains(QStringLiteral("<IMG SRC=\"%1\" ALT=\"\">").arg(bitmap)));
        EXPECT_TRUE(QFile::exists(folder.filePath(bitmap)));
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("vystup4.html"))));
    EXPECT_EQ(shown(), QStringLiteral("2"));
    EXPECT_TRUE(prompter.prompts().empty());
}

// Each of the two commands gives one message, so saving all pages stops at the first failure
// instead of reporting every page. No file may be left in the existing folder either.
TEST_F(PreviewSaveHtml, AFolderThatDoesNotExistIsReported)
{
    for (const char *caption : {"Aktuální stránku jako HTML...", "Všechny stránky jako HTML..."}) {
        prompter.answer(0);
        dialogs.fileAnswers.push_back(folder.filePath(QStringLiteral("chybi/strana.html")));
        saveItem(caption)->trigger();
    }
    ASSERT_EQ(prompter.prompts().size(), 2u);
    for (const auto &prompt : prompter.prompts()) {
        EXPECT_EQ(prompt.caption, QStringLiteral("Chyba"));
        EXPECT_EQ(prompt.text, QStringLiteral("Výstupní soubor se nepodařilo uložit."));
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// "Textový soubor..." writes every page, whichever is shown, as the store writes them.
TEST_F(PreviewSave, TheTextItemWritesEveryPage)
{
    // The first item of the menu; value() gives null instead of failing when the menu is empty.
    QAction *item = form.SaveMenu->actions().value(0);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    dialogs.fileAnswers.push_back(folder.filePath(QStringLiteral("Sestava.TXT")));
    item->trigger();
    // The store writes the same report under another name, as the pattern for the comparison.
    ASSERT_TRUE(filler.store.SaveTextFile(folder.filePath(QStringLiteral("direct.txt"))));
    const QByteArray written = head(QStringLiteral("Sestava.TXT"), 1 << 20);
    EXPECT_EQ(written, head(QStringLiteral("direct.txt"), 1 << 20));
    // Every page is written with 70 line ends, so three pages have 210.
    EXPECT_EQ(written.count("\r\n"), 3 * 70);
    for (const char *page : {"Strana 1", "Strana 2", "Strana 3"})
        EXPECT_TRUE(written.contains(page)) << page;
    EXPECT_EQ(dialogs.filters.back(),
              QStringLiteral("Textový soubor (*.txt)|*.TXT|Všechny soubory (*.*)|*.*"));
    EXPECT_EQ(dialogs.suffixes.back(), QStringLiteral("txt"));
    EXPECT_TRUE(dialogs.singleFiles.back());
    EXPECT_EQ(shown(), QStringLiteral("2"));
    EXPECT_TRUE(prompter.prompts().empty());

    // The cancelled choice comes before any answer is queued, so the one prompt found at the end
    // is the failure's.
    dialogs.fileAnswers.push_back(std::nullopt);
    item->trigger();
    prompter.answer(0);
    dialogs.fileAnswers.push_back(folder.filePath(QStringLiteral("chybi/sestava.txt")));
    item->trigger();
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts().front().caption, QStringLiteral("Chyba"));
    EXPECT_EQ(prompter.prompts().front().text, QStringLiteral("Výstupní soubor se nepodařilo uložit."));
}

// Screenshots of the window at two zooms and of its menus, for a person to look at.
TEST_F(Preview, LooksAsItShould)
{
    if (qEnvironmentVariableIsEmpty("POLNAR_SCREENSHOTS"))
        GTEST_SKIP() << "takes screenshots only when POLNAR_SCREENSHOTS names a folder";
    // 726 is the full width of the printable area at 100 %, so the line runs from margin to
    // margin.
    filler.rectangle(0, 0, 0, 726, 4);
    filler.text(0, 0, 20, QStringLiteral("Základní opis"));
    filler.text(0, 0, 80, QStringLiteral("Žadatel: Zemědělské družstvo Příbram"));
    filler.rectangle(0, 0, 140, 726, 2, qRgb(128, 128, 128));
    // Adds to the pages instead of replacing them: the first page keeps the elements placed above
    // and gets its number as well.
    filler.numberedPages(3);
    filler.store.SetOutputRange(1, 9999, slUndefined, 1);
    form.SetStore(&filler.store);
    form.resize(1100, 800);
    form.show();
    saveScreenshot(form, QStringLiteral("preview-100"));
    form.ZoomActions[0]->trigger();
    form.ActionPgDn->trigger();
    saveScreenshot(form, QStringLiteral("preview-32-page2"));
    // popup() returns at once, unlike exec(), so the events are processed before the menu is
    // grabbed.
    form.PopupMenu->popup(form.mapToGlobal(QPoint(400, 300)));
    QApplication::processEvents();
    saveScreenshot(*form.PopupMenu, QStringLiteral("preview-menu"));
    form.SaveMenu->popup(form.mapToGlobal(QPoint(600, 360)));
    QApplication::processEvents();
    saveScreenshot(*form.SaveMenu, QStringLiteral("preview-save-menu"));
}

} // namespace

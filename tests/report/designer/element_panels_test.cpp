// The element bar's property panels: which one shows for the focused element, what
// it shows, and what each control changes on one element or a selection.

#include "report/designer/dialogs/TDlgKonfPrvku.h"
#include "report/engine/page/Palette.h"
#include "report/engine/store/TSestVystup.h"
#include "tests/report/designer/DesignerWindowTest.h"
#include "tests/report/designer/PropertiesWindowTest.h"
#include "tests/report/designer/WindowFitsScreen.h"
#include "tests/report/engine/store/StoreTestSupport.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace
{

QString shownPanel(const TFormSestE &window)
{
    // The names of all panels that show are joined, so two at once would give a string that
    // matches no expected name. With none showing the result is empty.
    QStringList shown;
    // None is made before an element shows in the bar.
    for (QWidget *panel : {window.PanelTexty, window.PanelCary, window.PanelObdelniky, window.PanelObraz,
                           window.PanelRtf, window.PanelBarCode, window.PanelPaintBox})
        if (panel && !panel->isHidden())
            shown << panel->objectName();
    return shown.join(u',');
}

} // namespace

TEST_F(PropertiesWindow, OnePanelShowsTheFocusedElementsValues)
{
    struct Case {
        int element;
        // An empty name means that no panel may show, as for a detail. Where shows is null, just
        // the choice of the panel is checked.
        const char *panel;
        std::function<void(const TFormSestE &)> shows;
    };
    // EditText is read-only where the text comes from a field, label, parameter or function. It
    // can be typed into for a plain text and for the system element.
    const Case cases[] = {
        {kPropsText, "PanelTexty",
         [](const TFormSestE &w) {
             EXPECT_EQ(w.EditText->text(), QStringLiteral("Nadpis"));
             EXPECT_FALSE(w.EditText->isReadOnly());
         }},
        {kPropsStringField, "PanelTexty",
         [](const TFormSestE &w) {
             EXPECT_TRUE(w.EditText->isReadOnly());
             EXPECT_TRUE(w.EditText->text().contains(QStringLiteral("PLODINA")))
                 << w.EditText->text().toStdString();
         }},
        {kPropsMemoField, "PanelRtf",
         [](const TFormSestE &w) {
             EXPECT_FALSE(w.CbZarBlok->isChecked());
             // First and third on, second off: this is 5 in the low four option bits.
             // ControlsOfAFocusedElementAreUndoable clicks the second button and expects 7.
             EXPECT_EQ(w.SBCarR[0]->isChecked(), true);
             EXPECT_EQ(w.SBCarR[1]->isChecked(), false);
             EXPECT_EQ(w.SBCarR[2]->isChecked(), true);
         }},
        {kPropsGraphicField, "PanelObraz",
         [](const TFormSestE &w) {
             // A graphic field shares the panel with a picture but hides the file chooser, as its
             // image comes from the data and not from a chosen file.
             EXPECT_TRUE(w.CBObrazFile->isHidden());
             EXPECT_TRUE(w.CBObrStretch->isChecked());
             // The proportion box shows here because stretching is on. Switching stretching off
             // hides it, which the picture's row of the undo test checks.
             EXPECT_FALSE(w.CBObrPomer->isHidden());
         }},
        {kPropsLabel, "PanelTexty", [](const TFormSestE &w) { EXPECT_TRUE(w.EditText->isReadOnly()); }},
        {kPropsParameter, "PanelTexty", [](const TFormSestE &w) { EXPECT_TRUE(w.EditText->isReadOnly()); }},
        {kPropsSystem, "PanelTexty", [](const TFormSestE &w) { EXPECT_FALSE(w.EditText->isReadOnly()); }},
        {kPropsFunction, "PanelTexty",
         [](const TFormSestE &w) {
             EXPECT_TRUE(w.EditText->isReadOnly());
             EXPECT_EQ(w.CBZarovnani->currentText(), QStringLiteral("Vpravo"));
         }},
        {kPropsLine, "PanelCary",
         [](const TFormSestE &w) {
             EXPECT_EQ(w.CBStylCary->currentText(), QStringLiteral("čárkovaná"));
             // Width 1 goes together with the dashed style here. Raising the width to 2 resets the
             // style, as the test of the selection shows.
             EXPECT_EQ(w.SBSirkaCary->value(), 1);
             EXPECT_TRUE(w.SBCar[1]->isChecked());
             EXPECT_FALSE(w.SBCar[0]->isChecked());
             EXPECT_EQ(w.CBBarvaCary->currentText(), QStringLiteral("černá"));
         }},
        {kPropsRectangle, "PanelObdelniky",
         [](const TFormSestE &w) {
             EXPECT_EQ(w.CBRamBarvaOkr->currentText(), QStringLiteral("modrá"));
             EXPECT_EQ(w.CBRamBarvaVypl->currentText(), QStringLiteral("bílá"));
             EXPECT_EQ(w.SERamSirOkr->value(), 2);
             EXPECT_EQ(w.CBRamStyl->currentText(), QStringLiteral("šikmé F"));
         }},
        {kPropsRoundRectangle, "PanelObdelniky", nullptr},
        {kPropsEllipse, "PanelObdelniky", nullptr},
        {kPropsPicture, "PanelObraz",
         [](const TFormSestE &w) {
             EXPECT_FALSE(w.CBObrazFile->isHidden());
             EXPECT_EQ(w.CBObrazFile->currentText(), QStringLiteral("obrazek.png"));
             EXPECT_TRUE(w.CBObrStretch->isChecked());
             EXPECT_TRUE(w.CBObrPomer->isChecked());
         }},
        {kPropsBarcode, "PanelBarCode",
         [](const TFormSestE &w) {
             EXPECT_EQ(w.CBTypBarCode->currentText(), QStringLiteral("EAN 13"));
             EXPECT_EQ(w.CBSirkaBarCary->currentIndex(), 4);
             EXPECT_TRUE(w.CBCheckSum->isChecked());
             EXPECT_FALSE(w.CBBarText->isChecked());
             EXPECT_EQ(w.EditBarText->text(), QStringLiteral("8590000000006"));
         }},
        {kPropsPaintBox, "PanelPaintBox",
         [](const TFormSestE &w) {
             EXPECT_EQ(w.EPaintBoxIndex->text(), QStringLiteral("2"));
             EXPECT_EQ(w.EPaintBoxZoom->value(), 3);
         }},
        {kPropsDetail, "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        // The line is taken before the element gets the focus. Filling the controls sends change
        // signals easily, and none of them may write back to the element.
        const QString before = line(c.element);
        focus(c.element);
        EXPECT_EQ(shownPanel(window), QString::fromUtf8(c.panel));
        if (c.shows)
            c.shows(window);
        // Showing changes nothing, not even the fallbacks of a barcode.
        EXPECT_EQ(line(c.element), before);
        // The properties action stays on for a detail too, although no panel shows for it.
        EXPECT_TRUE(window.ActionKonfPrv->isEnabled());
    }

    window.ClearSelection();
    // The panel has to go with the selection. The controls and actions that need an element are
    // then expected to be off.
    EXPECT_EQ(shownPanel(window), QString());
    for (QWidget *disabled : std::initializer_list<QWidget *>{
             window.EditX, window.EditY, window.EditW, window.EditH, window.SBPrenesP, window.SBPrenesZ})
        EXPECT_FALSE(disabled->isEnabled()) << disabled->objectName().toStdString();
    for (QAction *disabled : {window.ActionDel, window.MenuVyrovnatVybrane, window.ActionKonfPrv,
                              window.ActionCut, window.ActionCopy})
        EXPECT_FALSE(disabled->isEnabled()) << disabled->text().toStdString();
    // Saving and the alignment to the grid do not need a selection, so they stay available.
    EXPECT_TRUE(window.ActionSave->isEnabled());
    EXPECT_TRUE(window.MenuVyrovnatDoRastru->isEnabled());
}

// Each control on a selection of a text, a line and a picture: what it changes and
// the undo step it records.
TEST_F(PropertiesWindow, ControlsChangeTheirKindsOfTheSelection)
{
    struct Case {
        const char *control;
        std::function<void(TFormSestE &)> act;
        // The numbers are element indexes, the same as the positions in lines(). An empty list
        // with a null step describes a control that must do nothing for this selection.
        std::vector<int> changed;
        const char *step;
        std::function<void(const TSiReportElement &)> check;
    };
    // One selection holds three kinds, so a control has to reach its own kind and pass over the
    // others. A row also ties a button to its flag: the fourth of SBCarT is the bottom frame, and
    // the seventh of SBCar is Option6.
    const Case cases[] = {
        {"CBZarovnani",
         [](TFormSestE &w) { choose(w.CBZarovnani, 2); },
         {kPropsText},
         "změna zarovnávání",
         [](const TSiReportElement &e) { EXPECT_EQ(e.Alignment, 2); }},
        {"SBCarT4",
         [](TFormSestE &w) { w.SBCarT[3]->click(); },
         {kPropsText},
         "nastavení prvku",
         [](const TSiReportElement &e) { EXPECT_TRUE(e.FrameBottom()); }},
        {"CBBarvaCary",
         [](TFormSestE &w) { choose(w.CBBarvaCary, 9); },
         {kPropsLine},
         "nastavení prvku",
         [](const TSiReportElement &e) { EXPECT_EQ(e.PenColor, PaletteColors[9]); }},
        {"CBStylCary",
         [](TFormSestE &w) { choose(w.CBStylCary, 2); },
         {kPropsLine},
         "nastavení prvku",
         [](const TSiReportElement &e) { EXPECT_EQ(e.PenStyle, 2); }},
        {"SbCar7",
         [](TFormSestE &w) { w.SBCar[6]->click(); },
         {kPropsLine},
         "nastavení prvku",
         [](const TSiReportElement &e) { EXPECT_TRUE(e.Option6()); }},
        {"SBSirkaCary",
         [](TFormSestE &w) { w.SBSirkaCary->setValue(2); },
         {kPropsLine},
         "nastavení prvku",
         [](const TSiReportElement &e) {
             // A width of 2 also sets the style to 0. The line comes into this row with style 2
             // from the CBStylCary row, so the reset is a real change.
             EXPECT_EQ(e.PenWidth, 2);
             EXPECT_EQ(e.PenStyle, 0);
         }},
        {"CBObrStretch", [](TFormSestE &w) { w.CBObrStretch->click(); }, {}, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        select({kPropsText, kPropsLine, kPropsPicture}); // the text is focused
        const QStringList before = lines();
        // The caption is kept for the row without a step: the last recorded step must still be the
        // one offered for undo.
        const QString undoBefore = window.ActionUndo->toolTip();
        c.act(window);
        const QStringList after = lines();
        // The loop runs over elements outside the selection as well, so a control that touched one
        // of them would fail. kPropsDetail serves as the highest index.
        for (int i = 0; i <= kPropsDetail; ++i) {
            const bool changed = std::find(c.changed.begin(), c.changed.end(), i) != c.changed.end();
            EXPECT_EQ(before[i] != after[i], changed) << i;
        }
        // A row without a step ends here. It has no changed element, and front() on an empty list
        // would be undefined.
        if (!c.step) {
            EXPECT_EQ(window.ActionUndo->toolTip(), undoBefore);
            continue;
        }
        EXPECT_EQ(window.ActionUndo->toolTip(), QStringLiteral("Zrušit ") + QString::fromUtf8(c.step));
        c.check(element(c.changed.front()));
        window.Undo();
        EXPECT_EQ(lines(), before);
        // The redo leaves the change in place, so each row builds on the ones before it. The rows
        // must keep their order where one relies on an earlier value.
        window.Redo();
        EXPECT_EQ(lines(), after);
    }
}

// The controls of one focused element, one undoable step each.
TEST_F(PropertiesWindow, ControlsOfAFocusedElementAreUndoable)
{
    struct Case {
        int element;
        const char *control;
        std::function<void(TFormSestE &)> act;
        std::function<void(const TSiReportElement &)> check;
    };
    // Each row is one control on one element. For the memo field the frame bits go from 5 to 7, so
    // the newly clicked side is added and the other two are kept.
    const Case cases[] = {
        {kPropsMemoField, "CbZarBlok", [](TFormSestE &w) { w.CbZarBlok->click(); },
         [](const TSiReportElement &e) { EXPECT_TRUE(e.Block()); }},
        {kPropsMemoField, "CbPromVys", [](TFormSestE &w) { w.CbPromVys->click(); },
         [](const TSiReportElement &e) { EXPECT_TRUE(e.VarHeight()); }},
        {kPropsMemoField, "SBCarR2", [](TFormSestE &w) { w.SBCarR[1]->click(); },
         [](const TSiReportElement &e) { EXPECT_EQ(e.Options & 15, 7); }},
        {kPropsRectangle, "CBRamBarvaVypl", [](TFormSestE &w) { choose(w.CBRamBarvaVypl, 11); },
         [](const TSiReportElement &e) { EXPECT_EQ(e.BrushColor, PaletteColors[11]); }},
        {kPropsEllipse, "CBRamBarvaOkr", [](TFormSestE &w) { choose(w.CBRamBarvaOkr, 4); },
         [](const TSiReportElement &e) { EXPECT_EQ(e.PenColor, PaletteColors[4]); }},
        {kPropsRoundRectangle, "SERamSirOkr", [](TFormSestE &w) { w.SERamSirOkr->setValue(0); },
         [](const TSiReportElement &e) { EXPECT_EQ(e.PenWidth, 0); }},
        {kPropsRectangle, "CBRamStyl", [](TFormSestE &w) { choose(w.CBRamStyl, 7); },
         [](const TSiReportElement &e) { EXPECT_EQ(e.Zoom, 7); }},
        {kPropsPicture, "CBObrStretch",
         [](TFormSestE &w) {
             w.CBObrStretch->click();
             // The proportion box must disappear directly after the click, so this is checked
             // within the action, before the step is undone and redone.
             EXPECT_TRUE(w.CBObrPomer->isHidden());
         },
         [](const TSiReportElement &e) { EXPECT_FALSE(e.Option4()); }},
        {kPropsGraphicField, "CBObrPomer", [](TFormSestE &w) { w.CBObrPomer->click(); },
         [](const TSiReportElement &e) { EXPECT_TRUE(e.Option5()); }},
        {kPropsBarcode, "CBTypBarCode", [](TFormSestE &w) { choose(w.CBTypBarCode, 1); },
         [](const TSiReportElement &e) { EXPECT_EQ(e.PenStyle, 1); }},
        {kPropsBarcode, "CBSirkaBarCary", [](TFormSestE &w) { choose(w.CBSirkaBarCary, 2); },
         [](const TSiReportElement &e) { EXPECT_EQ(e.PenWidth, 6); }},
        {kPropsBarcode, "CBBarText", [](TFormSestE &w) { w.CBBarText->click(); },
         [](const TSiReportElement &e) {
             // The text box turns on Option5, while the checksum in Option4, already on, must stay
             // untouched.
             EXPECT_TRUE(e.Option5());
             EXPECT_TRUE(e.Option4());
         }},
        {kPropsPaintBox, "EPaintBoxIndex",
         [](TFormSestE &w) {
             w.EPaintBoxIndex->setText(QStringLiteral("x"));
             // Setting the text from code does not emit editingFinished, so the signal is sent by
             // hand. The unreadable "x" then becomes index 0.
             emit w.EPaintBoxIndex->editingFinished();
         },
         [](const TSiReportElement &e) {
             EXPECT_EQ(e.SourceIndex, 0);
             EXPECT_TRUE(e.Option4());
         }},
        {kPropsPaintBox, "EPaintBoxZoom", [](TFormSestE &w) { w.EPaintBoxZoom->setValue(1); },
         [](const TSiReportElement &e) {
             EXPECT_EQ(e.Zoom, 1);
             // The zoom changes alone; Option4 must still be on after it, as after the index.
             EXPECT_TRUE(e.Option4());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        focus(c.element);
        expectWindowUndoable(
            window, [&] { c.act(window); }, "nastavení prvku");
        c.check(element(c.element));
        // The selection is cleared so that the next row gives the focus anew. Several rows in
        // succession use the same barcode, which would otherwise already be focused.
        window.ClearSelection();
    }
}

TEST_F(PropertiesWindow, APictureIsChosenFromTheTemplatesFolder)
{
    focus(kPropsPicture);
    // The choices are read while the list is open, the way a user meets them, and must equal the
    // report's own list of pictures, order included.
    window.CBObrazFile->showPopup();
    QStringList offered;
    for (int i = 0; i < window.CBObrazFile->count(); ++i)
        offered << window.CBObrazFile->itemText(i);
    window.CBObrazFile->hidePopup();
    QStringList pictures;
    report.GetPictureList(pictures);
    EXPECT_EQ(offered, pictures);
    const int green = offered.indexOf(QStringLiteral("zeleny.png"));
    // A missing file would give -1, which is no row to choose, so the test stops here in that
    // case.
    ASSERT_GE(green, 0);
    QString stored;
    expectWindowUndoable(
        window,
        [&] {
            choose(window.CBObrazFile, green);
            // The text is copied right after the choice, before the helper goes on to undo and
            // redo the step.
            stored = element(kPropsPicture).Text;
        },
        "nastavení prvku");
    // The list offers the bare name "zeleny.png", but the element keeps the full path within the
    // folder.
    EXPECT_EQ(stored, folder.path() + QStringLiteral("/zeleny.png"));
    const TSiReportElement &picture = element(kPropsPicture);
    ASSERT_TRUE(picture.Picture);
    // The size and one green pixel show that the image itself was loaded, not just its name
    // stored.
    EXPECT_EQ(picture.Picture->size(), QSize(20, 20));
    EXPECT_EQ(picture.Picture->pixel(2, 0), qRgb(0, 120, 0));

    // Several selected: the picture controls change nothing.
    select({kPropsPicture, kPropsLine});
    // With a line selected as well, neither the file chooser nor the stretch box may change an
    // element, even though the picture is the focused one's kind in the bar.
    const QStringList before = lines();
    choose(window.CBObrazFile, 0);
    window.CBObrStretch->click();
    EXPECT_EQ(lines(), before);
}

// Text typed into the bar changes the element at once and is one undo step, recorded
// on Enter or when the typing ends otherwise.
TEST_F(PropertiesWindow, TypedTextIsOneUndoStep)
{
    struct Case {
        int element;
        // The edit is named by a member pointer and looked up once the element has the focus. The
        // panels are made on first use, so a plain pointer in this table could be read too early.
        QLineEdit *TFormSestE::*edit;
        const char *end;
    };
    // In the "undo" row the typing is not ended at all: Undo() itself has to record the text first
    // and then take it back.
    for (const Case c :
         {Case{kPropsText, &TFormSestE::EditText, "enter"}, Case{kPropsText, &TFormSestE::EditText, "undo"},
          Case{kPropsBarcode, &TFormSestE::EditBarText, "enter"},
          Case{kPropsBarcode, &TFormSestE::EditBarText, "other element"}}) {
        SCOPED_TRACE(c.end);
        focus(c.element);
        QLineEdit *edit = window.*(c.edit);
        const QString before = line(c.element);
        // The old text is read again in each row, because the redo at the end leaves the typed
        // text in place. The second row thus starts from "Nadpis12".
        const QString oldText = element(c.element).Text;
        QTest::keyClicks(edit, QStringLiteral("12"));
        EXPECT_EQ(element(c.element).Text, oldText + QStringLiteral("12"));
        // The design counts as changed from the first key, before a step for the typing is
        // recorded.
        EXPECT_TRUE(window.Zmeneno());
        const QString end = QString::fromUtf8(c.end);
        if (end == u"enter")
            QTest::keyClick(edit, Qt::Key_Return);
        else if (end == u"other element")
            focus(kPropsLine);
        // The caption is checked only when something ended the typing. In the "undo" row the step
        // is not recorded yet at this point.
        if (end != u"undo") {
            EXPECT_EQ(window.ActionUndo->toolTip(), QStringLiteral("Zrušit změna textu"));
        }
        // The line is kept before undoing, so that the redo can be compared with exactly what the
        // typing had made.
        const QString typed = line(c.element);
        window.Undo();
        EXPECT_EQ(line(c.element), before);
        window.Redo();
        EXPECT_EQ(line(c.element), typed);
        EXPECT_TRUE(typed.contains(oldText + QStringLiteral("12")));
        window.ClearSelection();
    }
}

// The samples of "CBRamStyl" lean as the printed page's brushes do.
TEST_F(PropertiesWindow, BrushSamplesMatchThePrintedPage)
{
    // +1 when dark pixels run down to the right, -1 when down to the left.
    const auto lean = [](const QImage &image, QRect area) {
        // Each dark pixel votes by its lower neighbours: a dark one to the right counts for down,
        // one to the left for up. A stroke leaning one way collects far more votes of its own
        // kind.
        int down = 0, up = 0;
        // bottom() and right() are the last row and column inside the area. Stopping before them,
        // and starting one column in, keeps the neighbours inside too: QRect(4, 4, 20, 16) tests x
        // from 5 to 22 and y from 4 to 18.
        for (int y = area.top(); y < area.bottom(); ++y)
            for (int x = area.left() + 1; x < area.right(); ++x) {
                // Grey values up to 128 count as dark, so softened edges of a stroke fall on one
                // side or the other.
                if (qGray(image.pixel(x, y)) > 128)
                    continue;
                down += qGray(image.pixel(x + 1, y + 1)) <= 128;
                up += qGray(image.pixel(x - 1, y + 1)) <= 128;
            }
        // A tie gives 0, as for a blank area or strokes crossing evenly.
        return down > up ? 1 : up > down ? -1 : 0;
    };
    // The shapes' panel is made when a shape shows in the bar.
    select({kPropsRectangle});
    // The number serves both as the shape's Zoom and as the row in CBRamStyl, so the two images
    // show the same style.
    for (int style : {4, 5}) {
        SCOPED_TRACE(style);
        StoreBuilder printed;
        TSiReportElement &shape = printed.element(TSiReportElement::kRectangle, 10, 10, 200, 200);
        shape.Zoom = style;
        // Black strokes are used so that they fall well below the grey limit. The area measured
        // starts away from the shape's corner, to keep the border out of the count.
        shape.PenWidth = 0;
        shape.BrushColor = qRgb(0, 0, 0);
        printed.place(shape);
        printed.store.SelectPage(0);
        const QImage page = renderedPage(printed.store, 100);
        const int printedLean = lean(page, QRect(30, 30, 100, 100));

        QImage sample(60, 24, QImage::Format_RGB32);
        // A new image holds undefined pixels, so it is filled with white before the delegate draws
        // the sample.
        sample.fill(Qt::white);
        QPainter painter(&sample);
        QStyleOptionViewItem option;
        option.rect = sample.rect();
        window.CBRamStyl->itemDelegate()->paint(&painter, option, window.CBRamStyl->model()->index(style, 0));
        // The painter has to end before the image is read, so that everything drawn is in it.
        painter.end();
        // Without this check two images without any lean would both give 0 and pass as equal.
        EXPECT_NE(printedLean, 0);
        EXPECT_EQ(lean(sample, QRect(4, 4, 20, 16)), printedLean);
    }
}

// The font dialog on a selection gives its font to the text kinds only.
TEST_F(PropertiesWindow, TheFontDialogChangesTheSelectedTexts)
{
    // A text, a field and a line are selected together, so the font has to reach the first two and
    // leave the line's own line of the design unchanged.
    select({kPropsText, kPropsStringField, kPropsLine});
    const QString lineBefore = line(kPropsLine);
    setFontSizeWithTheButton(14);
    for (int text : {kPropsText, kPropsStringField}) {
        EXPECT_EQ(element(text).Font.size, 14);
        // The charset must also stand in the written line of both texts, not just the new size in
        // memory.
        EXPECT_TRUE(line(text).contains(QStringLiteral(",238,"))) << line(text).toStdString();
    }
    EXPECT_EQ(line(kPropsLine), lineBefore);
    EXPECT_EQ(window.ActionUndo->toolTip(), QStringLiteral("Zrušit změna písma"));
}

// Tab walks the element bar in reading order, through the panel that shows.
TEST_F(PropertiesWindow, TabWalksTheElementBarInReadingOrder)
{
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window. Without waiting for it, focusWidget() could be null
    // and the walk would fail for no fault of the bar.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case {
        int element;
        QStringList walk;
    };
    // These six come first for every element; only the part after them depends on the panel that
    // shows.
    const QStringList place{"EditX", "EditY", "EditW", "EditH", "SBPrenesZ", "SBPrenesP"};
    const Case cases[] = {
        {kPropsText, place + QStringList{"SBPismo", "CBZarovnani", "EditText", "SBCarT1", "SBCarT2",
                                         "SBCarT3", "SBCarT4", "Papir"}},
        {kPropsBarcode, place + QStringList{"CBTypBarCode", "CBCheckSum", "CBSirkaBarCary", "CBBarText",
                                            "EditBarText", "Papir"}},
        {kPropsPaintBox, place + QStringList{"EPaintBoxIndex", "EPaintBoxZoom", "Papir"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.element);
        select({c.element});
        window.EditX->setFocus();
        QStringList walked;
        // The number of steps is taken from the expected walk, so a wrong tab order cannot run on
        // endlessly. The name is noted before Tab is pressed, which makes EditX the first entry
        // and Papir the last.
        for (qsizetype i = 0; i < c.walk.size(); ++i) {
            QWidget *focused = QApplication::focusWidget();
            // A missing focus stops the test, since the name and the next key press both need a
            // widget.
            ASSERT_NE(focused, nullptr);
            // A spin box's focus is on its edit.
            walked << (qobject_cast<QSpinBox *>(focused->parentWidget())
                           ? focused->parentWidget()->objectName()
                           : focused->objectName());
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        EXPECT_EQ(walked, c.walk);
    }
}

// Esc in the element bar asks to close the window; "Storno" keeps it and what was typed.
TEST_F(PropertiesWindow, EscInTheElementBarAsksBeforeClosing)
{
    window.show();
    select({kPropsText});
    // The text is typed without Enter, so the question must also take notice of typing that has
    // not been recorded as a step.
    QTest::keyClicks(window.EditText, QStringLiteral(" 2006"));
    // The answer is set before the key is pressed, because the question is asked while Esc is
    // being handled. It is an index again: 2 is the third button.
    prompter.answer(2);
    QTest::keyClick(window.EditText, Qt::Key_Escape);
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].text, QStringLiteral("V předloze sestavy byly provedeny změny. Uložit?"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(element(kPropsText).Text, QStringLiteral("Nadpis 2006"));
}

// The element bar wraps rather than widen the window past the screen: with the widest
// property panels shown, maximized on the screen and at the window's minimum width,
// every control of the bar keeps the width it needs, inside the window.
TEST_F(PropertiesWindow, TheElementBarFitsTheScreenWithEveryPanel)
{
    using designtest::DesignerWidth;
    for (const DesignerWidth width : {DesignerWidth::Maximized, DesignerWidth::Minimum}) {
        for (const int shown : {kPropsText, kPropsLine, kPropsRectangle, kPropsPicture, kPropsBarcode}) {
            const bool minimum = width == DesignerWidth::Minimum;
            SCOPED_TRACE(testing::Message() << (minimum ? "minimum width, " : "maximized, ") << shown);
            // The element is selected before the window is sized, so the bar is laid out with its
            // panel already showing.
            select({shown});
            designtest::showDesignerAt(window, width);
            saveScreenshot(window, QStringLiteral("designer-element-bar-%1-%2")
                                       .arg(minimum ? QStringLiteral("minimum") : QStringLiteral("maximized"))
                                       .arg(shown));
            designtest::expectFitsTheScreen(window);
            // The count keeps the loop from passing without having checked a thing. Four place
            // edits and two order buttons make 6, so more than 7 means that at least two controls
            // of the panel were seen.
            int checked = 0;
            for (const QWidget *control : window.PanelObjektu->findChildren<QWidget *>()) {
                // Spin boxes and combo boxes have line edits inside them. Those are skipped, as
                // the outer control is the one that must be shown whole.
                const bool isControl = qobject_cast<const QAbstractButton *>(control) ||
                                       qobject_cast<const QComboBox *>(control) ||
                                       qobject_cast<const QAbstractSpinBox *>(control) ||
                                       (qobject_cast<const QLineEdit *>(control) &&
                                        !qobject_cast<const QAbstractSpinBox *>(control->parentWidget()) &&
                                        !qobject_cast<const QComboBox *>(control->parentWidget()));
                // The bar also holds the panels that are hidden at the moment; their controls are
                // left out because they are not visible within the window.
                if (!isControl || !control->isVisibleTo(&window))
                    continue;
                // Just the width is demanded: the height is passed as 0, since wrapping concerns
                // how wide a control can be.
                designtest::expectShownWhole(window, *control, QSize(control->minimumSizeHint().width(), 0),
                                             control->objectName());
                ++checked;
            }
            // The four place edits, the two order buttons and the panel's controls.
            EXPECT_GT(checked, 7);
        }
    }
}

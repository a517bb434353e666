/*
 * Drives the report designer's window with simulated clicks, drags and keys and checks what comes
 * of them in the template. A test fills the shared report, opens a window on it, arms a tool or
 * selects elements, acts, then reads back the band's saved lines, the elements' rectangles or the
 * state of the buttons and edits. Edits mostly run through expectWindowUndoable, which is given
 * the action and the name expected for its undo step. Controls are made anew by undo and redo, so
 * pointers to them must be fetched again afterwards. The designer settings are shared between
 * windows, so tests that loop over them put the defaults back.
 */
#include "report/designer/TPapir.h"
#include "report/engine/page/DesignerCursors.h"
#include "report/engine/template/TSiReportElement.h"
#include "tests/report/designer/DesignerWindowTest.h"
#include "tests/report/designer/ElementPoint.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

namespace
{

// Two groups, a numeric function, the elements A (100, 10) and B (150, 30) in the
// body and C in the report head; the raster is 8 without snapping.
QString editingTemplate(const char *raster = "I,6,0,8,8,0,1,1,0")
{
    // Other tests build variants by replacing pieces of this text, such as "2,15,2,2\n" to append
    // a second function or "I,3,2,1,200,0" for a taller body. Such a piece must stay spelled as it
    // is and occur once, or the variants silently become the plain template. In the raster line
    // the two 8s are the horizontal and vertical step, and a last number of 1 turns snapping on.
    return QStringLiteral("I,0,\"Úpravy\"\nI,1,6,40,1\nI,2,0,826,1169,50,50,70,70,1,0\n"
                          "I,3,0,1,100,0\nI,3,1,1,60,0\nI,3,2,1,200,0\nI,3,3,1,60,0\nI,3,4,1,60,0\n"
                          "I,4,0,Plodina,1,40,1,40,0\nI,4,1,Vymera,1,40,1,40,0\n") +
           QString::fromUtf8(raster) +
           QStringLiteral("\nF,0,Suma,\"Součet\",0,\"0\",0,\"#Vymera\",2,15,2,2\n"
                          "T,1,0,100,10,40,20,Arial,10,0,1,0,0,238,\"A\",0,0,0\n"
                          "T,1,0,150,30,40,20,Arial,10,0,1,0,0,238,\"B\",0,0,0\n"
                          "Z,1,0,300,10,40,20,Arial,10,0,1,0,0,238,\"C\",0,0,0\n");
}

// Adds to the window fixture what these tests share: opening a template and addressing an element
// or a place in a band by number.
class DesignerEditing : public DesignerWindow
{
protected:
    // The template goes into the report before the window is attached, and field names, labels,
    // parameters and details are likewise set before this call. The window has to be shown, since
    // Qt reports no child widget as visible while its window is hidden.
    void open(TFormSestE &window, const QString &text = editingTemplate())
    {
        TPredloha lines;
        lines.SetText(text);
        report.SetPredloha(lines);
        attach(window);
        window.show();
    }
    // The pointer holds only until the next undo or redo, which replaces the controls;
    // expectWindowUndoable does both.
    static TSesPrvek *element(TFormSestE &window, int band, int index)
    {
        return window.Papir()->GetBand(band)->GetElement(index);
    }
    static TElementRect rectOf(TSesPrvek *control) { return control->ElementRect(); }
    // A click on the element, sent to its band.
    static void clickOn(TSesPrvek *control, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(control->Band(), Qt::LeftButton, mods, onElement(control, {2, 2}));
    }
    // The place is in the band's own pixels, which equal template units only at 100 %. At 200 % a
    // click at 200, 100 means 100, 50 in units.
    static void click(TFormSestE &window, int band, QPoint at, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(window.Papir()->GetBand(band), Qt::LeftButton, mods, at);
    }
    // Reads the template, not the controls, so it shows what would be saved. An insert appends,
    // hence the last element. The line is written with the letter T whatever the band, so an
    // element in the report end is compared with a T line too.
    static QString lastLine(TFormSestE &window, int band)
    {
        const auto &elements = window.Design()->Band(band)->Elements;
        return elements.empty() ? QString() : elements.back()->SaveToLine(QStringLiteral("T"));
    }
};

} // namespace

// A fresh window is opened for each case, so the new element is the last of its band and no undo
// step is left from the case before.
TEST_F(DesignerEditing, EveryToolInsertsItsLineWhereTheBandIsClicked)
{
    report.SetFieldNames({QStringLiteral("Plodina"), QStringLiteral("Vymera"), QStringLiteral("Odruda"),
                          QStringLiteral("Popis"), QStringLiteral("Nic")});
    // The expected widths follow from this: field 3 with 50 becomes 363 units wide, field 4 with 0
    // shrinks to 3, and field 2, which has no entry, gets 75.
    report.displayWidths = {{3, 50}, {4, 0}};
    struct Case {
        QAction *TFormSestE::*tool;
        // Indexes into the element chooser and the group chooser, then the band that is clicked.
        int item, group, band;
        QPoint at;
        // Whether the source is written by name or by number: the same field gives "T,2,Odruda"
        // with it and "T,2,2" without.
        bool byName;
        const char *line;
    };
    // A shape is inserted with source 0; reading it back gives a shape its kind there.
    const Case cases[] = {
        {&TFormSestE::ActionGrText,
         0,
         0,
         2,
         {16, 8},
         false,
         "T,1,0,16,8,200,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionGrCara, 0, 0, 2, {16, 8}, false, "T,7,0,16,8,200,20,,1,0,0,0,15,0"},
        {&TFormSestE::ActionGrRect, 0, 0, 2, {16, 8}, false, "T,8,8,16,8,200,20,,1,0,0,0,15,0"},
        {&TFormSestE::ActionDb, 2, 0, 2, {16, 8}, false, "T,2,2,16,8,75,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionDb,
         2,
         0,
         2,
         {16, 8},
         true,
         "T,2,Odruda,16,8,75,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionLb, 3, 0, 2, {16, 8}, false, "T,3,3,16,8,363,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionDb, 4, 0, 2, {16, 8}, false, "T,2,4,16,8,3,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionFn, 0, 0, 2, {16, 8}, false, "T,6,0,16,8,200,20,Arial,10,0,0,1,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionFn, 0, 0, 2, {16, 8}, true, "T,6,Suma,16,8,200,20,Arial,10,0,0,1,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionStr, 0, 0, 4, {16, 8}, false, "T,5,3,16,8,200,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionRadSk,
         0,
         1,
         2,
         {16, 8},
         false,
         "T,5,7,16,8,200,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
        {&TFormSestE::ActionSkCis,
         0,
         2,
         2,
         {16, 8},
         false,
         "T,5,10,16,8,200,20,Arial,10,0,0,0,0,1,\"\",0,0,0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        TFormSestE window;
        open(window);
        DesignerSettings().SledPodle = c.byName;
        QAction *tool = window.*c.tool;
        ASSERT_TRUE(tool->isEnabled());
        // Arming comes before choosing, because the chooser lists the items of the armed tool and
        // starts at its first one.
        tool->trigger();
        if (window.CBVyberPrvku->count() > 0)
            window.CBVyberPrvku->setCurrentIndex(c.item);
        // One group more for the group number's third item.
        if (c.group == 2)
            window.CbVyberSkup->addItem(QStringLiteral("Skupina 3"));
        // The chosen group shows in the source number of the line: the second group gives 7 for
        // one group tool, the third gives 10 for the other. Tools that have nothing to do with
        // groups run with index 0.
        window.CbVyberSkup->setCurrentIndex(c.group);
        expectWindowUndoable(
            window, [&] { click(window, c.band, c.at); }, "vložení prvku");
        // Read after the undo and redo, so it also proves that redo brings back the same line.
        EXPECT_EQ(lastLine(window, c.band), QString::fromUtf8(c.line));
        // Back to the selection tool with the new element focused.
        EXPECT_EQ(window.Nastroj(), 0);
        EXPECT_TRUE(window.ActionNoSelect->isChecked());
        DesignerSettings() = TDesignerSettings{};
    }
}

// The sheet is 826 wide with margins of 50 on both sides, which leaves the detail 826 - 50 - 50 =
// 726 units starting at 0, wherever it is clicked. Its height position snaps from 5 to 8. A text
// keeps the clicked column, so 13, 5 snaps to 16, 8.
TEST_F(DesignerEditing, ADetailSpansTheSheetAndSnappingMovesTheClick)
{
    SavingReport detail;
    detail.Popis = QStringLiteral("Osevy");
    // The detail must hang on the report before the window opens, as the chooser is expected to
    // offer it by number and description.
    detail.AttachTo(&report);
    TFormSestE window;
    open(window, editingTemplate("I,6,0,8,8,0,1,1,1"));
    EXPECT_EQ(window.CbVyberDetail->itemText(0), QStringLiteral("Detail 1: Osevy"));
    window.ActionDetail->trigger();
    click(window, TOddil::kBody, {13, 5});
    EXPECT_EQ(lastLine(window, TOddil::kBody), QStringLiteral("T,15,0,0,8,726,20"));
    window.ActionGrText->trigger();
    click(window, TOddil::kReportEnd, {13, 5});
    EXPECT_TRUE(lastLine(window, TOddil::kReportEnd).startsWith(QStringLiteral("T,1,0,16,8,200,20,")));
}

// With two fields the chooser runs 1, 0, 1: the first click inserts item 1 and wraps to 0, the
// second inserts item 0 and moves on to 1. Ctrl also keeps the tool armed, where a plain click
// would go back to the selection tool.
TEST_F(DesignerEditing, CtrlClicksInsertConsecutiveItemsWrappingAfterTheLast)
{
    TFormSestE window;
    open(window);
    window.ActionDb->trigger();
    EXPECT_EQ(window.CBVyberPrvku->itemText(1), QStringLiteral("Položka Vymera"));
    window.CBVyberPrvku->setCurrentIndex(1);
    click(window, TOddil::kBody, {0, 100}, Qt::ControlModifier);
    EXPECT_EQ(window.Design()->Band(TOddil::kBody)->Elements.back()->SourceIndex, 1);
    EXPECT_EQ(window.CBVyberPrvku->currentIndex(), 0);
    // 2000 is the code of the field tool; after a click without Ctrl this would be 0.
    EXPECT_EQ(window.Nastroj(), 2000);
    click(window, TOddil::kBody, {0, 140}, Qt::ControlModifier);
    EXPECT_EQ(window.Design()->Band(TOddil::kBody)->Elements.back()->SourceIndex, 0);
    EXPECT_EQ(window.CBVyberPrvku->currentIndex(), 1);

    // Functions likewise, from their tab.
    TFormSestE two;
    open(two,
         editingTemplate().replace(QStringLiteral("2,15,2,2\n"),
                                   QStringLiteral("2,15,2,2\nF,1,Dva,\"Druhá\",1,\"\",0,\"1\",2,15,2,2\n")));
    // The tab is changed before the tool is armed, since a change of tab drops the armed tool and
    // returns to selection.
    two.PageControlPrv->setCurrentWidget(two.CbVyberFunkce->parentWidget());
    two.ActionFn->trigger();
    two.CbVyberFunkce->setCurrentIndex(1);
    click(two, TOddil::kBody, {0, 100}, Qt::ControlModifier);
    EXPECT_EQ(two.Design()->Band(TOddil::kBody)->Elements.back()->SourceIndex, 1);
    EXPECT_EQ(two.CbVyberFunkce->currentIndex(), 0);
    EXPECT_EQ(two.Nastroj(), 10000);
    click(two, TOddil::kBody, {0, 140}, Qt::ControlModifier);
    EXPECT_EQ(two.Design()->Band(TOddil::kBody)->Elements.back()->SourceIndex, 0);
    EXPECT_EQ(two.CbVyberFunkce->currentIndex(), 1);
}

// Follows the tools through one window: what the choosers offer, which cursor shows, and what a
// tab change and an undo leave standing. Two more windows then show a template with two functions
// and one with nothing to insert.
TEST_F(DesignerEditing, ToolsFollowFieldsParametersFunctionsAndGroups)
{
    // The cursors are loaded first because the checks below compare pictures with them.
    LoadDesignerCursors();
    report.SetFieldLabels({QStringLiteral("Druh"), QStringLiteral("Výměra ha")});
    report.Parametry = QStringList{QStringLiteral("Rok")};
    TFormSestE window;
    open(window);
    EXPECT_FALSE(window.ActionPaste->isEnabled());
    EXPECT_EQ(window.CbVyberSkup->itemText(1), QStringLiteral("Skupina 2"));
    for (QAction *tool : window.ToolGroup->actions())
        EXPECT_FALSE(tool->icon().pixmap(24).isNull()) << tool->objectName().toStdString();
    const struct {
        QAction *TFormSestE::*tool;
        // Offers the fields by their labels instead of their names, so the first item reads "Druh"
        // and not "Plodina".
        bool labels;
        const char *first;
        int cursor;
    } choosers[] = {{&TFormSestE::ActionDb, false, "Položka Plodina", 2},
                    {&TFormSestE::ActionLb, true, "Popis položky Druh", 3},
                    {&TFormSestE::ActionPar, false, "Parametr 1: Rok", 4}};
    for (const auto &c : choosers) {
        // Set before the tool is triggered, because triggering it brings up the list that is
        // checked.
        DesignerSettings().PopisyPol = c.labels;
        (window.*c.tool)->trigger();
        EXPECT_TRUE(window.PanelCbVyberuPrvku->isVisible());
        EXPECT_EQ(window.CBVyberPrvku->currentIndex(), 0);
        EXPECT_EQ(window.CBVyberPrvku->itemText(0), QString::fromUtf8(c.first));
        // Equal cache keys mean that both cursors share one pixmap, which is a quick and exact
        // test without comparing pixels.
        EXPECT_EQ(window.Papir()->cursor().pixmap().cacheKey(), DesignerCursor(c.cursor).pixmap().cacheKey());
    }
    window.ActionElip->trigger();
    EXPECT_FALSE(window.PanelCbVyberuPrvku->isVisible());
    // Another tab: back to the selection tool, the chooser hidden.
    window.ActionDb->trigger();
    window.PageControlPrv->setCurrentIndex(1);
    EXPECT_FALSE(window.PanelCbVyberuPrvku->isVisible());
    EXPECT_EQ(window.Nastroj(), 0);
    EXPECT_TRUE(window.ActionNoSelect->isChecked());
    // The chosen group stays chosen over an undo.
    window.CbVyberSkup->setCurrentIndex(1);
    // Records a step without changing anything, just to give Undo something to take back. The undo
    // must not throw the group chooser back to its first item.
    window.RecordChange(kStepMove);
    window.Undo();
    EXPECT_EQ(window.CbVyberSkup->currentIndex(), 1);
    window.ActionFn->trigger();
    EXPECT_TRUE(window.ActionFnEdit->isEnabled());
    EXPECT_TRUE(window.ActionFnDelete->isEnabled());
    // The sheet's elements ask the window for the armed tool through this call; it answers with
    // the tool's code, here 10000 for functions.
    EXPECT_EQ(window.NotifyElement(ElementNote::ArmedTool, nullptr), 10000);
    {
        TFormSestE two;
        // Suma is the function in the chooser, with a second one after it: it can still be edited,
        // but delete is off, unlike in the window above where it stood alone.
        open(two, editingTemplate().replace(
                      QStringLiteral("2,15,2,2\n"),
                      QStringLiteral("2,15,2,2\nF,1,Dva,\"Druhá\",1,\"\",0,\"1\",2,15,2,2\n")));
        two.ActionFn->trigger();
        EXPECT_EQ(two.CbVyberFunkce->count(), 2);
        EXPECT_TRUE(two.ActionFnEdit->isEnabled());
        EXPECT_FALSE(two.ActionFnDelete->isEnabled());
    }

    // Nothing to insert: the tools stay off.
    TPredloha bare;
    // The template has no groups, functions or details, but names and parameters belong to the
    // report, which earlier windows used, so they are cleared separately below.
    bare.SetText(QStringLiteral("I,1,6,40,1\n"));
    report.SetPredloha(bare);
    report.SetFieldNames({});
    report.Parametry.clear();
    TFormSestE empty;
    attach(empty);
    for (QAction *tool : {empty.ActionDb, empty.ActionLb, empty.ActionPar, empty.ActionFn, empty.ActionDetail,
                          empty.ActionRadSk, empty.ActionSkCis})
        EXPECT_FALSE(tool->isEnabled()) << tool->objectName().toStdString();
    EXPECT_FALSE(empty.CbVyberSkup->isEnabled());
    EXPECT_FALSE(empty.PageControlPrv->isTabVisible(4));
}

namespace
{

// The selection as a line: each of A, B, C with F (focused) and S (selected), the
// count, whether the z-order buttons and the element bar are enabled.
std::string selectionState(TFormSestE &window, std::initializer_list<TSesPrvek *> elements)
{
    // For A clicked and B added with Shift this gives "FS -S -- n2 z0 e1". The elements are
    // written in the order given, so callers must pass A, B, C to match the expected strings.
    std::string state;
    for (TSesPrvek *e : elements)
        state += std::string(e->Focused ? "F" : "-") + (e->Selected ? "S" : "-") + ' ';
    state += "n" + std::to_string(window.PocetVybranych());
    state += std::string(" z") + (window.SBPrenesP->isEnabled() ? "1" : "0");
    state += std::string(" e") + (window.EditX->isEnabled() ? "1" : "0");
    return state;
}

} // namespace

// A plain click focuses without marking as selected, yet counts as one. The first Shift click on
// another element marks both, and the focus stays with the first. Shift on a selected element
// takes it out again, and the focus passes to the one that remains. The z-order buttons need a
// plain single selection, so two elements or a Shift click switch them off.
TEST_F(DesignerEditing, ClicksShiftClicksRubberBandsAndEmptyPlacesSelect)
{
    enum Step { ClickA, ClickC, ShiftA, ShiftB, ShiftC, BandAroundAB, EmptyBody };
    const struct {
        std::vector<Step> steps;
        const char *state;
    } cases[] = {
        {{ClickA}, "F- -- -- n1 z1 e1"},
        {{ClickA, ShiftB}, "FS -S -- n2 z0 e1"},
        {{ClickA, ShiftB, ShiftC}, "FS -S -S n3 z0 e1"},
        {{ClickA, ShiftB, ShiftA}, "-- F- -- n1 z0 e0"},
        {{ClickA, ShiftB, EmptyBody}, "-- -- -- n0 z0 e0"},
        {{ClickA, ShiftB, ClickC}, "-- -- F- n1 z1 e1"},
        {{ShiftA}, "FS -- -- n1 z0 e1"},
        {{BandAroundAB}, "FS -S -- n2 z0 e1"},
        {{ClickA, ClickC}, "-- -- F- n1 z1 e1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        TFormSestE window;
        open(window);
        TSesPrvek *a = element(window, TOddil::kBody, 0), *b = element(window, TOddil::kBody, 1),
                  *cc = element(window, TOddil::kReportStart, 0);
        for (Step step : c.steps) {
            switch (step) {
            case ClickA:
            case ClickC:
                clickOn(step == ClickA ? a : cc);
                break;
            case ShiftA:
            case ShiftB:
            case ShiftC:
                clickOn(step == ShiftA ? a : step == ShiftB ? b : cc, Qt::ShiftModifier);
                break;
            case BandAroundAB:
                // The press lands on a free place left of and above A. The rectangle from 90, 2 to
                // 200, 60 encloses A, which reaches from 100, 10 to 140, 30, and B, which reaches
                // from 150, 30 to 190, 50.
                QTest::mousePress(window.FixedBand(TOddil::kBody), Qt::LeftButton, Qt::ShiftModifier,
                                  {90, 2});
                QTest::mouseRelease(window.FixedBand(TOddil::kBody), Qt::LeftButton, Qt::ShiftModifier,
                                    {200, 60});
                break;
            case EmptyBody:
                // A and B end at 190, 50, so this place in the 200 high body is free.
                click(window, TOddil::kBody, {500, 150});
                break;
            }
        }
        // The state string holds focus, marks, count and buttons in one value, so a failure shows
        // the whole selection at once.
        EXPECT_EQ(selectionState(window, {a, b, cc}), c.state);
    }
}

// The drag starts on B, which was added with Shift, and must carry A along by the same distance
// and only once.
TEST_F(DesignerEditing, ASelectionDraggedByAShiftAddedElementMovesEachElementOnce)
{
    const struct {
        int zoomStep;
        const char *raster;
        // Zoom step 2 is 50 % and step 9 is 200 %, so 16 pixels are 32 or 8 units. With snapping
        // the distance is rounded, not the position: 13 pixels at 50 % are 26 units and become 24,
        // and 14 pixels at 200 % are 7 and become 8. A then lies at 124 or 108, which need not be
        // on the raster.
        int pixels, units;
    } cases[] = {{2, "I,6,0,8,8,0,1,1,0", 16, 32},
                 {9, "I,6,0,8,8,0,1,1,0", 16, 8},
                 {2, "I,6,0,8,8,0,1,1,1", 13, 24},
                 {9, "I,6,0,8,8,0,1,1,1", 14, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pixels);
        TFormSestE window;
        open(window, editingTemplate(c.raster));
        window.SetZoom(c.zoomStep);
        TSesPrvek *a = element(window, TOddil::kBody, 0), *b = element(window, TOddil::kBody, 1);
        clickOn(a);
        clickOn(b, Qt::ShiftModifier);
        expectWindowUndoable(
            window,
            [&] {
                QTest::mousePress(b->Band(), Qt::LeftButton, {}, onElement(b, {4, 4}));
                QTest::mouseMove(b->Band(), onElement(b, {4 + c.pixels, 4}));
                QTest::mouseRelease(b->Band(), Qt::LeftButton, {}, onElement(b, {4 + c.pixels, 4}));
                // Checked inside the action, while a and b are still the window's controls; the
                // undo and redo that follow replace them.
                EXPECT_EQ(rectOf(a).X, 100 + c.units);
                EXPECT_EQ(rectOf(b).X, 150 + c.units);
            },
            "posun prvku");
    }
}

// Ctrl with an arrow moves by one unit, Shift sizes by one unit, and both together move by a
// raster step, taken from the horizontal or the vertical raster to suit the arrow. With the
// vertical step at 16, Down takes Y from 10 to 26.
TEST_F(DesignerEditing, KeysMoveAndSizeTheSelectionOnlyFromTheSheet)
{
    const struct {
        const char *raster;
        Qt::KeyboardModifiers mods;
        Qt::Key key;
        int width; // set before the key
        TElementRect after;
    } cases[] = {
        {"I,6,0,8,8,0,1,1,0", Qt::ControlModifier, Qt::Key_Right, 40, {101, 10, 40, 20}},
        {"I,6,0,8,8,0,1,1,0", Qt::ControlModifier, Qt::Key_Up, 40, {100, 9, 40, 20}},
        {"I,6,0,8,8,0,1,1,0", Qt::ShiftModifier, Qt::Key_Right, 40, {100, 10, 41, 20}},
        {"I,6,0,8,8,0,1,1,0", Qt::ShiftModifier, Qt::Key_Left, 3, {100, 10, 3, 20}},
        {"I,6,0,8,8,0,1,1,0", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Right, 40, {108, 10, 40, 20}},
        {"I,6,0,8,16,0,1,1,0", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Down, 40, {100, 26, 40, 20}},
        // 12 characters per inch: a step of 8.33 units.
        {"I,6,1,8,8,0,1,1,0", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Right, 40, {108, 10, 40, 20}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.after.X * 1000 + c.after.Width);
        TFormSestE window;
        open(window, editingTemplate(c.raster));
        window.activateWindow();
        // Keyboard focus takes effect only in an active window, and the test depends on whether
        // the edit or the sheet has it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        TSesPrvek *a = element(window, TOddil::kBody, 0);
        clickOn(a);
        // Set directly on the control, so that the case at the smallest width of 3 can start
        // there.
        a->SetElementWidth(c.width);
        const int scrolled = window.ScrollBox->verticalScrollBar()->value();
        // The same key is pressed in the edit first. There it belongs to the text cursor, and the
        // element must stay where it is.
        window.EditX->setFocus();
        QTest::keyClick(window.EditX, c.key, c.mods);
        EXPECT_EQ(rectOf(a), (TElementRect{100, 10, c.width, 20})); // not from an edit
        window.Papir()->setFocus();
        const auto pressKey = [&] { QTest::keyClick(window.Papir(), c.key, c.mods); };
        // The helper expects a change it can undo, so the case whose rectangle stays the same
        // sends the key by itself.
        if (c.after == TElementRect{100, 10, c.width, 20})
            pressKey(); // at the smallest size already: nothing changes
        else
            expectWindowUndoable(window, pressKey, "posun prvku");
        // Undo and redo made the controls anew.
        EXPECT_EQ(rectOf(element(window, TOddil::kBody, 0)), c.after);
        // The arrows must not scroll the sheet as they would in a plain scroll area.
        EXPECT_EQ(window.ScrollBox->verticalScrollBar()->value(), scrolled);
        EXPECT_EQ(window.ActionUndo->toolTip(), QStringLiteral("Zrušit posun prvku"));
    }
}

// A left margin of 200 leaves the page head 576 wide: its title is wider, a body
// element is taller than the body, and another lies beyond the body's far edges.
QString offBandTemplate()
{
    // The sheet leaves 826 - 200 - 50 = 576 units of width, and the body is 100 high. These are
    // the limits the expected rectangles below are worked out from.
    return QStringLiteral("I,0,\"Mimo\"\nI,1,6,40,1\nI,2,0,826,1169,200,50,70,70,1,0\n"
                          "I,3,0,1,40,0\nI,3,1,1,40,0\nI,3,2,1,100,0\nI,3,3,1,40,0\nI,3,4,1,40,0\n"
                          "I,6,0,8,8,0,1,1,0\n"
                          "H,1,0,3,0,600,20,Arial,10,0,1,0,0,238,\"Nadpis\",0,0,0\n"
                          "T,1,0,10,2,50,300,Arial,10,0,1,0,0,238,\"Vysoký\",0,0,0\n"
                          "T,1,0,700,250,40,20,Arial,10,0,1,0,0,238,\"Mimo\",0,0,0\n");
}

// A move brings the element back so that its far edge meets the band's: in the 576 by 100 body the
// 40 by 20 element goes to 576 - 40 = 536 and 100 - 20 = 80. One that does not fit at all goes to
// 0, as the 600 wide title does, and does so for both directions whichever arrow was pressed.
TEST_F(DesignerEditing, KeysKeepElementsWiderTallerOrBeyondTheirBandOnItAtTheSmallestSize)
{
    const auto ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    const struct {
        int band, index;
        Qt::KeyboardModifiers mods;
        Qt::Key key;
        // Sizing keeps the position and cuts the size to what is left of the band: the title at 3
        // gets 576 - 3 = 573, the tall element at 2 gets 100 - 2 = 98. An element starting beyond
        // the band has nothing left and gets the least size, 3 by 3.
        TElementRect after;
    } cases[] = {
        {TOddil::kPageHead, 0, ctrl, Qt::Key_Right, {0, 0, 600, 20}},
        {TOddil::kPageHead, 0, ctrl, Qt::Key_Left, {0, 0, 600, 20}},
        {TOddil::kPageHead, 0, ctrl, Qt::Key_Down, {0, 1, 600, 20}},
        {TOddil::kPageHead, 0, ctrl | shift, Qt::Key_Right, {0, 0, 600, 20}},
        {TOddil::kPageHead, 0, shift, Qt::Key_Right, {3, 0, 573, 20}},
        {TOddil::kBody, 0, ctrl, Qt::Key_Down, {10, 0, 50, 300}},
        {TOddil::kBody, 0, ctrl | shift, Qt::Key_Up, {10, 0, 50, 300}},
        {TOddil::kBody, 0, ctrl, Qt::Key_Right, {11, 0, 50, 300}},
        {TOddil::kBody, 0, shift, Qt::Key_Down, {10, 2, 50, 98}},
        {TOddil::kBody, 1, ctrl, Qt::Key_Left, {536, 80, 40, 20}},
        {TOddil::kBody, 1, ctrl | shift, Qt::Key_Down, {536, 80, 40, 20}},
        {TOddil::kBody, 1, shift, Qt::Key_Right, {700, 250, 3, 3}},
        {TOddil::kBody, 1, shift, Qt::Key_Left, {700, 250, 3, 3}},
        {TOddil::kBody, 1, shift, Qt::Key_Up, {700, 250, 3, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.band << " element " << c.index << " key " << c.key
                                        << " mods " << c.mods.toInt());
        TFormSestE window;
        open(window, offBandTemplate());
        // Focused by call and not by a click, because the element at 700, 250 lies outside its
        // band where no click on the band would reach it.
        window.FocusElement(element(window, c.band, c.index));
        window.Papir()->setFocus();
        QTest::keyClick(window.Papir(), c.key, c.mods);
        EXPECT_EQ(rectOf(element(window, c.band, c.index)), c.after);
        // The element bar must show the corrected values, not the ones the key would have given
        // without the limits.
        EXPECT_EQ(window.EditX->text(), QString::number(c.after.X));
        EXPECT_EQ(window.EditW->text(), QString::number(c.after.Width));

        // Saved and opened again to make sure that the corrected rectangle is what the template
        // holds, and that loading does not shift it once more.
        ASSERT_TRUE(window.Save());
        TFormSestE reopened;
        open(reopened, report.savedText.join(u'\n'));
        EXPECT_EQ(rectOf(element(reopened, c.band, c.index)), c.after);
    }
}

// Enter applies the text in an edit to the selection. Text that is not a number is dropped, and a
// number below the least is raised to it: -5 becomes 0 for the position and 1 becomes 3 for the
// width.
TEST_F(DesignerEditing, TheElementBarEditsApplyOnEnter)
{
    TFormSestE window;
    open(window);
    TSesPrvek *a = element(window, TOddil::kBody, 0), *b = element(window, TOddil::kBody, 1);
    clickOn(a);
    // Not a number: the value comes back and nothing is recorded.
    window.EditX->setText(QStringLiteral("abc"));
    QTest::keyClick(window.EditX, Qt::Key_Return);
    EXPECT_EQ(window.EditX->text(), QStringLiteral("100"));
    EXPECT_FALSE(window.ActionUndo->isEnabled());
    // Below the least a drag allows.
    window.EditX->setText(QStringLiteral("-5"));
    expectWindowUndoable(
        window, [&] { QTest::keyClick(window.EditX, Qt::Key_Return); }, "posun prvku");
    EXPECT_EQ(rectOf(element(window, TOddil::kBody, 0)).X, 0);
    EXPECT_EQ(window.EditH->maxLength(), 3);
    EXPECT_EQ(window.EditW->maxLength(), 4);

    // The undo and redo above have replaced the controls, so both are fetched again before they
    // are clicked.
    a = element(window, TOddil::kBody, 0);
    b = element(window, TOddil::kBody, 1);
    clickOn(a);
    clickOn(b, Qt::ShiftModifier);
    window.EditW->setText(QStringLiteral("1"));
    QTest::keyClick(window.EditW, Qt::Key_Return);
    // The bar applies to the whole selection, not just to the focused element.
    EXPECT_EQ(rectOf(a).Width, 3);
    EXPECT_EQ(rectOf(b).Width, 3);
}

// The expected figures fit edges rounded one by one to the raster of 8, with halves going to the
// even multiple, and the size taken from the rounded edges. For 13, 4, 100, 20 the left edge
// becomes 16, the top 0, the right 113 becomes 112 and the bottom 24 stays, which gives 96 by 24.
// Rounding the width by itself could not be told from this, but the height of 20 becoming 24 can.
TEST_F(DesignerEditing, AligningToTheRasterIsOneStep)
{
    TFormSestE window;
    open(window, editingTemplate("I,6,0,8,8,0,1,1,0")
                     .replace(QStringLiteral("T,1,0,100,10,40,20"), QStringLiteral("T,1,0,13,4,100,20")));
    TSesPrvek *a = element(window, TOddil::kBody, 0);
    clickOn(a);
    expectWindowUndoable(
        window, [&] { window.MenuVyrovnatVybrane->trigger(); }, "posun prvku");
    EXPECT_EQ(rectOf(element(window, TOddil::kBody, 0)), (TElementRect{16, 0, 96, 24}));
    // Nothing in the report head is selected, yet C is aligned: this command covers the whole
    // sheet. Its edges 300 and 340 become 304 and 336, hence the width of 32.
    expectWindowUndoable(
        window, [&] { window.MenuVyrovnatDoRastru->trigger(); }, "posun prvku");
    EXPECT_EQ(rectOf(element(window, TOddil::kReportStart, 0)), (TElementRect{304, 8, 32, 24}));
}

// The first copied element lands on the click and the others keep their distance from it. B lies
// 50 right of and 20 below A, so a click at 50, 50 puts A there and B at 100, 70.
TEST_F(DesignerEditing, CopyAndPasteKeepTheElementsPlacesAroundTheClick)
{
    LoadDesignerCursors();
    TFormSestE window;
    open(window);
    TSesPrvek *a = element(window, TOddil::kBody, 0), *b = element(window, TOddil::kBody, 1);
    clickOn(a);
    clickOn(b, Qt::ShiftModifier);
    clickOn(element(window, TOddil::kReportStart, 0), Qt::ShiftModifier);
    window.Papir()->setFocus();
    QTest::keyClick(window.Papir(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(window.Uschova().Count(), 2); // the focused element's band only
    ASSERT_TRUE(window.ActionPaste->isEnabled());

    QTest::keyClick(window.Papir(), Qt::Key_Insert, Qt::ShiftModifier);
    // An armed paste answers with -1 in place of a tool's code, and has a cursor of its own.
    EXPECT_EQ(window.NotifyElement(ElementNote::ArmedTool, nullptr), -1);
    EXPECT_EQ(window.Papir()->cursor().pixmap().cacheKey(), DesignerCursor(1).pixmap().cacheKey());
    expectWindowUndoable(
        window,
        [&] {
            click(window, TOddil::kReportStart, {50, 50});
        },
        "vložení z úschovy");
    // Takes the paste back, so that the head holds only C again and the new elements get the
    // indexes 1 and 2. The paste is then repeated with a plain click, without undo and redo, to
    // check the focus and selection it leaves.
    window.Undo();
    window.ActionPaste->trigger();
    click(window, TOddil::kReportStart, {50, 50});
    TSesPrvek *a2 = element(window, TOddil::kReportStart, 1), *b2 = element(window, TOddil::kReportStart, 2);
    EXPECT_EQ(rectOf(a2), (TElementRect{50, 50, 40, 20}));
    EXPECT_EQ(rectOf(b2), (TElementRect{100, 70, 40, 20}));
    EXPECT_EQ(window.AktPrvek(), a2);
    EXPECT_TRUE(a2->Selected && b2->Selected);
    EXPECT_EQ(window.PocetVybranych(), 2);
    EXPECT_FALSE(window.PasteArmed());
    EXPECT_FALSE(window.ActionPaste->isChecked());

    // Paste toggles; a tool ends it.
    window.ActionPaste->trigger();
    // The second trigger disarms the paste without a click on the sheet.
    window.ActionPaste->trigger();
    EXPECT_FALSE(window.PasteArmed());
    window.ActionPaste->trigger();
    window.ActionGrText->trigger();
    EXPECT_FALSE(window.PasteArmed());
    EXPECT_EQ(window.NotifyElement(ElementNote::ArmedTool, nullptr), 1);
}

// Unlike delete, a cut never puts a question, as the elements remain in the store and can be
// pasted. Nothing is focused afterwards.
TEST_F(DesignerEditing, CutRemovesWithoutAQuestion)
{
    TFormSestE window;
    open(window);
    clickOn(element(window, TOddil::kBody, 0));
    clickOn(element(window, TOddil::kBody, 1), Qt::ShiftModifier);
    window.Papir()->setFocus();
    expectWindowUndoable(
        window, [&] { QTest::keyClick(window.Papir(), Qt::Key_X, Qt::ControlModifier); },
        "vystřižení do úschovy");
    EXPECT_TRUE(prompter.prompts().empty());
    EXPECT_EQ(window.FixedBand(TOddil::kBody)->ElementCount(), 0);
    EXPECT_EQ(window.Uschova().Count(), 2);
    EXPECT_EQ(window.AktPrvek(), nullptr);
}

// The number of selected elements decides which of the two settings counts, so the setting for
// several is ignored when one is selected and the other way round. The scripted answer 0 confirms
// and 1 declines. A declined delete leaves both elements and no undo step.
TEST_F(DesignerEditing, DeleteAsksAsSetAndADeclinedDeleteRecordsNothing)
{
    const struct {
        bool one, several, two;
        int answer; // -1: no question
        const char *question;
        int left;
    } cases[] = {{false, true, false, -1, "", 1},
                 {true, true, false, 1, "Smazat vybraný prvek?", 2},
                 {true, true, false, 0, "Smazat vybraný prvek?", 1},
                 {false, true, true, 1, "Smazat všechny vybrané prvky?", 2},
                 {false, true, true, 0, "Smazat všechny vybrané prvky?", 0},
                 {true, false, true, -1, "", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.question);
        TFormSestE window;
        open(window);
        DesignerSettings().MazaniJedne = c.one;
        DesignerSettings().MazaniVice = c.several;
        clickOn(element(window, TOddil::kBody, 0));
        if (c.two)
            clickOn(element(window, TOddil::kBody, 1), Qt::ShiftModifier);
        // The prompter keeps its prompts over all the cases, so only the growth since this point
        // tells whether a question was asked.
        const size_t asked = prompter.prompts().size();
        if (c.answer >= 0)
            prompter.answer(c.answer);
        window.Papir()->setFocus();
        QTest::keyClick(window.Papir(), Qt::Key_Delete);
        ASSERT_EQ(prompter.prompts().size(), asked + (c.answer >= 0 ? 1 : 0));
        if (c.answer >= 0) {
            EXPECT_EQ(prompter.prompts().back().text, QString::fromUtf8(c.question));
            EXPECT_EQ(prompter.prompts().back().caption, QStringLiteral("Potvrzení"));
        }
        EXPECT_EQ(window.FixedBand(TOddil::kBody)->ElementCount(), c.left);
        EXPECT_EQ(int(window.Design()->Band(TOddil::kBody)->Elements.size()), c.left);
        // Fewer than two elements left means that something was deleted, and only then may there
        // be a step to undo.
        EXPECT_EQ(window.ActionUndo->isEnabled(), c.left < 2);
        if (c.left < 2) {
            window.Undo();
            EXPECT_EQ(window.FixedBand(TOddil::kBody)->ElementCount(), 2);
        }
        DesignerSettings() = TDesignerSettings{};
    }
}

// The z-order is the order of the elements in the band's list, so it is read off as the string of
// their texts.
TEST_F(DesignerEditing, ZOrderAndGroupBandHeightsAreSteps)
{
    TFormSestE window;
    open(window);
    const auto bodyTexts = [&] {
        QString texts;
        for (const auto &e : window.Design()->Band(TOddil::kBody)->Elements)
            texts += e->Text;
        return texts;
    };
    // Selected with a plain click, since the z-order buttons are off for a selection made with
    // Shift.
    clickOn(element(window, TOddil::kBody, 1));
    expectWindowUndoable(
        window, [&] { window.SBPrenesZ->click(); }, "nastavení prvku");
    EXPECT_EQ(bodyTexts(), QStringLiteral("BA"));
    // B now stands first in the list, so index 0 is B again and the second button carries it back
    // to the end.
    clickOn(element(window, TOddil::kBody, 0));
    window.SBPrenesP->click();
    EXPECT_EQ(bodyTexts(), QStringLiteral("AB"));

    // The end of the second group.
    TOddil *end = window.Papir()->GetBand(8);
    expectWindowUndoable(
        window,
        [&] {
            // The height is set on the band and then reported to the window, which writes it to
            // the template. Band 8 must reach the footer of the second group and leave the header
            // at 40.
            end->BandHeight = 72;
            window.NotifyDesign(DesignNote::BandHeight, 8, 72, nullptr);
        },
        "změna výšky oddílu");
    EXPECT_EQ(window.Design()->Skupiny[1]->Footer.Height, 72);
    EXPECT_EQ(window.Design()->Skupiny[1]->Header.Height, 40);
}

// The elements stand in rows of 70, 10 apart across and 6 apart down, so the last row starts at 28
// * 6 = 168 and all fit the 200 high body. With A and B that makes 2002. The whole delete must be
// a single step, as one undo has to bring them all back.
TEST_F(DesignerEditing, TwoThousandElementsSelectMoveDeleteAndComeBack)
{
    QString text = editingTemplate();
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("T,1,0,%1,%2,10,10,Arial,8,0,1,0,0,238,\"a\",0,0,0\n")
                    .arg(i % 70 * 10)
                    .arg(i / 70 * 6);
    TFormSestE window;
    open(window, text);
    TOddil *body = window.FixedBand(TOddil::kBody);
    body->SelectInRect(QRect(0, 0, 800, 400));
    EXPECT_EQ(window.PocetVybranych(), 2002);
    window.MoveSelection(1, 1);
    // The answer is queued beforehand, because the question comes up inside the delete.
    prompter.answer(0);
    window.ActionDelExecute();
    EXPECT_EQ(body->ElementCount(), 0);
    window.Undo();
    EXPECT_EQ(window.FixedBand(TOddil::kBody)->ElementCount(), 2002);
}

// Screens to look at: one element of every tool, moved and resized at 50 % and
// 200 %, copied into another band and aligned to the raster.
TEST_F(DesignerEditing, ScreensOfEveryToolMovedCopiedAndAligned)
{
    LoadDesignerCursors();
    TFormSestE window;
    // The body is made taller because the tools are clicked down to 340, beyond its usual 200.
    open(window, editingTemplate().replace(QStringLiteral("I,3,2,1,200,0"), QStringLiteral("I,3,2,1,640,0")));
    window.resize(1200, 900);
    QAction *const tools[] = {window.ActionGrText,  window.ActionGrCara, window.ActionGrRect,
                              window.ActionRoRect,  window.ActionElip,   window.ActionObr,
                              window.ActionBarc,    window.ActionPaintB, window.ActionDb,
                              window.ActionLb,      window.ActionFn,     window.ActionDate,
                              window.ActionTime,    window.ActionRadek,  window.ActionStr,
                              window.ActionStrCelk, window.ActionRadSk,  window.ActionSkCis};
    int y = 70;
    for (QAction *tool : tools) {
        tool->trigger();
        // Places the elements in two columns: y from 70 to 280 gives x 8 and rows 130 to 340, y
        // from 310 to 580 gives x 368 and rows 70 to 340. All rows start below A and B.
        click(window, TOddil::kBody, {(y / 300) * 360 + 8, y % 300 + 60});
        y += 30;
    }
    EXPECT_EQ(window.FixedBand(TOddil::kBody)->ElementCount(), 2 + int(std::size(tools)));
    window.SetZoom(2); // 50 %
    saveScreenshot(window, QStringLiteral("designer-editing-every-tool-50"));

    TSesPrvek *a = element(window, TOddil::kBody, 0);
    clickOn(a);
    window.Papir()->setFocus();
    // Five raster steps take A from 100 to 140, and the thirty size steps after them widen it from
    // 40 to 70.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window.Papir(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(window.Papir(), Qt::Key_Right, Qt::ShiftModifier);
    saveScreenshot(window, QStringLiteral("designer-editing-moved-resized-50"));
    window.SetZoom(9); // 200 %
    clickOn(element(window, TOddil::kBody, 1), Qt::ShiftModifier);
    saveScreenshot(window, QStringLiteral("designer-editing-selection-200"));

    window.ActionCopy->trigger();
    window.ActionPaste->trigger();
    // The zoom is still 200 %, so this is 100, 50 in units and lies within the 60 high report
    // head.
    click(window, TOddil::kReportStart, {200, 100});
    window.MenuVyrovnatDoRastru->trigger();
    window.SetZoom(6);
    saveScreenshot(window, QStringLiteral("designer-editing-copied-aligned-100"));
}

// Each tool code is paired with the number of its cursor, -1 being the armed paste. The selection
// tool, code 0, has the plain arrow, which also returns once an element has been inserted.
TEST_F(DesignerEditing, EachToolShowsItsCursorAndTheMousePositionInUnits)
{
    LoadDesignerCursors();
    const struct {
        int code, cursor;
    } cases[] = {{1, 13},   {2, 14},    {3, 15},    {4, 16},    {5, 17},    {6, 18},     {7, 19},
                 {8, 20},   {2000, 2},  {4000, 3},  {6000, 4},  {8000, 6},  {8001, 7},   {8002, 8},
                 {8003, 9}, {8004, 10}, {8005, 11}, {8006, 12}, {10000, 5}, {12000, 21}, {-1, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(TFormSestE::GetToolCursor(c.code).pixmap().cacheKey(),
                  DesignerCursor(c.cursor).pixmap().cacheKey())
            << c.code;
    EXPECT_EQ(TFormSestE::GetToolCursor(0).shape(), Qt::ArrowCursor);

    TFormSestE window;
    open(window);
    window.ActionElip->trigger();
    click(window, TOddil::kBody, {300, 100});
    EXPECT_EQ(window.Papir()->cursor().shape(), Qt::ArrowCursor);

    window.SetZoom(9); // 200 %
    // Sends the move straight to the widget with no button down, so the result does not depend on
    // where the real pointer is.
    const auto hover = [](QWidget *widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    // At 200 % the pixels 40, 20 are 20, 10 in units. Over an element the position is blank, as
    // the second hover shows.
    hover(window.FixedBand(TOddil::kBody), {40, 20});
    EXPECT_EQ(window.PanelSouradnicX->text(), QStringLiteral("X: 20"));
    EXPECT_EQ(window.PanelSouradnicY->text(), QStringLiteral("Y: 10"));
    hover(window.FixedBand(TOddil::kBody), onElement(element(window, TOddil::kBody, 0), {4, 4}));
    EXPECT_EQ(window.PanelSouradnicX->text(), QString());
    EXPECT_EQ(window.PanelSouradnicY->text(), QString());
}

/*
 * Sends synthetic mouse and tooltip events to the body band of a sheet and checks what comes back
 * through a fake owner. An event goes to the band, the element or free area under the point
 * decides the reaction, and the reaction lands as a note in owner.notes; geometry and cursors are
 * read from the widgets themselves. Notes pile up in order until a test clears them, so an
 * expected list covers each gesture since the last clear. Tests set Focused, Selected and
 * armedTool directly to create the state a gesture depends on.
 */
#include "ElementPoint.h"
#include "FakeOwner.h"
#include "report/designer/TOddil.h"
#include "report/designer/TPapir.h"
#include "report/designer/TSesPrvek.h"
#include "report/engine/page/DesignerCursors.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace
{

// A move with no button held, as the mouse passes over a control.
void hover(QWidget *widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers before it returns, so the caller can check the cursor and the notes on
    // the next line.
    QApplication::sendEvent(widget, &move);
}

using ElementNote::AddToSelection;
using ElementNote::Deselect;
using ElementNote::EndInsert;
using ElementNote::Focus;
using ElementNote::NextItem;
using ElementNote::Open;

class Gestures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bands have to exist before GetBand can hand out the body. The page width of 726 is
        // what the column pitch and the right-hand limit in the later tests are worked out from.
        for (int i = 0; i < 5; ++i)
            paper.CreateBand(i);
        paper.SetPageWidth(726);
        body = paper.GetBand(TOddil::kBody);
        element = addElement(100, 10, 50, 20);
    }
    TSesPrvek *addElement(int x, int y, int w, int h)
    {
        auto *made = new TSesPrvek(owner);
        made->SetElement(&owner.newElement());
        made->SetElementX(x);
        made->SetElementY(y);
        made->SetElementWidth(w);
        made->SetElementHeight(h);
        paper.AddElement(body, made);
        return made;
    }
    // Points are in the widget's own coordinates. They are computed before the press, so an
    // element that moves during the drag does not shift the target. QTest::mouseMove takes no
    // modifiers; only the press and the release carry them.
    void drag(QWidget *widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(widget, Qt::LeftButton, modifiers, from);
        QTest::mouseMove(widget, to);
        QTest::mouseRelease(widget, Qt::LeftButton, modifiers, to);
    }
    void setZoom(float zoom) { paper.SetZoom(zoom); }

    // Declared before the sheet, which is built from it: members are destroyed in reverse order,
    // so the owner outlives the sheet.
    FakeOwner owner;
    TPapir paper{owner};
    TOddil *body = nullptr;
    TSesPrvek *element = nullptr;
};

} // namespace

TEST_F(Gestures, DraggingTheBodyMovesAndReportsPositionThenOneUndoStep)
{
    // The pointer travels (10, 5), which takes the element from (100, 10) to (110, 15). The
    // position note comes after the two press notes, and the closing note 10 is sent once.
    drag(body, onElement(element, {25, 10}), onElement(element, {35, 15}));
    EXPECT_EQ(owner.actions(),
              (std::vector<Note>{elementNote(EndInsert, element), elementNote(Focus, element),
                                 designNote(1, 110, 15), designNote(10, 7, 0)}));
    EXPECT_EQ(element->PixelRect(), QRect(110, 15, 50, 20));
}

TEST_F(Gestures, DragStepsFollowZoomAndGrid)
{
    // Pixels are divided by the zoom, then the distance is snapped, not the position: 13 pixels at
    // zoom 1 round to two steps of 8, so the element goes from 100 to 116, which is no multiple of
    // 8. At zoom 2, 5 pixels are 2.5 units: 2 without the grid, 0 with it.
    const struct {
        float zoom;
        bool snap;
        int pixels;
        int movedBy;
    } cases[] = {{2.0f, false, 5, 2},
                 {2.0f, true, 5, 0},
                 {2.0f, true, 16, 8},
                 {1.0f, true, 13, 16},
                 {1.0f, true, 3, 0}};
    for (const auto &c : cases) {
        // The element was moved by the case before, so each case starts again from 100.
        element->SetElementX(100);
        setZoom(c.zoom);
        body->SetGrid(false, c.snap, 8, 8);
        owner.notes.clear();
        drag(body, onElement(element, {10, 10}), onElement(element, {10 + c.pixels, 10}));
        EXPECT_EQ(element->GetElementX(), 100 + c.movedBy)
            << c.zoom << " snap " << c.snap << " +" << c.pixels;
        // A drag that ends where it began must not send note 10.
        EXPECT_EQ(owner.only(Note::Design, 10).size(), c.movedBy ? 1u : 0u);
    }
}

TEST_F(Gestures, GripsOfTheCurrentElementResize)
{
    element->Focused = true;
    // A drag of (10, 5) from this corner adds to the size alone: 50 by 20 becomes 60 by 25.
    drag(body, onElement(element, {48, 18}), onElement(element, {58, 23})); // bottom-right
    EXPECT_EQ(owner.actions().at(2), designNote(2, 60, 25));
    EXPECT_EQ(element->PixelRect(), QRect(100, 10, 60, 25));
    owner.notes.clear();
    drag(body, onElement(element, {1, 1}), onElement(element, {-9, -4})); // top-left: position and size
    // The opposite corner stays put: moving the top left by (-10, -5) gives position (90, 5) and
    // size 70 by 30, so the right edge remains at 160 and the bottom at 35.
    EXPECT_EQ(owner.actions().at(2), designNote(1, 90, 5));
    EXPECT_EQ(owner.actions().at(3), designNote(2, 70, 30));
}

TEST_F(Gestures, ASelectedElementTakesTheOthersAlong)
{
    element->Selected = true;
    drag(body, onElement(element, {1, 1}), onElement(element, {11, 3})); // a selected element has no grips
    // Note 9 carries the distance (10, 2) rather than a position and comes before the element's
    // own new position, 10 + 2 = 12 down.
    EXPECT_EQ(owner.actions(), (std::vector<Note>{elementNote(EndInsert, element),
                                                  elementNote(Focus, element), designNote(9, 10, 2, element),
                                                  designNote(1, 110, 12), designNote(10, 7, 0)}));
}

TEST_F(Gestures, ThePressGoesToTheFrontMostElementUnderIt)
{
    // The two elements overlap from x 130 to 149 and y 20 to 29. The point (140, 25) lies in both,
    // (110, 15) only in the first and (170, 35) only in the new one.
    TSesPrvek *front = addElement(130, 20, 50, 20);
    const struct {
        QPoint at;
        TSesPrvek *expected;
    } cases[] = {{{140, 25}, front}, {{110, 15}, element}, {{170, 35}, front}};
    for (const auto &c : cases) {
        owner.notes.clear();
        QTest::mouseClick(body, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(owner.only(Note::Element, Focus), (std::vector<Note>{elementNote(Focus, c.expected)}))
            << c.at.x() << ',' << c.at.y();
    }
    // With the order reversed, the same point in the overlap must now find the other element.
    paper.ReorderElement(front, false);
    owner.notes.clear();
    QTest::mouseClick(body, Qt::LeftButton, {}, {140, 25});
    EXPECT_EQ(owner.only(Note::Element, Focus), (std::vector<Note>{elementNote(Focus, element)}));

    // The name of the element under the mouse.
    element->ToolTip = QStringLiteral("Položka Plodina");
    QHelpEvent help(QEvent::ToolTip, {140, 25}, body->mapToGlobal(QPoint(140, 25)));
    QApplication::sendEvent(body, &help);
    EXPECT_EQ(QToolTip::text(), element->ToolTip);
}

TEST_F(Gestures, ShiftPressTogglesAndDoubleClickOpens)
{
    // Three clicks on the same spot differ only in the flags: neither set adds the element, while
    // Focused or Selected alone takes it out.
    QTest::mouseClick(element->Band(), Qt::LeftButton, Qt::ShiftModifier, onElement(element, {20, 10}));
    element->Focused = true;
    QTest::mouseClick(element->Band(), Qt::LeftButton, Qt::ShiftModifier, onElement(element, {20, 10}));
    element->Focused = false;
    element->Selected = true;
    QTest::mouseClick(element->Band(), Qt::LeftButton, Qt::ShiftModifier, onElement(element, {20, 10}));
    EXPECT_EQ(owner.actions(),
              (std::vector<Note>{elementNote(AddToSelection, element), elementNote(Deselect, element),
                                 elementNote(Deselect, element)}));
    owner.notes.clear();
    QTest::mouseDClick(element->Band(), Qt::LeftButton, {}, onElement(element, {20, 10}));
    // The release that follows a double click must not finish a drag: no dragging state is left
    // and no note 10 is sent.
    QTest::mouseRelease(element->Band(), Qt::LeftButton, {}, onElement(element, {20, 10}));
    EXPECT_EQ(owner.only(Note::Element, Open), (std::vector<Note>{elementNote(Open, element)}));
    EXPECT_FALSE(element->Dragging());
    EXPECT_TRUE(owner.only(Note::Design, 10).empty());
}

TEST_F(Gestures, CaptionStripDragChangesTheBandHeight)
{
    // The strip is the lowest 16 pixels of the band (height 69 for a BandHeight of 53), so 8 above
    // the bottom edge is its middle.
    const int stripY = body->height() - 8;
    const int bodyTop = body->y();
    drag(body, {300, stripY}, {300, stripY + 10});
    EXPECT_EQ(body->BandHeight, 53);
    EXPECT_EQ(body->height(), 69);
    // The band below has to follow the new height at once.
    EXPECT_EQ(paper.GetBand(TOddil::kReportEnd)->y(), bodyTop + 69);
    EXPECT_EQ(owner.actions(), (std::vector<Note>{elementNote(EndInsert), designNote(14, 2, 53)}));

    owner.notes.clear();
    body->SetGrid(false, true, 8, 8);
    drag(body, {300, body->height() - 8}, {300, body->height() - 8 - 200});
    EXPECT_EQ(body->BandHeight, 14); // snapped, then kept at the least height
}

TEST_F(Gestures, PressOnTheFreeAreaInsertsWithAnArmedTool)
{
    owner.armedTool = 1;
    body->SetGrid(false, true, 8, 8);
    // The grid of 8 takes (33, 17) to (32, 16). A plain click then ends the inserting, while Ctrl
    // keeps it going with the next item.
    QTest::mouseClick(body, Qt::LeftButton, {}, {33, 17});
    QTest::mouseClick(body, Qt::LeftButton, Qt::ControlModifier, {33, 17});
    EXPECT_EQ(owner.actions(), (std::vector<Note>{designNote(130, 32, 16), elementNote(EndInsert),
                                                  designNote(130, 32, 16), elementNote(NextItem)}));
    owner.armedTool = 0;
    owner.notes.clear();
    QTest::mouseClick(body, Qt::LeftButton, {}, {33, 17});
    QTest::mouseDClick(body, Qt::LeftButton, {}, {33, 17});
    QTest::mouseRelease(body, Qt::LeftButton, {}, {33, 17});
    // Without an armed tool the same click reports zeros instead of the point.
    EXPECT_EQ(owner.actions().front(), designNote(130, 0, 0));
    EXPECT_EQ(owner.only(Note::Design, 11), (std::vector<Note>{designNote(11, 2, 0)}));
}

TEST_F(Gestures, RubberBandTogglesWhatItTouches)
{
    TSesPrvek *second = addElement(200, 10, 50, 20);
    element->Selected = true;
    // The rectangle starts on free area and reaches x 210, so it covers the first element but only
    // the left edge of the second, from 200; touching is enough. Each one changes to the opposite
    // of its own state.
    drag(body, {90, 5}, {210, 25}, Qt::ShiftModifier);
    EXPECT_EQ(owner.actions(),
              (std::vector<Note>{elementNote(Deselect, element), elementNote(AddToSelection, second)}));
    EXPECT_FALSE(body->RubberBandActive());
}

TEST_F(Gestures, MovesReportThePositionOffTheElementsAndOffTheColumns)
{
    // The three places are free area, caption strip and element. Only the first gives a real
    // position; the other two report (-1, -1).
    hover(body, {40, 20});
    hover(body, {40, body->height() - 5});
    hover(body, onElement(element, {5, 5}));
    EXPECT_EQ(owner.only(Note::Design, 13),
              (std::vector<Note>{designNote(13, 40, 20), designNote(13, -1, -1), designNote(13, -1, -1)}));

    body->ColumnCount = 3;
    owner.notes.clear();
    // 726 / 3 = 242, so x 300 lies past the first column, where no position is reported, and x 200
    // lies inside it.
    hover(body, {300, 20}); // the pitch is 242
    EXPECT_TRUE(owner.only(Note::Design, 13).empty());
    EXPECT_EQ(body->cursor().shape(), Qt::ForbiddenCursor);
    hover(body, {200, 20});
    EXPECT_EQ(owner.only(Note::Design, 13).size(), 1u);
}

TEST_F(Gestures, CursorsShowWhatAPressWouldDo)
{
    LoadDesignerCursors();
    paper.setCursor(DesignerCursor(2));
    hover(body, {40, 20});
    // Cursors made from pixmaps share one shape value, so the images are compared instead.
    EXPECT_EQ(body->cursor().pixmap().toImage(), DesignerCursor(2).pixmap().toImage());
    hover(body, {40, body->height() - 5});
    EXPECT_EQ(body->cursor().shape(), Qt::SplitVCursor);

    // For a 50 by 20 element, 1 and 48 are the left and right grips, 1 and 18 the top and bottom
    // ones, and (25, 10) is the middle. Grips appear only with Focused set; Selected gives the
    // move cursor even in the corner.
    const struct {
        bool focused, selected;
        int armed;
        QPoint at;
        Qt::CursorShape shape;
    } cases[] = {
        {false, false, 0, {25, 10}, Qt::ArrowCursor},   {false, false, 1, {25, 10}, Qt::ForbiddenCursor},
        {false, true, 0, {0, 0}, Qt::SizeAllCursor},    {true, false, 0, {25, 10}, Qt::SizeAllCursor},
        {true, false, 0, {1, 1}, Qt::SizeFDiagCursor},  {true, false, 0, {48, 18}, Qt::SizeFDiagCursor},
        {true, false, 0, {25, 1}, Qt::SizeVerCursor},   {true, false, 0, {25, 18}, Qt::SizeVerCursor},
        {true, false, 0, {48, 1}, Qt::SizeBDiagCursor}, {true, false, 0, {1, 18}, Qt::SizeBDiagCursor},
        {true, false, 0, {1, 10}, Qt::SizeHorCursor},   {true, false, 0, {48, 10}, Qt::SizeHorCursor},
    };
    for (const auto &c : cases) {
        element->Focused = c.focused;
        element->Selected = c.selected;
        owner.armedTool = c.armed;
        hover(body, onElement(element, c.at));
        EXPECT_EQ(body->cursor().shape(), c.shape)
            << c.focused << c.selected << c.armed << " at " << c.at.x() << ',' << c.at.y();
    }
}

TEST_F(Gestures, MoveByAndSizeByKeepTheElementInsideItsBand)
{
    // The right limit is 726 - 50 = 676, and 10 + 2.5 is stored as 12.
    element->MoveBy(1000.5f, 2.5f);
    EXPECT_EQ(element->ElementRect(), (TElementRect{676, 12, 50, 20}));
    EXPECT_EQ(element->PixelRect(), QRect(676, 12, 50, 20));
    element->MoveBy(-2000, -2000);
    EXPECT_EQ(element->ElementRect(), (TElementRect{0, 0, 50, 20}));
    // The width stops at the least value of 3 and the height at 43, the height of the band.
    element->SizeBy(-100, 100);
    EXPECT_EQ(element->ElementRect(), (TElementRect{0, 0, 3, 43}));
    EXPECT_TRUE(owner.notes.empty()); // the designer asked: nothing to report
}

/*
 * Draws, selects and drags one report element on a band without being a widget itself. The
 * element's record holds the rectangle in template units, and SetZoom derives from it the pixel
 * rectangle used for painting and grips, so every change of geometry writes the record and then
 * calls SetZoom, which also tells the band. A press stores the grip and the starting rectangle,
 * moves go through dragStep, and the release reports a change to be recorded. The picture is
 * recorded at the first paint and kept until the zoom, the pixel size or the content changes.
 */
#include "report/designer/TSesPrvek.h"

#include "platform/gfx/RecordingPlayer.h"
#include "report/designer/DesignNotify.h"
#include "report/designer/ElementRecording.h"
#include "report/designer/TOddil.h"
#include "report/designer/model/TListVariant.h"
#include "report/engine/page/Arithmetic.h"
#include "report/engine/template/TSiReportElement.h"

#include <QPainter>
#include <climits>
#include <utility>

namespace
{

constexpr int kGripSize = 5;
const QColor kOutlineSilver(192, 192, 192);

// The grips' squares in the order they are tested: the first hit wins.
QRect gripSquare(int grip, int w, int h)
{
    // Grips 1 to 3 run along the top, 4 and 5 sit at the sides, 6 to 8 along the bottom. At a
    // width of 100 the middle grip covers pixels 47 to 51, at 101 pixels 48 to 52: five either
    // way.
    const int midX = (w - kGripSize) / 2;
    const int midY = (h - kGripSize) / 2;
    const int right = w - kGripSize;
    const int bottom = h - kGripSize;
    switch (grip) {
    case 1:
        return QRect(0, 0, kGripSize, kGripSize);
    case 2:
        return QRect(QPoint(midX, 0), QPoint((w + kGripSize) / 2 - 1, kGripSize - 1));
    case 3:
        return QRect(right, 0, kGripSize, kGripSize);
    case 4:
        return QRect(QPoint(0, midY), QPoint(kGripSize - 1, (h + kGripSize) / 2 - 1));
    case 5:
        return QRect(QPoint(right, midY), QPoint(w - 1, (h + kGripSize) / 2 - 1));
    case 6:
        return QRect(0, bottom, kGripSize, kGripSize);
    case 7:
        return QRect(QPoint(midX, bottom), QPoint((w + kGripSize) / 2 - 1, h - 1));
    default:
        return QRect(right, bottom, kGripSize, kGripSize);
    }
}

// The one-pixel border just inside `r`, filled rather than stroked: a band outlines
// a thousand elements, and filling with a plain colour is the raster painter's
// fastest path.
void drawOutline(QPainter &painter, const QRect &r, QColor color)
{
    // With a width of 0, right() is left() - 1, and the last fill would paint a column outside the
    // rectangle.
    if (r.isEmpty())
        return;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

Qt::CursorShape gripCursor(int grip)
{
    switch (grip) {
    case 1:
    case 8:
        return Qt::SizeFDiagCursor;
    case 2:
    case 7:
        return Qt::SizeVerCursor;
    case 3:
    case 6:
        return Qt::SizeBDiagCursor;
    case 4:
    case 5:
        return Qt::SizeHorCursor;
    default:
        return Qt::SizeAllCursor;
    }
}

// Grip 0 moves the whole element, and 1 to 4 and 6 touch its left or top edge. Grips 5, 7 and 8
// leave the upper left corner where it is.
bool movesPosition(int grip)
{
    return (grip >= 0 && grip <= 4) || grip == 6;
}

} // namespace

TSesPrvek::TSesPrvek(TDesignNotify &owner) : m_owner(owner) {}

TSesPrvek::~TSesPrvek() = default;

// Does not place the element: the pixel rectangle follows the new record only at the next SetZoom.
void TSesPrvek::SetElement(TSiReportElement *element)
{
    m_element = element;
    ElementChanged();
}

// Without a record the getters give 0 and the setters do nothing.
int TSesPrvek::GetElementX() const
{
    return m_element ? m_element->X : 0;
}

int TSesPrvek::GetElementY() const
{
    return m_element ? m_element->Y : 0;
}

int TSesPrvek::GetElementWidth() const
{
    return m_element ? m_element->Width : 0;
}

int TSesPrvek::GetElementHeight() const
{
    return m_element ? m_element->Height : 0;
}

// Writes the record alone; the element stays where it is on the band until SetZoom runs.
void TSesPrvek::SetElementX(int value)
{
    if (m_element)
        m_element->X = value;
}

void TSesPrvek::SetElementY(int value)
{
    if (m_element)
        m_element->Y = value;
}

void TSesPrvek::SetElementWidth(int value)
{
    if (m_element)
        m_element->Width = value;
}

void TSesPrvek::SetElementHeight(int value)
{
    if (m_element)
        m_element->Height = value;
}

int TSesPrvek::GetKind() const
{
    return m_element ? m_element->Kind : 0;
}

int TSesPrvek::GetSourceIndex() const
{
    return m_element ? m_element->SourceIndex : 0;
}

void TSesPrvek::SetSourceIndex(int value)
{
    if (m_element)
        m_element->SourceIndex = value;
}

TElementRect TSesPrvek::ElementRect() const
{
    return {GetElementX(), GetElementY(), GetElementWidth(), GetElementHeight()};
}

// Callers follow this with SetZoom at the current zoom to bring the pixel rectangle into line.
void TSesPrvek::setElementRect(const TElementRect &r)
{
    SetElementX(r.X);
    SetElementY(r.Y);
    SetElementWidth(r.Width);
    SetElementHeight(r.Height);
}

void TSesPrvek::SetZoom(float zoom)
{
    const QRect placed(ToPixels(GetElementX(), zoom), ToPixels(GetElementY(), zoom),
                       std::max(ToPixels(GetElementWidth(), zoom), 0),
                       std::max(ToPixels(GetElementHeight(), zoom), 0));
    // A mere move keeps the picture, since Paint plays it into whatever rectangle the element has;
    // dragging therefore records nothing anew.
    if (zoom != m_zoom || placed.size() != m_placed.size()) {
        m_pictureValid = false;
        m_picture.reset();
    }
    m_zoom = zoom;
    if (placed != m_placed) {
        // Marks the old place for repainting while m_placed still holds it; the call at the end
        // marks the new one.
        Update();
        const QRect vacated = std::exchange(m_placed, placed);
        // The band grows or shrinks to show the element wherever it lies.
        if (m_band)
            m_band->ElementPlaced(vacated, m_placed);
    }
    Update();
}

void TSesPrvek::ElementChanged()
{
    m_pictureValid = false;
    m_picture.reset();
    Update();
}

void TSesPrvek::Update() const
{
    if (m_band && !m_placed.isEmpty())
        m_band->update(m_placed);
}

// With Shift the click toggles: a focused or selected element leaves the selection, any other
// joins it. Without Shift a pending insert is ended before the element asks for the focus.
void TSesPrvek::ClickSelect(bool shift)
{
    if (shift) {
        m_owner.NotifyElement(Focused || Selected ? ElementNote::Deselect : ElementNote::AddToSelection,
                              this);
    } else {
        m_owner.NotifyElement(ElementNote::EndInsert, this);
        m_owner.NotifyElement(ElementNote::Focus, this);
    }
    Update();
}

void TSesPrvek::MoveBy(float dX, float dY)
{
    setElementRect(MoveRect(ElementRect(), dX, dY, bandWidth(), bandHeight()));
    SetZoom(m_zoom);
}

void TSesPrvek::SizeBy(float dW, float dH)
{
    setElementRect(SizeRect(ElementRect(), dW, dH, bandWidth(), bandHeight()));
    SetZoom(m_zoom);
}

// Expects a point relative to the element. 0 stands for the body, and an element in a multiple
// selection gives nothing else, so it can be moved but not sized. On an element of 5 by 5 pixels
// all the squares coincide, and grip 8, tested first, wins.
int TSesPrvek::HitTestGrip(QPoint point) const
{
    if (Selected)
        return 0;
    for (int grip = 8; grip >= 1; --grip)
        if (gripSquare(grip, m_placed.width(), m_placed.height()).contains(point))
            return grip;
    return 0;
}

// Without a band there is no limit to keep the element within.
int TSesPrvek::bandWidth() const
{
    return m_band ? m_band->BandWidth : INT_MAX;
}

int TSesPrvek::bandHeight() const
{
    return m_band ? m_band->BandHeight : INT_MAX;
}

void TSesPrvek::Paint(QPainter &painter, plat::RecordingReplayer &replayer, QColor marks)
{
    if (m_element && !m_pictureValid) {
        m_picture = RecordElement(*m_element, m_zoom);
        // Lets Paint do without a clip for a picture that stays within its rectangle. The
        // painter's clip is not restored afterwards, so each element sets or drops it for itself.
        m_pictureInside = m_picture && DrawsInside(*m_picture);
        // Set even when no picture came back, so that a failed recording is not repeated at every
        // paint.
        m_pictureValid = true;
    }
    const QRect &placed = m_placed;
    // Kept to its own rectangle, as if it were a window of its own; the band's paint
    // event keeps it to the exposed area.
    if (m_pictureInside)
        painter.setClipping(false);
    else
        painter.setClipRect(placed);
    // The outline of an unselected element lies under it, so a printed border shows as
    // it prints; the marks of a selection lie on top.
    const bool marked = Selected || Focused;
    if (!marked)
        drawOutline(painter, placed, kOutlineSilver);
    if (m_picture)
        replayer.play(QRectF(placed), *m_picture);
    if (marked)
        drawSelectionMarks(painter, placed, marks);
}

void TSesPrvek::drawSelectionMarks(QPainter &painter, const QRect &placed, QColor color) const
{
    const int w = placed.width();
    const int h = placed.height();
    drawOutline(painter, placed, color);
    // A multiple selection marks its corners, filled on the current element; the
    // current element alone shows all eight grips.
    const bool filled = Focused;
    // The corners come first, so a count of 4 picks just them.
    const int grips[] = {1, 3, 6, 8, 2, 4, 5, 7};
    const int count = Selected ? 4 : 8;
    for (int i = 0; i < count; ++i) {
        const QRect square = gripSquare(grips[i], w, h).translated(placed.topLeft());
        if (filled)
            painter.fillRect(square, color);
        else
            drawOutline(painter, square, color);
    }
}

Qt::CursorShape TSesPrvek::MousePress(QPoint at, Qt::KeyboardModifiers modifiers)
{
    // Comes first because the owner may change Focused and Selected in answer, and both the grip
    // and the cursor depend on them.
    ClickSelect(modifiers & Qt::ShiftModifier);
    // A further press during a drag must not replace the starting point and rectangle.
    if (m_dragging)
        return m_cursor;
    m_dragging = true;
    m_pressPoint = local(at);
    m_atPress = ElementRect();
    // The grip is set before the cursor is asked for, since cursorAt reads m_grip while dragging.
    m_grip = HitTestGrip(m_pressPoint);
    m_cursor = cursorAt(m_pressPoint);
    return m_cursor;
}

Qt::CursorShape TSesPrvek::MouseMove(QPoint at)
{
    const QPoint position = local(at);
    if (m_dragging)
        dragStep(position);
    else
        m_cursor = cursorAt(position);
    m_owner.NotifyDesign(DesignNote::MousePosition, -1, -1, nullptr);
    return m_cursor;
}

void TSesPrvek::dragStep(QPoint position)
{
    int dX = ToUnits(position.x() - m_pressPoint.x(), m_zoom);
    int dY = ToUnits(position.y() - m_pressPoint.y(), m_zoom);
    if (m_band && m_band->GridSnap) {
        // Whole grid steps from where the drag started, not onto the grid lines.
        dX = SnapToGrid(dX, UsableGridStep(m_band->GridX));
        dY = SnapToGrid(dY, UsableGridStep(m_band->GridY));
    }
    const TElementRect now = ElementRect();
    const TElementRect next = DragStep(m_grip, dX, dY, now, m_atPress, bandWidth(), bandHeight());
    // A movement too small to change the rectangle, such as one that snaps to no step, sends no
    // notes.
    if (next == now)
        return;
    setElementRect(next);
    SetZoom(m_zoom);
    // Passes the step on for the rest of the selection, naming this element because it has already
    // moved.
    if (Selected)
        m_owner.NotifyDesign(DesignNote::MoveSelection, dX, dY, this);
    // Grip 0 reports the position only, grip 8 the size only and grip 1 both.
    if (movesPosition(m_grip))
        m_owner.NotifyDesign(DesignNote::Position, next.X, next.Y, nullptr);
    if (m_grip >= 1)
        m_owner.NotifyDesign(DesignNote::Size, next.Width, next.Height, nullptr);
}

Qt::CursorShape TSesPrvek::MouseRelease(QPoint at)
{
    if (!m_dragging)
        return m_cursor;
    // Cleared before cursorAt, so that the cursor follows the grip now under the pointer and not
    // the one that was held.
    m_dragging = false;
    m_cursor = cursorAt(local(at));
    // A plain click, or a drag that ends where it began, leaves nothing to record.
    if (ElementRect() != m_atPress)
        m_owner.NotifyDesign(DesignNote::RecordChange, kStepMove, 0, nullptr);
    return m_cursor;
}

// The second press of a double click has come as a press already.
void TSesPrvek::MouseDoubleClick()
{
    // Ends the drag which that press began, so the release that follows returns early and records
    // no change.
    m_dragging = false;
    m_owner.NotifyElement(ElementNote::Open, this);
}

// An armed tool outranks the element's state, and a multiple selection outranks the grips. During
// a drag the held grip decides, even when the pointer has left its square.
Qt::CursorShape TSesPrvek::cursorAt(QPoint position) const
{
    if (m_owner.NotifyElement(ElementNote::ArmedTool, nullptr) != 0)
        return Qt::ForbiddenCursor;
    if (Selected)
        return Qt::SizeAllCursor;
    if (Focused)
        return gripCursor(m_dragging ? m_grip : HitTestGrip(position));
    return Qt::ArrowCursor;
}

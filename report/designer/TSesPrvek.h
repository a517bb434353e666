#pragma once
// A template element on the design sheet: a plain object, not a widget. Its band
// hit-tests the mouse and hands it the presses, moves and releases over it; the
// element turns them into moves, resizes and selection requests that it reports to
// its owner, and keeps the element's drawing at the designer's zoom. The band
// paints every element it holds (see `Paint`), so a design of any size is one
// widget per band.

#include "report/designer/model/ElementGeometry.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <Qt>
#include <memory>

class QPainter;
class TDesignNotify;
class TOddil;
class TSiReportElement;
namespace plat
{
class Recording;
class RecordingReplayer;
} // namespace plat

class TSesPrvek
{
public:
    // `owner` receives the notifications and outlives the control.
    explicit TSesPrvek(TDesignNotify &owner);
    ~TSesPrvek();
    TSesPrvek(const TSesPrvek &) = delete;
    TSesPrvek &operator=(const TSesPrvek &) = delete;

    // The element the control shows and edits; the design owns it and outlives the
    // control (the window re-creates every control when it re-reads the design).
    void SetElement(TSiReportElement *element);
    TSiReportElement *Element() const { return m_element; }

    int GetElementX() const;
    int GetElementY() const;
    int GetElementWidth() const;
    int GetElementHeight() const;
    void SetElementX(int value);
    void SetElementY(int value);
    void SetElementWidth(int value);
    void SetElementHeight(int value);
    int GetKind() const;
    int GetSourceIndex() const;
    void SetSourceIndex(int value);
    TElementRect ElementRect() const;

    // The designer's current element, and membership of a multiple selection.
    bool Focused = false;
    bool Selected = false;

    // The band that holds the control (set by the band); null off every band.
    TOddil *Band() const { return m_band; }
    void SetBand(TOddil *band) { m_band = band; }
    // The control's rectangle on its band in pixels at the zoom.
    const QRect &PixelRect() const { return m_placed; }
    // The element's name, shown when the mouse rests on it.
    QString ToolTip;

    float Zoom() const { return m_zoom; }
    // Places the control at the element's rectangle times `zoom` and repaints the
    // area it left and the area it takes.
    void SetZoom(float zoom);
    // The element's look changed: it is drawn afresh at the next paint.
    void ElementChanged();
    // Repaints the control's area of its band.
    void Update() const;

    // Draws the element as it prints at its place on the band, with the marks of the
    // selection in `marks`: the painter paints the band, the replayer replays into it.
    // The drawing is made at the first paint after a change and replayed until the next.
    void Paint(QPainter &painter, plat::RecordingReplayer &replayer, QColor marks);

    // The selection reaction of a press, then a repaint.
    void ClickSelect(bool shift);
    // Used for dragging a multiple selection and for keyboard moves.
    void MoveBy(float dX, float dY);
    void SizeBy(float dW, float dH);

    // The grip under a point of the control (relative to its top-left): 0 for the
    // body, 1-8 the squares.
    int HitTestGrip(QPoint point) const;
    bool Dragging() const { return m_dragging; }

    // The mouse over the control, as its band hands it on; points are in band pixels.
    // Each answers the cursor the band shows over the control.
    Qt::CursorShape MousePress(QPoint at, Qt::KeyboardModifiers modifiers);
    Qt::CursorShape MouseMove(QPoint at);
    Qt::CursorShape MouseRelease(QPoint at);
    void MouseDoubleClick();

private:
    int bandWidth() const;
    int bandHeight() const;
    QPoint local(QPoint at) const { return at - m_placed.topLeft(); }
    void setElementRect(const TElementRect &r);
    void dragStep(QPoint position);
    Qt::CursorShape cursorAt(QPoint position) const;
    void drawSelectionMarks(QPainter &painter, const QRect &placed, QColor color) const;

    TDesignNotify &m_owner;
    TOddil *m_band = nullptr;
    TSiReportElement *m_element = nullptr;
    QRect m_placed;
    float m_zoom = 1.0f;
    bool m_dragging = false;
    QPoint m_pressPoint;
    TElementRect m_atPress;
    int m_grip = 0;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    std::shared_ptr<const plat::Recording> m_picture;
    bool m_pictureValid = false;
    bool m_pictureInside = false; // replayed without a clip
};

#pragma once
// A template element on the design sheet: it turns presses and drags into moves,
// resizes and selection requests that it reports to its owner, and keeps the
// element's drawing at the designer's zoom. The control paints nothing itself: its
// band paints every element it holds (see `Paint`), which spares a painter and a
// paint pass per element.

#include "report/designer/model/ElementGeometry.h"

#include <QWidget>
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

class TSesPrvek : public QWidget
{
public:
    // `owner` receives the notifications and outlives the control.
    explicit TSesPrvek(TDesignNotify &owner, QWidget *parent = nullptr);
    ~TSesPrvek() override;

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

    float Zoom() const { return m_zoom; }
    // Places the control at the element's rectangle times `zoom` and repaints.
    virtual void SetZoom(float zoom);
    // The element's look changed: it is drawn afresh at the next paint.
    void ElementChanged();

    // Draws the element as it prints at its place on the band, with the marks of the
    // selection: the painter paints the band, the replayer replays into it. The
    // drawing is made at the first paint after a change and replayed until the next.
    void Paint(QPainter &painter, plat::RecordingReplayer &replayer);

    // The selection reaction of a press, then a repaint.
    void ClickSelect(bool shift);
    // Used for dragging a multiple selection and for keyboard moves.
    void MoveBy(float dX, float dY);
    void SizeBy(float dW, float dH);

    // The grip under a point of the control: 0 for the body, 1-8 the squares.
    int HitTestGrip(QPoint point) const;
    bool Dragging() const { return m_dragging; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    TOddil *band() const;
    int bandWidth() const;
    int bandHeight() const;
    void setElementRect(const TElementRect &r);
    void dragStep(QPoint position);
    void endDrag();
    void updateCursor(QPoint position);
    void drawSelectionMarks(QPainter &painter, const QRect &placed) const;

    TDesignNotify &m_owner;
    TSiReportElement *m_element = nullptr;
    float m_zoom = 1.0f;
    bool m_dragging = false;
    QPoint m_pressPoint;
    TElementRect m_atPress;
    int m_grip = 0;
    std::shared_ptr<const plat::Recording> m_picture;
    bool m_pictureValid = false;
    bool m_pictureInside = false; // replayed without a clip
};

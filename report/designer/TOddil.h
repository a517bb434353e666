#pragma once
// One section of the report on the design sheet: a white band of the section's
// height over a 16-pixel caption strip. It owns the section's element controls in
// stacking order and paints them, back to front, over the grid, the print columns
// of the body and the page background. An element that lies beyond the printable
// width or below the strip still prints: the band reaches out to show it, the area
// outside in grey. It hands the mouse over an element to the front-most element
// under it, and turns the other presses into insert requests, height drags and
// rubber-band selections that it reports to its owner.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <vector>

class TDesignNotify;
class TSesPrvek;

class TOddil : public QWidget
{
public:
    // The band indexes: the five fixed sections, then head and end of group g at
    // 5 + 2g and 6 + 2g.
    enum : int { kReportStart = 0, kPageHead = 1, kBody = 2, kReportEnd = 3, kPageFoot = 4 };
    static constexpr int kCaptionHeight = 16;
    static constexpr int kMinBandHeight = 14;

    explicit TOddil(TDesignNotify &owner, QWidget *parent = nullptr);
    ~TOddil() override;

    int Index = 0;
    int BandHeight = 43;
    int BandWidth = 0;
    int ColumnCount = 1; // the body band only
    int ColumnGap = 0;
    float GridX = 8, GridY = 8;
    bool ShowGrid = false;
    bool GridSnap = false;

    const QString &Caption() const { return m_caption; }
    QColor CaptionColor() const { return m_captionColor; }
    void SetCaption(const QString &caption, QColor color);

    // The width of one print column in template units.
    int ColumnPitch() const;

    // The right edge in pixels of the element that reaches furthest, 0 without elements.
    int ReachRight() const { return m_reach.x(); }
    // An element of the band moved or changed its size (rectangles in band pixels).
    void ElementPlaced(const QRect &before, const QRect &after);

    TSesPrvek *GetElement(int index) const;
    int ElementCount() const { return int(m_elements.size()); }
    // Puts the control on the band, in front of the others; the band frees it.
    void AddElement(TSesPrvek *element);
    // Takes the control off the band without freeing it.
    void RemoveElement(TSesPrvek *element);
    // Empties the band's list at once, back to front; the caller frees the controls.
    std::vector<TSesPrvek *> TakeElements();
    // The front-most control whose rectangle holds the point (band pixels); null when none.
    TSesPrvek *ElementAt(QPoint point) const;
    bool HoldsElement(const TSesPrvek *element) const;
    void ReorderElement(TSesPrvek *element, bool toFront);
    // Toggles the selection of every element that the rectangle (template units) touches.
    void SelectInRect(const QRect &rect);

    float Zoom() const { return m_zoom; }
    // The band's height at the zoom, and every element's place.
    void SetZoom(float zoom);
    void SetGrid(bool showGrid, bool gridSnap, float gridX, float gridY);
    // The page background drawn into `rect` shifted by `offset` (template units);
    // null for none. The picture is not owned.
    void SetBackground(const QImage *picture, const QRect &rect, QPoint offset);
    QPoint BackgroundOffset() const { return m_backgroundOffset; }

    bool RubberBandActive() const { return m_rubberBand; }
    QRect RubberBandRect() const { return QRect(m_rubberStart, m_rubberEnd).normalized(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The caption strip lies under the band's height; what an element reaches below it
    // comes under the strip.
    int stripTop() const;
    bool inCaptionStrip(int y) const { return y >= stripTop() && y < stripTop() + kCaptionHeight; }
    bool showsColumns() const { return Index == kBody && ColumnCount > 1; }
    void setPixelHeight();
    QPoint measureReach() const;
    void takeReach(QPoint reach);
    void paintColumns(QPainter &painter) const;
    void paintGrid(QPainter &painter, const QRect &area) const;
    void paintOutside(QPainter &painter) const;
    void paintCaptionStrip(QPainter &painter) const;
    void paintElements(QPainter &painter, const QRect &area) const;
    void setCursorShape(Qt::CursorShape shape);
    void setElementCursor(Qt::CursorShape shape);
    void bandMouseMove(QPoint p);
    const QBrush &checkerBrush(bool dark) const;

    TDesignNotify &m_owner;
    std::vector<TSesPrvek *> m_elements;
    // The control that took the last press, until its release.
    TSesPrvek *m_pressed = nullptr;
    QString m_caption;
    QColor m_captionColor = Qt::black;
    float m_zoom = 1.0f;
    // The far corner of the elements in pixels; while every element is placed anew it
    // is measured once afterwards.
    QPoint m_reach;
    bool m_placingAll = false;
    bool m_heightDrag = false;
    int m_heightAtPress = 0;
    int m_pressY = 0;
    bool m_rubberBand = false;
    QPoint m_rubberStart, m_rubberEnd;
    const QImage *m_background = nullptr;
    QRect m_backgroundRect;
    QPoint m_backgroundOffset;
    mutable QBrush m_lightChecker, m_darkChecker;
};

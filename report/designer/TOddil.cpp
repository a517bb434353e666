/*
 * Draws one band of the report sheet and turns mouse actions on it into element calls, height
 * changes, selections and messages to the owner. The elements are not widgets: the band owns them
 * in a list from back to front, paints them and passes them the mouse. A press picks one gesture,
 * which m_pressed, m_heightDrag or m_rubberBand holds until the release. The furthest corner of
 * the elements, m_reach, helps set the widget's height, and a change that matters to the
 * neighbours makes the parent sheet lay out its bands. Sizes are kept in report units and turned
 * into pixels by m_zoom.
 */
#include "report/designer/TOddil.h"

#include "platform/gfx/RecordingPlayer.h"
#include "report/designer/DesignNotify.h"
#include "report/designer/TPapir.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/model/ElementGeometry.h"
#include "report/engine/page/Arithmetic.h"
#include "report/engine/page/PageSetup.h"

#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);
// What lies outside the band: beyond the printable width and below the caption strip.
const QColor kOutside(224, 224, 224);

// The point just beyond a rectangle's bottom-right corner, as far as a widget reaches.
QPoint farCorner(const QRect &r)
{
    // QRect::right() is one less than x plus width, so the sum is used: a rectangle at 10 that is
    // 20 wide ends at 30. The bound keeps a far-off element from asking for more than a widget can
    // have.
    return {std::min(r.x() + r.width(), QWIDGETSIZE_MAX - 1),
            std::min(r.y() + r.height(), QWIDGETSIZE_MAX - 1)};
}

// An 8 x 8 checker: silver where row and column are both even or both odd.
QImage makeCheckerBitmap(QColor base)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(base);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (x % 2 == y % 2)
                image.setPixelColor(x, y, kSilver);
    return image;
}

} // namespace

TOddil::TOddil(TDesignNotify &owner, QWidget *parent) : QWidget(parent), m_owner(owner)
{
    // Moves must arrive without a button held too, for the cursor shape and the position display.
    setMouseTracking(true);
    // Tells Qt not to clear the background. In return paintEvent must cover the whole widget,
    // which its white fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setPixelHeight();
}

// The band owns its elements. Those given away by TakeElements or RemoveElement have left the list
// and are not deleted here.
TOddil::~TOddil()
{
    for (TSesPrvek *element : m_elements)
        delete element;
}

void TOddil::SetCaption(const QString &caption, QColor color)
{
    m_caption = caption;
    m_captionColor = color;
    update();
}

// The distance from one column's left edge to the next, gap included. A count of 0 or 1 means the
// full printable width, which also keeps zero out of the division.
int TOddil::ColumnPitch() const
{
    if (ColumnCount <= 1)
        return GetPrintWidth();
    // n columns have n - 1 gaps, so one more gap is added before dividing. A width of 1900 with a
    // gap of 100 and two columns gives 1000: 900 of column and 100 of gap. The 64-bit sum cannot
    // overflow.
    return int((qint64(GetPrintWidth()) + ColumnGap) / ColumnCount);
}

TSesPrvek *TOddil::GetElement(int index) const
{
    if (index < 0 || index >= ElementCount())
        return nullptr;
    return m_elements[size_t(index)];
}

// Takes the element over and puts it in front of the others. It gets this band's zoom before it is
// measured, since its pixel rectangle depends on that.
void TOddil::AddElement(TSesPrvek *element)
{
    m_elements.push_back(element);
    element->SetBand(this);
    element->SetZoom(m_zoom);
    // Placed as it was on another band, it has not reported its place here.
    const QPoint far = farCorner(element->PixelRect());
    takeReach(QPoint(std::max(m_reach.x(), far.x()), std::max(m_reach.y(), far.y())));
}

// Hands all elements to the caller, who must delete them or give them to a band.
std::vector<TSesPrvek *> TOddil::TakeElements()
{
    m_pressed = nullptr;
    for (TSesPrvek *element : m_elements)
        element->SetBand(nullptr);
    update();
    // The list is emptied before the reach is reset, because takeReach can make the sheet lay out
    // its bands and they should find this one empty.
    std::vector<TSesPrvek *> taken = std::exchange(m_elements, {});
    takeReach(QPoint());
    return taken;
}

// Keeps m_reach right when an element moves or changes size. The element must already be at its
// new place when this is called, since measureReach reads the rectangles themselves.
void TOddil::ElementPlaced(const QRect &before, const QRect &after)
{
    if (m_placingAll)
        return;
    // Measured anew only when the element was the one reaching furthest.
    const QPoint vacated = farCorner(before);
    // With a reach of (300, 200), an element leaving the corner (300, 120) may have set the width,
    // so all are measured. One leaving (100, 50) set neither, and comparing its new corner is
    // enough.
    if (vacated.x() == m_reach.x() || vacated.y() == m_reach.y()) {
        takeReach(measureReach());
        return;
    }
    const QPoint far = farCorner(after);
    takeReach(QPoint(std::max(m_reach.x(), far.x()), std::max(m_reach.y(), far.y())));
}

// Starts at (0, 0), which is also the result for an empty band. Elements left of or above the band
// do not make it negative.
QPoint TOddil::measureReach() const
{
    QPoint reach;
    for (const TSesPrvek *element : m_elements) {
        const QPoint far = farCorner(element->PixelRect());
        reach = QPoint(std::max(reach.x(), far.x()), std::max(reach.y(), far.y()));
    }
    return reach;
}

void TOddil::takeReach(QPoint reach)
{
    if (reach == m_reach)
        return;
    // The sheet lays its bands out again only when this band's height changes or an
    // element reached or reaches beyond the printable width.
    const bool widthChanges = std::max(reach.x(), m_reach.x()) > ToPixels(BandWidth, m_zoom);
    // Taken before setPixelHeight, so the two heights can be compared. An element that moves
    // within the band changes neither height nor width and costs no layout.
    const int heightBefore = height();
    m_reach = reach;
    setPixelHeight();
    if (widthChanges || height() != heightBefore)
        if (auto *sheet = dynamic_cast<TPapir *>(parentWidget()))
            sheet->LayoutBands();
}

// Searches from the end of the list, because the last element is painted on top and should be the
// one hit.
TSesPrvek *TOddil::ElementAt(QPoint point) const
{
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
        if ((*it)->PixelRect().contains(point))
            return *it;
    return nullptr;
}

// Lets the element go without deleting it; that is left to the caller. An element of another band
// is ignored.
void TOddil::RemoveElement(TSesPrvek *element)
{
    const auto found = std::find(m_elements.begin(), m_elements.end(), element);
    if (found == m_elements.end())
        return;
    m_elements.erase(found);
    // Asks for the repaint while the element still knows its band.
    element->Update();
    element->SetBand(nullptr);
    if (m_pressed == element)
        m_pressed = nullptr;
    const QPoint far = farCorner(element->PixelRect());
    if (far.x() == m_reach.x() || far.y() == m_reach.y())
        takeReach(measureReach());
}

bool TOddil::HoldsElement(const TSesPrvek *element) const
{
    return std::find(m_elements.begin(), m_elements.end(), element) != m_elements.end();
}

// Front is the end of the list, which is painted last and searched first. Places stored by index,
// such as those in the designer's tree, may change.
void TOddil::ReorderElement(TSesPrvek *element, bool toFront)
{
    const auto found = std::find(m_elements.begin(), m_elements.end(), element);
    if (found == m_elements.end())
        return;
    m_elements.erase(found);
    if (toFront)
        m_elements.push_back(element);
    else
        m_elements.insert(m_elements.begin(), element);
    element->Update();
}

// Selects the elements that overlap the rectangle, which is given in report units rather than
// pixels.
void TOddil::SelectInRect(const QRect &rect)
{
    // Copied: answering a notification may change the list.
    const std::vector<TSesPrvek *> elements = m_elements;
    for (TSesPrvek *element : elements) {
        const TElementRect r = element->ElementRect();
        // Sharing an edge is not enough: for a rectangle ending at 200, an element starting at 200
        // stays out and one starting at 199 is taken. The sums are made in double so that large
        // sizes cannot overflow.
        const bool touches =
            std::max<double>(r.X, rect.left()) < std::min<double>(double(r.X) + r.Width, rect.right()) &&
            std::max<double>(r.Y, rect.top()) < std::min<double>(double(r.Y) + r.Height, rect.bottom());
        if (touches)
            element->ClickSelect(true);
    }
}

int TOddil::stripTop() const
{
    return ToPixels(BandHeight, m_zoom);
}

// The widget reaches to the end of the caption strip or to the lowest element, whichever is
// further down. An element hanging out of its band therefore stays visible and can be clicked. The
// width is left alone.
void TOddil::setPixelHeight()
{
    resize(width(), std::max(stripTop() + kCaptionHeight, m_reach.y()));
}

// Gives band and elements a new zoom. The sheet is not asked for a layout here, so the caller has
// to place the bands afterwards.
void TOddil::SetZoom(float zoom)
{
    m_zoom = zoom;
    setPixelHeight();
    // The whole band first: the elements' own repaints then fall inside it at no cost.
    update();
    // Stops ElementPlaced from answering each element in turn. The reach would otherwise be worked
    // out from a mixture of old and new zoom; it is measured once below.
    m_placingAll = true;
    for (TSesPrvek *element : m_elements)
        element->SetZoom(zoom);
    m_placingAll = false;
    m_reach = measureReach();
    setPixelHeight();
}

void TOddil::SetGrid(bool showGrid, bool gridSnap, float gridX, float gridY)
{
    ShowGrid = showGrid;
    GridSnap = gridSnap;
    GridX = gridX;
    GridY = gridY;
    update();
}

// The picture is kept as a pointer and not copied, so it must live until another one or null is
// set. The offset shifts a rectangle given for the page to this band's place on it.
void TOddil::SetBackground(const QImage *picture, const QRect &rect, QPoint offset)
{
    m_background = picture;
    m_backgroundRect = rect;
    m_backgroundOffset = offset;
    update();
}

// Each brush is built when first needed and then kept, so painting does not make the bitmap again.
const QBrush &TOddil::checkerBrush(bool dark) const
{
    QBrush &brush = dark ? m_darkChecker : m_lightChecker;
    if (brush.style() == Qt::NoBrush)
        brush = QBrush(makeCheckerBitmap(dark ? kGrey : QColor(Qt::white)));
    return brush;
}

// Paints from back to front: paper, outside areas, background, columns, grid, caption strip,
// elements, rubber band. Each step may cover the ones before it, so their order is what the user
// sees.
void TOddil::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Under the page background, which lies on the paper beyond the printable width too.
    paintOutside(painter);
    if (m_background && !m_background->isNull()) {
        // Units become pixels by the zoom alone. A picture at y 100 with an offset of -300 starts
        // at -200 units, which at zoom 0.5 is 100 pixels above this band, and just the rest of it
        // shows.
        const QRectF target((m_backgroundRect.x() + m_backgroundOffset.x()) * double(m_zoom),
                            (m_backgroundRect.y() + m_backgroundOffset.y()) * double(m_zoom),
                            m_backgroundRect.width() * double(m_zoom),
                            m_backgroundRect.height() * double(m_zoom));
        painter.drawImage(target, *m_background);
    }
    if (showsColumns())
        paintColumns(painter);
    if (ShowGrid)
        paintGrid(painter, event->rect());
    paintCaptionStrip(painter);
    paintElements(painter, event->rect());
    if (m_rubberBand) {
        painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(RubberBandRect());
    }
}

void TOddil::paintElements(QPainter &painter, const QRect &area) const
{
    plat::RecordingReplayer replayer(painter);
    // While the sheet has the focus the keys act on the marked elements: their marks
    // show it in the focus colour.
    const QWidget *sheet = parentWidget();
    const QColor marks =
        sheet && sheet->hasFocus() ? palette().color(QPalette::Active, QPalette::Highlight) : kGrey;
    for (TSesPrvek *element : m_elements)
        if (element->PixelRect().intersects(area))
            element->Paint(painter, replayer, marks);
    // An element's painting may leave a clip behind, which would cut the rubber band drawn next.
    painter.setClipping(false);
}

// Two areas count as outside: right of the printable width beside the band, and everything below
// the caption strip. The strip itself runs the full width and is left out.
void TOddil::paintOutside(QPainter &painter) const
{
    const int printable = ToPixels(BandWidth, m_zoom);
    const int below = stripTop() + kCaptionHeight;
    if (width() > printable)
        painter.fillRect(QRect(printable, 0, width() - printable, stripTop()), kOutside);
    if (height() > below)
        painter.fillRect(QRect(0, below, width(), height() - below), kOutside);
}

void TOddil::paintColumns(QPainter &painter) const
{
    const int pitch = ToPixels(ColumnPitch(), m_zoom);
    const int gap = ToPixels(ColumnGap, m_zoom);
    const int bottom = stripTop();
    // As far as the printable width: what lies beyond it is outside.
    const int right = std::min(width(), ToPixels(BandWidth, m_zoom));
    // The gap light, the further columns dark.
    painter.fillRect(QRect(QPoint(pitch - gap, 0), QPoint(right - 1, bottom - 1)), checkerBrush(false));
    // Covers most of the light area, so that light remains in the gap. With a pitch of 500, a gap
    // of 20 and a right edge of 1000, light fills 480 to 999 and dark 500 to 997.
    painter.fillRect(QRect(QPoint(pitch, 0), QPoint(right - 3, bottom - 1)), checkerBrush(true));
}

// Draws the grid dots for the area to be repainted. With several columns they stop at the first
// column's pitch.
void TOddil::paintGrid(QPainter &painter, const QRect &area) const
{
    const double stepX = UsableGridStep(GridX);
    const double stepY = UsableGridStep(GridY);
    const double limit = showsColumns() ? ColumnPitch() : BandWidth;
    const double zoom = m_zoom;
    // Written this way round, the test also turns away a zoom that is not a number. The divisions
    // below need it above zero.
    if (!(zoom > 0))
        return;
    // Only the rows and columns that the paint area shows.
    const qint64 lastRow =
        std::min<qint64>(qint64(BandHeight / stepY), qint64((area.bottom() + 1) / (stepY * zoom)));
    const qint64 lastColumn =
        std::min<qint64>(qint64(limit / stepX), qint64((area.right() + 1) / (stepX * zoom)));
    // Counting starts at 1, so no dots lie on the band's top and left edges. With a step of 50 at
    // zoom 0.5 the rows are 25 pixels apart, and an area from 100 to 199 needs rows 4 to 8.
    const qint64 firstRow = std::max<qint64>(1, qint64(area.top() / (stepY * zoom)));
    const qint64 firstColumn = std::max<qint64>(1, qint64(area.left() / (stepX * zoom)));
    // Must come before the image is made, whose width would otherwise not fit the range.
    if (firstRow > lastRow || firstColumn > lastColumn)
        return;
    // Every row has its dots at the same places: one strip of them, laid down row by row.
    const int left = int(std::nearbyint(firstColumn * stepX * zoom));
    const int right = int(std::nearbyint(lastColumn * stepX * zoom));
    QImage dots(right - left + 1, 1, QImage::Format_ARGB32_Premultiplied);
    dots.fill(Qt::transparent);
    auto *pixels = reinterpret_cast<QRgb *>(dots.scanLine(0));
    // rgb() is fully opaque, so the value can go unchanged into an image with premultiplied alpha.
    const QRgb dot = m_captionColor.rgb();
    for (qint64 c = firstColumn; c <= lastColumn; ++c)
        pixels[int(std::nearbyint(c * stepX * zoom)) - left] = dot;
    // Positions are rounded from the row number and not added up step by step, so rounding errors
    // do not grow down the band.
    for (qint64 r = firstRow; r <= lastRow; ++r)
        painter.drawImage(left, int(std::nearbyint(r * stepY * zoom)), dots);
}

void TOddil::paintCaptionStrip(QPainter &painter) const
{
    const int w = width();
    const int top = stripTop();
    // One-pixel lines as filled rectangles: the raster painter's fastest path.
    painter.fillRect(QRect(0, top, w, kCaptionHeight), kSilver);
    painter.fillRect(QRect(0, top, 1, kCaptionHeight), Qt::black);
    painter.fillRect(QRect(w - 1, top, 1, kCaptionHeight), Qt::black);
    const struct {
        int y;
        QColor color;
    } lines[] = {{top, Qt::black}, {top + 1, Qt::white}, {top + 14, kGrey}, {top + 15, Qt::black}};
    for (const auto &line : lines)
        painter.fillRect(QRect(0, line.y, w, 1), line.color);
    if (showsColumns()) {
        // Three lines mark the end of the first column in the strip. They are 14 pixels high from
        // top + 1, which leaves the black lines at top and top + 15 unbroken.
        const int pitch = ToPixels(ColumnPitch(), m_zoom);
        const struct {
            int x;
            QColor color;
        } divider[] = {{pitch - 1, kGrey}, {pitch, Qt::black}, {pitch + 1, Qt::white}};
        for (const auto &line : divider)
            painter.fillRect(QRect(line.x, top + 1, 1, 14), line.color);
    }
    painter.setPen(m_captionColor);
    painter.setFont(font());
    painter.drawText(QRect(5, top + 1, std::max(w - 5, 0), 15), Qt::AlignLeft | Qt::AlignTop, m_caption);
}

// Used where no element lies under the mouse. The arrow is expressed by having no cursor of its
// own, which lets the parent's show through.
void TOddil::setCursorShape(Qt::CursorShape shape)
{
    if (shape == Qt::ArrowCursor) {
        // The sheet's cursor: the designer sets it to the armed tool's.
        if (testAttribute(Qt::WA_SetCursor))
            unsetCursor();
        return;
    }
    // Mouse moves come in quick succession, so the cursor is set just when it differs.
    if (!testAttribute(Qt::WA_SetCursor) || cursor().shape() != shape)
        setCursor(shape);
}

// Over an element the band shows the element's cursor, the arrow included.
void TOddil::setElementCursor(Qt::CursorShape shape)
{
    if (!testAttribute(Qt::WA_SetCursor) || cursor().shape() != shape)
        setCursor(shape);
}

// Elements are not widgets and get no tooltip events, so the band looks up the element and shows
// its text. Passing the element's rectangle makes the tip vanish when the mouse leaves it.
bool TOddil::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const TSesPrvek *element = ElementAt(help->pos());
    if (element && !element->ToolTip.isEmpty())
        QToolTip::showText(help->globalPos(), element->ToolTip, this, element->PixelRect());
    else
        QToolTip::hideText();
    return true;
}

void TOddil::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The press before it went to the element that takes the double click.
    if (TSesPrvek *element = m_pressed ? m_pressed : ElementAt(event->position().toPoint())) {
        element->MouseDoubleClick();
        return;
    }
    m_owner.NotifyDesign(DesignNote::BandOpen, Index, 0, nullptr);
}

// Decides what the press begins, in this order: an element, the caption strip, an armed tool, a
// rubber band with Shift or Ctrl, or a plain press on the band.
void TOddil::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (TSesPrvek *element = ElementAt(p)) {
        // Set before the call, so that RemoveElement can clear it if answering the press takes the
        // element away.
        m_pressed = element;
        setElementCursor(element->MousePress(p, event->modifiers()));
        return;
    }
    if (inCaptionStrip(p.y())) {
        m_owner.NotifyElement(ElementNote::EndInsert, nullptr);
        m_heightDrag = true;
        // The drag is worked out from the height and the mouse position at the press, and the
        // release compares against them.
        m_heightAtPress = BandHeight;
        m_pressY = p.y();
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // The owner answers with a value other than 0 when a tool is armed. The place is then sent in
    // units, snapped if the grid asks for it.
    if (m_owner.NotifyElement(ElementNote::ArmedTool, nullptr) != 0) {
        int x = ToUnits(p.x(), m_zoom);
        int y = ToUnits(p.y(), m_zoom);
        if (GridSnap) {
            x = SnapToGrid(x, UsableGridStep(GridX));
            y = SnapToGrid(y, UsableGridStep(GridY));
        }
        m_owner.NotifyDesign(DesignNote::BandPress + Index, x, y, nullptr);
        // Sent after the press has been reported, so the insertion there is dealt with before the
        // owner goes on to the next item or ends inserting.
        m_owner.NotifyElement(ctrl ? ElementNote::NextItem : ElementNote::EndInsert, nullptr);
        return;
    }
    if (shift || ctrl) {
        m_rubberBand = true;
        m_rubberStart = m_rubberEnd = p;
        update();
        return;
    }
    m_owner.NotifyDesign(DesignNote::BandPress + Index, 0, 0, nullptr);
}

void TOddil::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (m_pressed) {
        // The pressed element gets the moves even when the mouse has left its rectangle, so a fast
        // drag does not lose it.
        setElementCursor(m_pressed->MouseMove(p));
        return;
    }
    // A drag that began on the band stays the band's.
    if (event->buttons() == Qt::NoButton) {
        if (TSesPrvek *element = ElementAt(p)) {
            setElementCursor(element->MouseMove(p));
            return;
        }
    }
    bandMouseMove(p);
}

// Handles moves that belong to the band itself: a height drag, a growing rubber band, or just the
// cursor and the position display.
void TOddil::bandMouseMove(QPoint p)
{
    if (m_heightDrag) {
        // Measured from the press and not from the last move, so rounding does not add up. With
        // 300 at the press and a move worth 40 units, the height is 340 however many events came
        // between.
        int h = ToUnits(p.y() - m_pressY, m_zoom) + m_heightAtPress;
        if (GridSnap)
            h = SnapToGrid(h, UsableGridStep(GridY));
        // The lower bound comes after snapping, which might otherwise fall below it.
        h = std::max(h, int(kMinBandHeight));
        if (h != BandHeight) {
            BandHeight = h;
            setPixelHeight();
            if (auto *sheet = dynamic_cast<TPapir *>(parentWidget()))
                sheet->LayoutBands();
        }
        return;
    }
    if (m_rubberBand) {
        m_rubberEnd = p;
        update();
    }
    if (inCaptionStrip(p.y())) {
        setCursorShape(Qt::SplitVCursor);
        // The pair -1, -1 stands for no position while the mouse is over the strip.
        m_owner.NotifyDesign(DesignNote::MousePosition, -1, -1, nullptr);
    } else if (showsColumns() && p.x() > ToPixels(ColumnPitch(), m_zoom)) {
        setCursorShape(Qt::ForbiddenCursor);
    } else {
        setCursorShape(Qt::ArrowCursor);
        m_owner.NotifyDesign(DesignNote::MousePosition, ToUnits(p.x(), m_zoom), ToUnits(p.y(), m_zoom),
                             nullptr);
    }
}

void TOddil::mouseReleaseEvent(QMouseEvent *event)
{
    // Emptied before the element is told, so that whatever its answer sets off finds no press
    // still going on.
    if (TSesPrvek *element = std::exchange(m_pressed, nullptr)) {
        setElementCursor(element->MouseRelease(event->position().toPoint()));
        return;
    }
    if (m_heightDrag) {
        m_heightDrag = false;
        // The owner hears of the height once, at the end of the drag. Dragging away and back to
        // the same height reports nothing.
        if (BandHeight != m_heightAtPress)
            m_owner.NotifyDesign(DesignNote::BandHeight, Index, BandHeight, nullptr);
        return;
    }
    if (m_rubberBand) {
        m_rubberEnd = event->position().toPoint();
        const QRect pixels = RubberBandRect();
        // Ended before the selection, whose notifications may repaint the band. SelectInRect works
        // in units, hence the conversion of the pixel corners.
        m_rubberBand = false;
        update();
        SelectInRect(QRect(QPoint(ToUnits(pixels.left(), m_zoom), ToUnits(pixels.top(), m_zoom)),
                           QPoint(ToUnits(pixels.right(), m_zoom), ToUnits(pixels.bottom(), m_zoom))));
    }
}

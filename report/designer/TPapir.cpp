/*
 * Builds the design sheet from child bands and keeps one flat list of all the elements beside the
 * lists of the bands. A band is looked up by its position in m_bands, so that position has to
 * equal its Index: the five fixed bands are created first, from 0 to 4, then the group bands in
 * group order. A change of page width or zoom goes to every band first, and LayoutBands then
 * stacks the visible ones from the heights and reaches they report. Elements are owned by their
 * bands, so whatever frees them must also clear them from the flat list.
 */
#include "report/designer/TPapir.h"

#include "report/designer/TOddil.h"
#include "report/designer/TPolSkupE.h"
#include "report/designer/TSesPrvek.h"
#include "report/designer/model/ElementGeometry.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <unordered_set>

namespace
{

struct FixedBand {
    const char *caption;
    Qt::GlobalColor color;
};

constexpr FixedBand kFixedBands[] = {{"Začátek sestavy", Qt::blue},
                                     {"Hlava stránky", Qt::magenta},
                                     {"Tělo sestavy", Qt::red},
                                     {"Konec sestavy", Qt::blue},
                                     {"Pata stránky", Qt::magenta}};
// Also the index of the first group's head band, from which PrintOrder counts.
constexpr int kFixedBandCount = 5;
constexpr int kNewBandHeight = 43;
constexpr int kFocusFrameWidth = 2;

// The four sides of the focus frame in a rectangle.
QRegion frameSides(const QRect &r)
{
    // In a rectangle of four pixels or less either way the inner part is empty, so the whole
    // rectangle counts as frame.
    QRegion sides(r);
    return sides.subtracted(
        r.adjusted(kFocusFrameWidth, kFocusFrameWidth, -kFocusFrameWidth, -kFocusFrameWidth));
}

// The frame round the sheet while it has the focus. It lies over the bands and lets
// the mouse through to them; without the focus it paints nothing.
class SheetFocusFrame : public QWidget
{
public:
    explicit SheetFocusFrame(QWidget &sheet) : QWidget(&sheet)
    {
        // The frame covers the whole sheet, so without this it would take every press meant for a
        // band.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!parentWidget()->hasFocus())
            return;
        QPainter painter(this);
        const QColor color = palette().color(QPalette::Active, QPalette::Highlight);
        for (const QRect &side : frameSides(rect()))
            painter.fillRect(side, color);
    }
};

} // namespace

TPapir::TPapir(TDesignNotify &owner, QWidget *parent)
    : QWidget(parent), m_owner(owner), m_focusFrame(new SheetFocusFrame(*this))
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

TPapir::~TPapir() = default;

// Appends the band, so the caller must pass the index that equals the current band count. A new
// child lies on top of its siblings, which is why the focus frame is raised again each time.
TOddil *TPapir::addBand(int index, const QString &caption, QColor color, int height, bool visible)
{
    auto *band = new TOddil(m_owner, this);
    band->Index = index;
    band->BandHeight = height;
    band->SetCaption(caption, color);
    band->setVisible(visible);
    m_bands.push_back(band);
    m_focusFrame->raise();
    return band;
}

// BandWidth stays in template units. Callers run LayoutBands afterwards, because the band's height
// and reach may have changed.
void TPapir::placeBand(TOddil &band) const
{
    band.BandWidth = m_sheetWidth;
    band.SetZoom(m_zoom);
}

// The clamp guards only the choice of caption and colour; the band keeps the index it was given.
// It gets its width and zoom with the next SetPageWidth or SetZoom.
TOddil *TPapir::CreateBand(int index)
{
    const FixedBand &fixed = kFixedBands[std::clamp(index, 0, kFixedBandCount - 1)];
    return addBand(index, QString::fromUtf8(fixed.caption), fixed.color, kNewBandHeight, true);
}

// Group 0 gets the bands 5 and 6 and the caption number 1, group 1 the bands 7 and 8. Invisible
// bands are created too, so that the positions of later groups still match their indexes.
void TPapir::AddGroupBands(TPolSkupE &group)
{
    const QString number = QString::number(group.GroupNo + 1);
    group.HeaderBand = addBand(2 * group.GroupNo + 5, QStringLiteral("Začátek skupiny ") + number, Qt::black,
                               group.HeaderHeight, group.HeaderVisible);
    group.FooterBand = addBand(2 * group.GroupNo + 6, QStringLiteral("Konec skupiny ") + number, Qt::black,
                               group.FooterHeight, group.FooterVisible);
    placeBand(*group.HeaderBand);
    placeBand(*group.FooterBand);
    LayoutBands();
}

// Meant for the last group: taking out an earlier one would shift the later bands away from their
// Index. Bands that are already null are skipped.
void TPapir::RemoveGroupBands(TPolSkupE &group)
{
    for (TOddil **band : {&group.HeaderBand, &group.FooterBand}) {
        if (!*band)
            continue;
        // Must come before the band is deleted, or the sheet's list would keep pointers to freed
        // elements.
        FreeBandElements(*band);
        m_bands.erase(std::remove(m_bands.begin(), m_bands.end(), *band), m_bands.end());
        delete *band;
        *band = nullptr;
    }
    LayoutBands();
}

TOddil *TPapir::GetBand(int index) const
{
    if (index < 0 || index >= BandCount())
        return nullptr;
    return m_bands[size_t(index)];
}

void TPapir::AddElement(TOddil *band, TSesPrvek *element)
{
    // For an unknown or null band the element is not taken over and stays with the caller.
    if (std::find(m_bands.begin(), m_bands.end(), band) == m_bands.end())
        return;
    band->AddElement(element);
    m_elements.push_back(element);
}

void TPapir::RemoveElement(TSesPrvek *element)
{
    // The flat list does not tell which band holds the element, so every band is asked to let go
    // of it.
    m_elements.erase(std::remove(m_elements.begin(), m_elements.end(), element), m_elements.end());
    for (TOddil *band : m_bands)
        band->RemoveElement(element);
}

void TPapir::FreeBandElements(TOddil *band)
{
    // In one pass: one by one, a band of 100,000 elements takes minutes.
    const std::vector<TSesPrvek *> freed = band->TakeElements();
    // The hash set makes each lookup take constant time on average, so the sheet's list is
    // filtered in one linear pass.
    const std::unordered_set<const TSesPrvek *> gone(freed.begin(), freed.end());
    std::erase_if(m_elements, [&gone](const TSesPrvek *element) { return gone.contains(element); });
    for (TSesPrvek *element : freed)
        delete element;
}

TSesPrvek *TPapir::GetElement(int index) const
{
    if (index < 0 || index >= ElementCount())
        return nullptr;
    return m_elements[size_t(index)];
}

// Changes the stacking within the bands only; GetElement keeps counting in the order of insertion.
void TPapir::ReorderElement(TSesPrvek *element, bool toFront)
{
    for (TOddil *band : m_bands)
        band->ReorderElement(element, toFront);
}

TOddil *TPapir::FindBand(const TSesPrvek *element) const
{
    for (TOddil *band : m_bands)
        if (band->HoldsElement(element))
            return band;
    return nullptr;
}

// With nine bands there are two groups, and the order is 0, 1, 5, 7, 2, 8, 6, 3, 4: the ends close
// in reverse, so the groups nest round the body. Indexes of fixed bands not yet created are listed
// as well, and LayoutBands skips them.
std::vector<int> TPapir::PrintOrder() const
{
    const int groups = std::max(BandCount() - kFixedBandCount, 0) / 2;
    std::vector<int> order = {TOddil::kReportStart, TOddil::kPageHead};
    for (int g = 0; g < groups; ++g)
        order.push_back(kFixedBandCount + 2 * g);
    order.push_back(TOddil::kBody);
    for (int g = groups - 1; g >= 0; --g)
        order.push_back(kFixedBandCount + 2 * g + 1);
    order.push_back(TOddil::kReportEnd);
    order.push_back(TOddil::kPageFoot);
    return order;
}

void TPapir::LayoutBands()
{
    // As wide as the printable width, or as far as an element reaches beyond it.
    const int printable = std::max(ToPixels(m_sheetWidth, m_zoom), 0);
    // Hidden bands count too, so hiding a section does not narrow the sheet.
    int reach = 0;
    for (const TOddil *band : m_bands)
        reach = std::max(reach, band->ReachRight());
    // A printable width of 800 pixels gives bands of 799 and a sheet of 800; an element reaching
    // to 900 gives bands of 900 and a sheet of 901.
    const int bandWidth = reach > printable ? reach : std::max(printable - 1, 0);
    for (TOddil *band : m_bands)
        if (band->width() != bandWidth)
            band->resize(bandWidth, band->height());
    // Summed in 64 bits: hundreds of bands at the greatest height overrun an int.
    // Held within what a widget can be; a band placed that far down is not seen.
    const auto heldToWidget = [](qint64 pixels) { return int(std::min<qint64>(pixels, QWIDGETSIZE_MAX)); };
    qint64 y = 0;
    for (int position : PrintOrder()) {
        TOddil *band = GetBand(position);
        // isHidden tells only whether the band itself was hidden. isVisible would be false for
        // every band while the sheet is not yet shown, and nothing would be stacked.
        if (!band || band->isHidden())
            continue;
        const QPoint place(0, heldToWidget(y));
        if (band->pos() != place)
            band->move(place);
        // The true sum runs on; only the place handed to the widget is limited.
        y += band->height();
    }
    const QSize sheet(bandWidth + 1, heldToWidget(y + 1));
    if (size() != sheet)
        resize(sheet);
}

void TPapir::SetPageWidth(int width)
{
    m_sheetWidth = width;
    // Running the zoom again passes the new width to every band and lays them out.
    SetZoom(m_zoom);
}

void TPapir::SetZoom(float zoom)
{
    m_zoom = zoom;
    // The bands come first, as the layout reads their heights and reaches at the new zoom.
    for (TOddil *band : m_bands)
        placeBand(*band);
    LayoutBands();
}

QVariant TPapir::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query != Qt::ImCursorRectangle)
        return QWidget::inputMethodQuery(query);
    // The focused element, where the arrows and Delete act; without one the part of
    // the sheet in view, which stays put.
    for (const TSesPrvek *element : m_elements)
        if (element->Focused && element->Band())
            return QRect(element->Band()->mapTo(this, element->PixelRect().topLeft()),
                         element->PixelRect().size());
    return visibleRegion().boundingRect();
}

void TPapir::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the frame, so it has to follow each new size of the sheet here.
    m_focusFrame->setGeometry(rect());
}

void TPapir::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    showFocus();
}

void TPapir::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    showFocus();
}

void TPapir::showFocus()
{
    // Only what changes colour: the whole sheet would repaint every element.
    m_focusFrame->update(frameSides(m_focusFrame->rect()));
    // Only focused or selected elements draw marks in the colour handed to Paint.
    for (const TSesPrvek *element : m_elements)
        if (element->Focused || element->Selected)
            element->Update();
}

#include "platform/ui/WrappingRowLayout.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace plat
{
namespace
{

// The size a block asks for: it is never given less.
QSize wantedSize(const QLayoutItem &item)
{
    return item.sizeHint().expandedTo(item.minimumSize());
}

int wantedWidth(const QLayoutItem &item)
{
    return wantedSize(item).width();
}

bool growsHorizontally(const QLayoutItem &item)
{
    return item.expandingDirections() & Qt::Horizontal;
}

} // namespace

WrappingRowLayout::WrappingRowLayout(QWidget *parent) : QLayout(parent) {}

WrappingRowLayout::~WrappingRowLayout()
{
    qDeleteAll(m_items);
}

void WrappingRowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem *WrappingRowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations WrappingRowLayout::expandingDirections() const
{
    Qt::Orientations directions;
    for (const QLayoutItem *item : m_items)
        directions |= item->expandingDirections();
    return directions;
}

int WrappingRowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize WrappingRowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        width += wantedWidth(*item);
        height = std::max(height, wantedSize(*item).height());
        ++shown;
    }
    const QMargins margins = contentsMargins();
    width += std::max(shown - 1, 0) * gap() + margins.left() + margins.right();
    return {width, height + margins.top() + margins.bottom()};
}

QSize WrappingRowLayout::minimumSize() const
{
    int width = 0;
    for (const QLayoutItem *item : m_items)
        if (!item->isEmpty())
            width = std::max(width, wantedWidth(*item));
    const QMargins margins = contentsMargins();
    width += margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

void WrappingRowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrappingRowLayout::gap() const
{
    if (spacing() >= 0)
        return spacing();
    const QWidget *owner = parentWidget();
    return owner ? owner->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, owner) : 0;
}

int WrappingRowLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int between = std::max(gap(), 0);
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : m_items)
        if (!item->isEmpty())
            shown.append(item);

    int y = area.top();
    for (qsizetype first = 0; first < shown.size();) {
        // The line: blocks while they fit; a block wider than the whole width stands alone.
        int used = wantedWidth(*shown[first]);
        int height = wantedSize(*shown[first]).height();
        int growing = growsHorizontally(*shown[first]) ? 1 : 0;
        qsizetype end = first + 1;
        for (; end < shown.size() && used + between + wantedWidth(*shown[end]) <= area.width(); ++end) {
            used += between + wantedWidth(*shown[end]);
            height = std::max(height, wantedSize(*shown[end]).height());
            growing += growsHorizontally(*shown[end]) ? 1 : 0;
        }
        if (place) {
            int spare = std::max(area.width() - used, 0);
            int x = area.left();
            for (qsizetype i = first; i < end; ++i) {
                int width = wantedWidth(*shown[i]);
                if (growsHorizontally(*shown[i])) {
                    const int share = spare / growing;
                    width += share;
                    spare -= share;
                    --growing;
                }
                shown[i]->setGeometry(QRect(x, y, width, height));
                x += width + between;
            }
        }
        y += height + between;
        first = end;
    }
    if (!shown.isEmpty())
        y -= between;
    return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace plat

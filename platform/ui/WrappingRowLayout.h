#pragma once
// A row of blocks that wraps: the blocks stand side by side at their preferred
// widths while the width holds them, else a block that does not fit starts a new
// line. The spare width of a line goes to its blocks that grow horizontally. The
// layout's minimum width is that of its widest block, so no block is ever laid
// out narrower than it asks.

#include <QLayout>
#include <QList>

namespace plat
{

class WrappingRowLayout : public QLayout
{
public:
    explicit WrappingRowLayout(QWidget *parent = nullptr);
    ~WrappingRowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // The room between blocks: the layout's spacing, else the style's.
    int gap() const;
    // Lays the blocks out in `rect` (only measures them without `place`); returns
    // the height they take, margins included.
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> m_items;
};

} // namespace plat

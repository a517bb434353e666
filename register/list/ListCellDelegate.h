#pragma once
// Draws the list's cells the default way, with one rule: a value of NEUZN_PLO
// (area not recognised) other than 0 shows in red, unless the cell is selected.

#include <QStyledItemDelegate>

namespace dunra
{

class ListCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static bool isWarningCell(const QModelIndex &index);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace dunra

/*
 * Colours a cell's text red by changing the style option just before drawing, after testing the
 * cell's column and value.
 */
#include "register/list/ListCellDelegate.h"

#include "platform/data/widgets/DataSetTableModel.h"

namespace dunra
{

bool ListCellDelegate::isWarningCell(const QModelIndex &index)
{
    // An index from another kind of model gives null here and counts as no warning.
    const auto *model = qobject_cast<const plat::DataSetTableModel *>(index.model());
    if (!model || model->columnFieldName(index.column()).compare(u"NEUZN_PLO", Qt::CaseInsensitive) != 0)
        return false;
    return index.data(plat::DataSetTableModel::ValueRole).toDouble() != 0.0;
}

void ListCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base call fills the option, palette included, so the colour has to be set after it.
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected) && isWarningCell(index))
        option->palette.setColor(QPalette::Text, Qt::red);
}

} // namespace dunra

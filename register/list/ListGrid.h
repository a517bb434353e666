#pragma once
// suiDBGrid1: the read-only grid of the list of applications. It shows the
// columns of a layout (field, title, width, visibility, order), keeps what the
// user changes of widths and order, and gives it back for the column file.
// Its cells are drawn by ListCellDelegate.

#include "register/list/ListColumns.h"

#include <QList>
#include <QTableView>

namespace plat
{
class DataSetTableModel;
class DataSource;
} // namespace plat

namespace dunra
{

class ListGrid : public QTableView
{
    Q_OBJECT

public:
    ListGrid(plat::DataSource *source, QWidget *parent = nullptr);

    plat::DataSetTableModel *dataModel() const { return m_model; }

    void setListColumns(const QList<ListColumn> &columns);
    // The layout as the user left it: in the order shown, with the widths shown.
    const QList<ListColumn> &listColumns() const { return m_columns; }

    // The field and the title of the column of the current cell; empty when none.
    QString selectedFieldName() const;
    QString selectedTitle() const;

signals:
    void titleClicked(const QString &fieldName);

private:
    void applyLayout();
    void columnResized(int logicalIndex, int newSize);
    void columnMoved();
    int defaultWidth(int logicalIndex) const;
    int logicalIndexOf(const QString &fieldName) const;

    plat::DataSetTableModel *m_model;
    QList<ListColumn> m_columns;
    bool m_applying = false;
    int m_currentColumn = 0;
};

} // namespace dunra

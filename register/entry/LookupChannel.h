#pragma once
// A side channel of the entry's look-ups: a grid on a code list's memory
// table with the buttons "Převzít" (take the current row over; a double click
// on the grid does the same) and "Zpět".

#include "platform/data/widgets/DataSetTableModel.h"
#include "register/entry/SideChannel.h"

#include <QList>
#include <QTableView>

class QPushButton;

namespace dunra
{

// The grid of a look-up channel; read-only, one row selected at a time, the
// row following the memory table's current record.
class LookupGrid : public QTableView
{
    Q_OBJECT

public:
    LookupGrid(plat::DataSource *source, const QList<plat::DataSetTableModel::Column> &columns,
               QWidget *parent = nullptr);

    plat::DataSetTableModel *dataModel() const { return m_model; }

private:
    plat::DataSetTableModel *m_model;
};

class LookupChannel : public SideChannel
{
    Q_OBJECT

public:
    LookupChannel(const QString &caption, Edge edge, plat::DataSource *source,
                  const QList<plat::DataSetTableModel::Column> &columns, QWidget *parent = nullptr);

    LookupGrid *grid() const { return m_grid; }
    QPushButton *takeButton() const { return m_take; }
    QPushButton *backButton() const { return m_back; }

    // Widens the channel, pops it out, keeps it out and focuses its grid.
    void open(int width);
    // Stops keeping it out and pushes it in.
    void closeChannel();

    // What the channel remembers of the look-up it serves (the partner channel:
    // 1 propagator, 2 applicant).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

signals:
    void taken();

private:
    LookupGrid *m_grid;
    QPushButton *m_take;
    QPushButton *m_back;
    int m_tag = 0;
};

} // namespace dunra

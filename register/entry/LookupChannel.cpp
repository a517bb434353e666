#include "register/entry/LookupChannel.h"

#include "register/shared/GridTitles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace dunra
{

LookupGrid::LookupGrid(plat::DataSource *source, const QList<plat::DataSetTableModel::Column> &columns,
                       QWidget *parent)
    : QTableView(parent), m_model(new plat::DataSetTableModel(source, this))
{
    m_model->setColumns(columns);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    styleGridTitles(horizontalHeader());

    // The current row and the memory table's current record follow each other.
    connect(m_model, &plat::DataSetTableModel::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != currentIndex().row())
            setCurrentIndex(m_model->index(row, std::max(currentIndex().column(), 0)));
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The narrow channel shows every column, the number of "dph" included.
        resizeColumnsToContents();
        if (m_model->currentRow() >= 0)
            setCurrentIndex(m_model->index(m_model->currentRow(), 0));
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            m_model->setCurrentRow(current.row());
    });
}

LookupChannel::LookupChannel(const QString &caption, Edge edge, plat::DataSource *source,
                             const QList<plat::DataSetTableModel::Column> &columns, QWidget *parent)
    : SideChannel(caption, edge, parent), m_grid(new LookupGrid(source, columns)),
      m_take(new QPushButton(QStringLiteral("Převzít"))), m_back(new QPushButton(QStringLiteral("Zpět")))
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_take);
    buttons->addWidget(m_back);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(content());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(m_take, &QPushButton::clicked, this, &LookupChannel::taken);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &LookupChannel::taken);
    connect(m_back, &QPushButton::clicked, this, &LookupChannel::closeChannel);
}

void LookupChannel::open(int width)
{
    setChannelWidth(width);
    popOut();
    setKeptOut(true);
    m_grid->setFocus();
}

void LookupChannel::closeChannel()
{
    setKeptOut(false);
    pushIn();
}

} // namespace dunra

/*
 * Shows a data set in a table view and keeps the user's column layout apart from the header that
 * displays it. The layout in m_columns is the lasting copy: applyLayout pushes it into the header
 * after each model reset, and the header's resize and move signals write the user's changes back
 * into it. m_applying separates the two directions, so the header's answers to applyLayout are not
 * taken for user changes. Fields are matched by name without regard to case, because the layout
 * may list fields that the open data set lacks.
 */
#include "register/list/ListGrid.h"

#include "platform/data/widgets/DataSetTableModel.h"
#include "register/list/ListCellDelegate.h"
#include "register/shared/GridTitles.h"

#include <QHeaderView>

namespace dunra
{
namespace
{

constexpr int kCellPadding = 10;
// Caps only the computed width, before the padding is added; a width stored in the layout is used
// as it is.
constexpr int kWidestDefault = 320;

} // namespace

ListGrid::ListGrid(plat::DataSource *source, QWidget *parent)
    : QTableView(parent), m_model(new plat::DataSetTableModel(source, this))
{
    setObjectName(QStringLiteral("suiDBGrid1"));
    setModel(m_model);
    setItemDelegate(new ListCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();

    QHeaderView *titles = horizontalHeader();
    styleGridTitles(titles);
    titles->setSectionsMovable(true);
    titles->setHighlightSections(false);
    setSortingEnabled(false);

    // The model resets on every open and close; the header then forgets the layout.
    connect(m_model, &QAbstractItemModel::modelReset, this, &ListGrid::applyLayout);
    connect(titles, &QHeaderView::sectionResized, this,
            [this](int logicalIndex, int, int newSize) { columnResized(logicalIndex, newSize); });
    connect(titles, &QHeaderView::sectionMoved, this, [this] { columnMoved(); });
    connect(titles, &QHeaderView::sectionClicked, this,
            [this](int logicalIndex) { emit titleClicked(m_model->columnFieldName(logicalIndex)); });

    // The current cell and the data set's current record follow each other.
    // A reset of the model (the data set changed as a whole) keeps the column.
    connect(m_model, &plat::DataSetTableModel::currentRowChanged, this, [this](int row) {
        // Stopping when the view is already on the row ends the loop between the two handlers,
        // since setting the current index calls back into setCurrentRow.
        if (row < 0 || row == currentIndex().row())
            return;
        setCurrentIndex(
            m_model->index(row, currentIndex().isValid() ? currentIndex().column() : m_currentColumn));
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (!current.isValid())
            return;
        // Remembered because a model reset invalidates the current index, and the handler above
        // then needs a column to return to.
        m_currentColumn = current.column();
        m_model->setCurrentRow(current.row());
    });
}

void ListGrid::setListColumns(const QList<ListColumn> &columns)
{
    // Stored before the model gets its columns, so that an applyLayout run by a model reset reads
    // the new layout and not the old one.
    m_columns = columns;
    QList<plat::DataSetTableModel::Column> modelColumns;
    for (const ListColumn &column : columns)
        modelColumns.append({column.fieldName, column.title});
    m_model->setColumns(modelColumns);
}

QString ListGrid::selectedFieldName() const
{
    return m_model->columnFieldName(currentIndex().column());
}

QString ListGrid::selectedTitle() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_model->headerData(current.column(), Qt::Horizontal).toString() : QString();
}

void ListGrid::applyLayout()
{
    // Moving, resizing and hiding sections make the header emit its signals. Without the flag a
    // computed default width would be stored as if the user had chosen it, and the order would be
    // rewritten halfway through.
    m_applying = true;
    QHeaderView *titles = horizontalHeader();
    int visual = 0;
    for (const ListColumn &column : std::as_const(m_columns)) {
        const int logical = logicalIndexOf(column.fieldName);
        if (logical < 0)
            continue;
        // Sections are placed from left to right, so those already placed stay put. With the
        // header showing A, B, C and a layout of C, A, first C goes to 0, then A stays at 1, and B
        // ends up last.
        titles->moveSection(titles->visualIndex(logical), visual++);
        titles->resizeSection(logical, column.width > 0 ? column.width : defaultWidth(logical));
        titles->setSectionHidden(logical, !column.visible);
    }
    m_applying = false;
}

void ListGrid::columnResized(int logicalIndex, int newSize)
{
    if (m_applying)
        return;
    const QString fieldName = m_model->columnFieldName(logicalIndex);
    for (ListColumn &column : m_columns) {
        // Hiding a section is reported as a resize to 0; that must not replace the stored width,
        // where 0 means a computed one.
        if (column.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0 && newSize > 0)
            column.width = newSize;
    }
}

// Columns the data set lacks go last; they come back when it has them again.
void ListGrid::columnMoved()
{
    if (m_applying)
        return;
    QList<ListColumn> shown;
    QList<ListColumn> missing;
    for (const ListColumn &column : std::as_const(m_columns))
        (logicalIndexOf(column.fieldName) < 0 ? missing : shown).append(column);
    QList<ListColumn> reordered;
    const QHeaderView *titles = horizontalHeader();
    // Hidden sections count among the visual positions too, so a hidden column keeps its place in
    // the order.
    for (int visual = 0; visual < titles->count(); ++visual) {
        const QString fieldName = m_model->columnFieldName(titles->logicalIndex(visual));
        for (const ListColumn &column : std::as_const(shown)) {
            if (column.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
                reordered.append(column);
        }
    }
    m_columns = reordered + missing;
}

int ListGrid::defaultWidth(int logicalIndex) const
{
    const QFontMetrics cells = fontMetrics();
    const QFontMetrics titles(horizontalHeader()->font());
    const int characters = std::max(m_model->columnDisplayWidth(logicalIndex), 1);
    const int cellWidth = cells.horizontalAdvance(QLatin1Char('0')) * characters;
    const int titleWidth =
        titles.horizontalAdvance(m_model->headerData(logicalIndex, Qt::Horizontal).toString());
    // With a digit 8 pixels wide, 4 characters need 32; a title of 50 wins and gives 60 with the
    // padding. A field of 100 characters would need 800, is cut to 320 and gives 330.
    return std::min(std::max(cellWidth, titleWidth), kWidestDefault) + kCellPadding;
}

int ListGrid::logicalIndexOf(const QString &fieldName) const
{
    for (int logical = 0; logical < m_model->columnCount(); ++logical) {
        if (m_model->columnFieldName(logical).compare(fieldName, Qt::CaseInsensitive) == 0)
            return logical;
    }
    return -1;
}

} // namespace dunra

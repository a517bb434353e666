#include "platform/data/widgets/DataSetTableModel.h"

#include "platform/data/ErrorReport.h"
#include "platform/data/FieldValue.h"
#include "platform/error/EDatabaseError.h"

namespace plat
{

DataSetTableModel::DataSetTableModel(DataSource *source, QObject *parent)
    : QAbstractTableModel(parent), m_source(source)
{
    connect(source, &DataSource::activeChanged, this, &DataSetTableModel::reload);
    connect(source, &DataSource::dataSetChanged, this, &DataSetTableModel::reload);
    connect(source, &DataSource::dataSetScrolled, this, &DataSetTableModel::syncCurrentRow);
    connect(source, &DataSource::recordChanged, this, &DataSetTableModel::refreshEditedRow);
    connect(source, &DataSource::fieldChanged, this, &DataSetTableModel::refreshEditedRow);
    reload();
}

void DataSetTableModel::setColumns(const QList<Column> &columns)
{
    m_requestedColumns = columns;
    reload();
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_randomAccess ? m_randomAccessRows : int(m_rows.size());
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns.size())
        return QVariant();
    const ColumnInfo &column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return fieldValueText(column.type, cellValue(index.row(), column), TextPurpose::Display);
    case ValueRole:
        return cellValue(index.row(), column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns[section].title;
}

QString DataSetTableModel::columnFieldName(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column].fieldName : QString();
}

int DataSetTableModel::columnDisplayWidth(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column].displayWidth : 0;
}

bool DataSetTableModel::setCurrentRow(int row)
{
    DataSet *dataSet = m_source ? m_source->dataSet() : nullptr;
    if (!dataSet || !dataSet->isActive() || row < 0 || row >= rowCount() || row == m_currentRow)
        return false;
    try {
        if (m_randomAccess)
            dataSet->setRecNo(row + 1);
        else
            dataSet->gotoBookmark(m_rows[row].bookmark);
        return true;
    } catch (const EDatabaseError &error) {
        reportError(error.message());
        // The view goes back to the record that stayed current.
        emit currentRowChanged(m_currentRow);
        return false;
    }
}

void DataSetTableModel::reload()
{
    DataSet *dataSet = m_source ? m_source->dataSet() : nullptr;
    beginResetModel();
    m_columns.clear();
    m_rows.clear();
    m_rowOfBookmark.clear();
    m_randomAccess = dataSet && dataSet->hasRandomAccess();
    m_randomAccessRows = m_randomAccess ? dataSet->recordCount() : 0;
    if (dataSet && dataSet->isActive()) {
        readColumns(*dataSet);
        if (!m_randomAccess) {
            try {
                m_rows = dataSet->readAllRecords();
            } catch (const EDatabaseError &error) {
                reportError(error.message());
            }
            for (int row = 0; row < m_rows.size(); ++row)
                m_rowOfBookmark.insert(m_rows[row].bookmark, row);
        }
    }
    endResetModel();
    m_currentRow = -2; // forces the signal
    syncCurrentRow();
    refreshEditedRow();
}

QVariant DataSetTableModel::cellValue(int row, const ColumnInfo &column) const
{
    if (!m_randomAccess)
        return m_rows[row].values.value(column.fieldIndex);
    const DataSet *dataSet = m_source->dataSet();
    if (row == m_currentRow && dataSet->state() == DataSetState::Edit)
        return dataSet->field(column.fieldIndex).value();
    return dataSet->valueAt(row, column.fieldIndex);
}

void DataSetTableModel::readColumns(const DataSet &dataSet)
{
    const auto addColumn = [this](const Field &field, const QString &title) {
        m_columns.append(ColumnInfo{field.fieldName(), title.isEmpty() ? field.displayLabel() : title,
                                    field.dataType(), field.index(), field.alignment(),
                                    field.displayWidth()});
    };
    if (m_requestedColumns.isEmpty()) {
        for (const Field *field : dataSet.fields()) {
            if (field->isVisible())
                addColumn(*field, QString());
        }
        return;
    }
    for (const Column &column : std::as_const(m_requestedColumns)) {
        if (const Field *field = dataSet.findField(column.fieldName))
            addColumn(*field, column.title);
    }
}

void DataSetTableModel::syncCurrentRow()
{
    const DataSet *dataSet = m_source ? m_source->dataSet() : nullptr;
    int row = -1;
    if (dataSet && dataSet->isActive()) {
        const Bookmark bookmark = dataSet->bookmark();
        if (bookmark.isEmpty())
            row = -1;
        else
            row = m_randomAccess ? dataSet->recNo() - 1 : m_rowOfBookmark.value(bookmark, -1);
    }
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    emit currentRowChanged(row);
}

void DataSetTableModel::refreshEditedRow()
{
    const DataSet *dataSet = m_source ? m_source->dataSet() : nullptr;
    if (!dataSet || dataSet->state() != DataSetState::Edit || m_currentRow < 0)
        return;
    // With random access the row is read from the fields while it is edited.
    if (!m_randomAccess) {
        RecordBuffer &row = m_rows[m_currentRow];
        for (const Field *field : dataSet->fields())
            row.values[field->index()] = field->value();
    }
    if (!m_columns.isEmpty())
        emit dataChanged(index(m_currentRow, 0), index(m_currentRow, int(m_columns.size()) - 1));
}

} // namespace plat

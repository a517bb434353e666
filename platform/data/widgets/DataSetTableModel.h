#pragma once
// A grid's view of a data set: one row per record, one column per shown field.
// The model reads all records once whenever the data set changes as a whole
// (opened, posted, sorted, located, controls enabled again) and answers from
// that copy, so painting never moves the data set's cursor. A data set with
// random access (DataSet::hasRandomAccess) is read a cell at a time instead,
// so a long list is never copied. The current row
// follows the data set's current record, and making a row current moves the
// data set there. A record being inserted has no row until it is posted.

#include "platform/data/Bookmark.h"
#include "platform/data/DataSource.h"
#include "platform/data/FieldType.h"
#include "platform/data/RecordBuffer.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

namespace plat
{

class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // A cell's value in the form FieldValue.h gives (for cell drawing rules).
    static constexpr int ValueRole = Qt::UserRole + 1;

    struct Column {
        QString fieldName;
        // Empty: the field's display label.
        QString title;
    };

    explicit DataSetTableModel(DataSource *source, QObject *parent = nullptr);

    // The columns in order; an empty list shows every visible field. Names the
    // data set does not have are left out.
    void setColumns(const QList<Column> &columns);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QString columnFieldName(int column) const;
    // The field's display width in characters, for sizing the column.
    int columnDisplayWidth(int column) const;

    // -1 when the data set has no current record among the rows.
    int currentRow() const { return m_currentRow; }
    // Moves the data set to the row's record; false (and reported) when it
    // cannot leave the record it is on.
    bool setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    struct ColumnInfo {
        QString fieldName;
        QString title;
        FieldType type = FieldType::Unknown;
        int fieldIndex = 0;
        Qt::Alignment alignment;
        int displayWidth = 0;
    };

    void reload();
    QVariant cellValue(int row, const ColumnInfo &column) const;
    void readColumns(const DataSet &dataSet);
    void syncCurrentRow();
    void refreshEditedRow();

    QPointer<DataSource> m_source;
    QList<Column> m_requestedColumns;
    QList<ColumnInfo> m_columns;
    QList<RecordBuffer> m_rows;
    bool m_randomAccess = false;
    int m_randomAccessRows = 0;
    QHash<Bookmark, int> m_rowOfBookmark;
    int m_currentRow = -1;
};

} // namespace plat

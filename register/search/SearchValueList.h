#pragma once
// The value list of the search dialog: the texts of one field, one per record
// in the data set's order, each carrying the index of its record. The view
// shows every value or, filtered, those containing a text; a long list stays
// one model and never becomes widget items.

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace dunra
{

class SearchValueList : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces the values; every one of them is shown.
    void setValues(const QList<QString> &texts);
    void clear() { setValues({}); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    QString textAt(int row) const;
    // The index of the row's record among the values set, in their order.
    int recordAt(int row) const;

    // Shows every value, or for a non-empty text only those that contain it,
    // both upper-cased by Czech rules, in their order.
    void filter(const QString &contained);

    // The first row, in list order, whose text starts with the text ignoring
    // case by Czech rules; when none does, the first whose beginning of that
    // length sorts after it; -1 when none or the text is empty. On a list
    // sorted that way this is the first row not sorting before the text.
    int findPrefix(const QString &text) const;

private:
    struct Value {
        QString text;
        QString upper;
    };

    QList<Value> m_values;
    // Indexes of the values shown.
    QList<int> m_rows;
};

} // namespace dunra

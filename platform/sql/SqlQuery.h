#pragma once
// A query as a data set: the statement's text, its ":NAME" parameters, and the
// rows of a select fetched into memory when it opens. The rows are read-only;
// changes go to the server as statements run with execSql(). The rows can be
// sorted in memory on one or more fields until the query closes.
//
// Field definitions come from the result's columns; a name that appears twice
// gets "_1" (then "_2", ...) on its later columns, so every field can be named.
// Bookmarks are row numbers in the result's order; RecNo counts positions in
// the order shown, from 1. Views read any row by its position (random access).

#include "platform/data/DataSet.h"
#include "platform/sql/SqlParams.h"
#include "platform/sql/SqlRows.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace plat
{

class SqlConnection;

class SqlQuery : public DataSet
{
public:
    explicit SqlQuery(SqlConnection *connection = nullptr);

    // Not owned. A change closes the query.
    SqlConnection *connection() const { return m_connection; }
    void setConnection(SqlConnection *connection);

    // The statement as lines; it is sent as the lines joined by line breaks.
    // Every change closes the query, so its rows always belong to its text.
    const QStringList &sqlLines() const { return m_sqlLines; }
    QString sql() const;
    // The whole text; it is kept as the lines it has.
    void setSql(const QString &text);
    void setSqlLines(const QStringList &lines);
    void addSql(const QString &line);
    void clearSql();

    // Values of the statement's ":NAME" parameters, named ignoring case. A value
    // stays until it is set again or the parameters are cleared.
    void setParam(const QString &name, const QVariant &value);
    const SqlParams &params() const { return m_params; }
    void clearParams() { m_params.clear(); }

    // Runs the statement without opening the query and gives the number of rows
    // it changed; rows that it returns are dropped.
    qint64 execSql();

    // Field names separated by ';' to show the rows in, ascending on the first,
    // then the next. Set while open it sorts at once and the current record
    // stays current; set while closed it applies when the query opens; closing
    // drops it. Raises "Field '%s' not found" for a name the query lacks.
    const QString &sortedFields() const { return m_sortedFields; }
    void setSortedFields(const QString &fields);

    bool canModify() const override { return false; }

protected:
    void internalOpen() override;
    void internalClose() override;
    int internalRecordCount() const override { return m_rows.rowCount(); }
    void internalFirst() override { m_position = -1; }
    void internalLast() override { m_position = m_rows.rowCount(); }
    ReadResult internalRead(ReadMode mode, RecordBuffer &record) override;
    void internalGotoBookmark(const Bookmark &bookmark) override;
    void internalPost(const RecordBuffer &record, PostMode mode) override;
    void internalDelete() override;
    bool internalBookmarkValid(const Bookmark &bookmark) override;
    int internalCompareBookmarks(const Bookmark &a, const Bookmark &b) const override;
    int internalRecNo() const override;
    bool internalSetRecNo(int recNo) override;
    bool internalHasRandomAccess() const override { return true; }
    QVariant internalValueAt(int position, int fieldIndex) const override
    {
        return m_rows.value(m_rows.rowAt(position), fieldIndex);
    }

private:
    SqlConnection &checkedConnection() const;
    QList<SqlRows::SortKey> sortKeys(const QString &fields) const;
    // The row a bookmark names; -1 when it names none.
    int rowOf(const Bookmark &bookmark) const;
    bool onRow() const { return m_position >= 0 && m_position < m_rows.rowCount(); }

    SqlConnection *m_connection = nullptr;
    QStringList m_sqlLines;
    SqlParams m_params;
    QString m_sortedFields;
    SqlRows m_rows;
    // The cursor: a position in the order shown, -1 before the first row and
    // rowCount() after the last.
    int m_position = -1;
};

} // namespace plat

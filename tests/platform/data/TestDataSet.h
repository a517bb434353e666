#pragma once
// A small in-memory back end for testing the data-set rules: rows with
// integer identifiers as bookmarks, kept across close and open like a table on
// disk, and an optional filter that reads the fields of the record under test.

#include "platform/data/DataSet.h"

#include <QList>
#include <QVariant>
#include <functional>

class TestDataSet : public plat::DataSet
{
public:
    explicit TestDataSet(const plat::FieldDefs &defs, const QList<QVariantList> &rows = {});
    ~TestDataSet() override;

    // Only records for which the test answers true are visible; it reads the fields.
    void setFilter(std::function<bool(TestDataSet &)> test) { m_filter = std::move(test); }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void setEmptyTextIsNull(bool emptyTextIsNull) { m_emptyTextIsNull = emptyTextIsNull; }
    bool canModify() const override { return !m_readOnly; }

    // The stored rows, in order.
    QList<QVariantList> rows() const;
    // How many records the base has read from this back end so far.
    int readCount() const { return m_readCount; }

    // Drops every stored row behind the data set's back, as emptying a table file does.
    void clearStoredRows() { m_rows.clear(); }

    using plat::DataSet::resync;

protected:
    void internalOpen() override;
    void internalClose() override;
    int internalRecordCount() const override { return int(m_rows.size()); }
    void internalFirst() override { m_position = -1; }
    void internalLast() override { m_position = int(m_rows.size()); }
    ReadResult internalRead(ReadMode mode, plat::RecordBuffer &record) override;
    void internalGotoBookmark(const plat::Bookmark &bookmark) override;
    void internalPost(const plat::RecordBuffer &record, PostMode mode) override;
    void internalDelete() override;
    bool internalBookmarkValid(const plat::Bookmark &bookmark) override;
    int internalRecNo() const override { return m_position + 1; }
    bool internalSetRecNo(int recNo) override;
    bool storesEmptyTextAsNull() const override { return m_emptyTextIsNull; }
    // Like a table reading its file header while closed.
    void internalInitFieldDefs() override { mutableFieldDefs() = m_defs; }

private:
    struct Row {
        int id;
        QVariantList values;
    };

    bool visible(int position);
    int positionOf(const plat::Bookmark &bookmark) const;

    plat::FieldDefs m_defs;
    QList<Row> m_rows;
    int m_lastId = 0;
    int m_position = -1;
    std::function<bool(TestDataSet &)> m_filter;
    bool m_readOnly = false;
    bool m_emptyTextIsNull = false;
    int m_readCount = 0;
};

#pragma once
// A data set whose records live only in memory: a copy of a code list or of a
// query's rows that can be sorted, searched and filtered without touching the
// file or the server, and written out to another data set.
//
// Field definitions come from the caller (setFieldDefs) or from another data
// set (CopyFieldStructure, LoadFromDataSet); closing discards the records.
// Each record gets an identifier, its bookmark, that is never reused while
// the table stays open. Insert puts a new record before the current one,
// Append after the last. RecordCount counts every record, filtered-out ones
// too; RecNo is the position from 1 (1 before the first record while there
// are records). An empty text reads back as null.

#include "dbf/components/DsDbfTableFilterOptions.h"
#include "dbf/components/DsMemTableFields.h"
#include "dbf/components/DsMemTableOrder.h"
#include "dbf/components/DsMemTableRecord.h"
#include "dbf/filter/DsDbFilter.h"
#include "platform/data/DataSet.h"

#include <QString>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

class TDsMemTable : public plat::DataSet
{
public:
    // Answers whether the record whose values the table's fields show passes.
    using FilterRecordHandler = std::function<bool(TDsMemTable &)>;

    TDsMemTable() = default;
    ~TDsMemTable() override;

    // Room reserved for records before a large load.
    int Capacity() const { return int(m_records.capacity()); }
    void SetCapacity(int capacity);

    // While Filtered is on a record passes when the Filter expression gives
    // true for it and the handler, when there is one, accepts it; a record on
    // which either fails is left out and the failure reported. An empty text
    // is no filter. A change of Filtered moves to the first record; a text the
    // expression language refuses raises "Invalid filter expression." and
    // leaves the filter in force as it was. Every open compiles the filter anew.
    const QString &Filter() const { return m_filter; }
    void SetFilter(const QString &text);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool filtered);
    TFilterOptions FilterOptions() const { return m_filterOptions; }
    void SetFilterOptions(TFilterOptions options);
    void SetOnFilterRecord(FilterRecordHandler handler);

    // Takes source's field definitions (brought up to date first), leaving out
    // types a memory table cannot hold; the copy's fields are writable so that
    // every value of the source can be copied in. The table must be closed.
    void CopyFieldStructure(plat::DataSet &source);

    // Copies records of source by field name and answers how many: all of them
    // from the first, or recordCount from source's current record. Unless
    // appending, the table is first closed and takes source's structure. The
    // filter is switched off and the sort dropped; a pending edit of source is
    // posted, and a closed source is closed again afterwards. The table ends
    // open on its first record.
    int LoadFromDataSet(plat::DataSet &source, int recordCount, bool appending);
    // Appends records to dest by field name and answers how many: all from the
    // first, or recordCount from the current record. A closed dest is opened
    // and left open on its first record; the table stays where the copy ended.
    int SaveToDataSet(plat::DataSet &dest, int recordCount);

    // Sorts the records on the fields named in fieldNames (';' between them).
    // Raises "Field '%s' not found", or a type mismatch for a field that cannot
    // be sorted on, and then keeps the order it had. The current record stays
    // current. Records added later stay where they are put.
    void SortOnFields(const QString &fieldNames, bool caseInsensitive, bool descending);
    // Whether the field is one the table is sorted on.
    bool IsIndexField(const plat::Field &field) const;

protected:
    void internalOpen() override;
    void internalClose() override;
    int internalRecordCount() const override { return int(m_records.size()); }
    void internalFirst() override { m_position = -1; }
    void internalLast() override { m_position = int(m_records.size()); }
    ReadResult internalRead(ReadMode mode, plat::RecordBuffer &record) override;
    void internalGotoBookmark(const plat::Bookmark &bookmark) override;
    void internalPost(const plat::RecordBuffer &record, PostMode mode) override;
    void internalDelete() override;
    bool internalBookmarkValid(const plat::Bookmark &bookmark) override;
    int internalRecNo() const override;
    bool internalSetRecNo(int recNo) override;
    bool storesEmptyTextAsNull() const override { return true; }

private:
    bool isPosition(int index) const { return index >= 0 && index < int(m_records.size()); }
    int indexOfId(int32_t id) const;
    int indexOf(const plat::Bookmark &bookmark) const;
    bool recordPasses(int index);
    void compileFilter(const QString &text, TFilterOptions options);
    void setAutoIncValues(QList<QVariant> &values);

    std::vector<TMemoryRecord> m_records;
    // An index into m_records; -1 before the first record, size() after the last.
    int m_position = -1;
    int32_t m_lastId = std::numeric_limits<int32_t>::min();
    int32_t m_autoIncValue = 1;
    std::optional<TDsMemRecordOrder> m_order;

    QString m_filter;
    bool m_filtered = false;
    TFilterOptions m_filterOptions;
    FilterRecordHandler m_onFilterRecord;
    TDsMemTableFields m_filterFields{*this};
    TDsDbFilter m_filterEvaluator{m_filterFields};
};

#pragma once
// One dBase table of a database folder as a data set. The table holds no file
// logic of its own: it reads and writes through the flat layer (DsDbfApi.h)
// and raises the engine's message for every refused operation.
//
// The field definitions come from the file at every open, so definitions set
// while the table is closed serve CreateTable only (an integer comes back as a
// float N 11,0, a date-time as text C 30). Bookmarks are record numbers;
// RecordCount is the file's count, deleted and filtered-out records included,
// and RecNo the current record's number in the file. A new record goes to the
// end of the file whatever the insertion point, and is current after the post;
// a deleted record is only flagged and stays hidden unless ShowDeleted is on.

#include "dbf/components/DsDbfTableFilterOptions.h"
#include "dbf/handle/DsDbfApi.h"
#include "platform/data/DataSet.h"

#include <QIODevice>
#include <QString>
#include <memory>
#include <vector>

class TDsDatabase;

class TDsDbfTable : public plat::DataSet
{
public:
    TDsDbfTable() = default;
    ~TDsDbfTable() override;

    // Setting needs a closed table.
    TDsDatabase *Database() const { return m_database; }
    void SetDatabase(TDsDatabase *database);
    // The file name in the database folder; any extension is read as ".dbf".
    const QString &TableName() const { return m_tableName; }
    void SetTableName(const QString &name);
    // Set while the database opens its tables exclusively (or read-only), these
    // stay true whatever is assigned; the table opens so in any case.
    bool Exclusive() const { return m_exclusive; }
    void SetExclusive(bool exclusive);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    // Records read ahead; values below 1 are ignored.
    int BufferRecords() const { return m_bufferRecords; }
    void SetBufferRecords(int count);

    // These take effect at once on an open table.
    CP_TYPE CodePage() const { return m_codePage; }
    void SetCodePage(CP_TYPE codePage);
    bool ShowDeleted() const { return m_showDeleted; }
    void SetShowDeleted(bool showDeleted);

    // The filter expression applies while Filtered is on. A change on an open
    // table posts or drops a pending edit, and moves to the first record; a text
    // the expression language refuses raises "Invalid filter expression." and
    // leaves the filter in force as it was.
    const QString &Filter() const { return m_filter; }
    void SetFilter(const QString &text);
    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool filtered);
    TFilterOptions FilterOptions() const { return m_filterOptions; }
    void SetFilterOptions(TFilterOptions options);

    // The file: DbfTablePath of the database folder and TableName.
    QString TablePath() const;

    // Lays down a new, empty file from fieldDefs() (DbfCreateTable) in place of
    // any old one; the table must be closed and stays closed. Raises "Missing
    // Database property" or "Missing TableName property" first.
    void CreateTable();
    // Removes every record of an open table (nothing on a closed one): "Table is
    // busy" unless it was opened exclusively, "Table is read only" when read-only.
    void EmptyTable();

    // Locates with no options and gives the value of the result field, or a list
    // for several names separated by ';'; null when nothing matches, and then
    // the table stays where it was.
    QVariant Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields);

    // Moves to the first, next, prior or last visible record; whether there was one.
    bool FindFirst();
    bool FindNext();
    bool FindPrior();
    bool FindLast();

    // A stream over the memo of field in the current record, valid while the
    // table stays open (TBlobStream). Writing needs the record in edit or
    // insert state and a field that may be modified.
    std::unique_ptr<QIODevice> CreateBlobStream(const plat::Field &field, QIODevice::OpenMode mode);

    bool canModify() const override;

protected:
    void internalOpen() override;
    void internalClose() override;
    int internalRecordCount() const override;
    void internalFirst() override;
    void internalLast() override;
    ReadResult internalRead(ReadMode mode, plat::RecordBuffer &record) override;
    void internalGotoBookmark(const plat::Bookmark &bookmark) override;
    void internalPost(const plat::RecordBuffer &record, PostMode mode) override;
    void internalDelete() override;
    void internalInitRecord(plat::RecordBuffer &record) override;
    bool internalBookmarkValid(const plat::Bookmark &bookmark) override;
    int internalRecNo() const override;
    bool internalSetRecNo(int recNo) override;
    bool internalLocate(const QString &keyFields, const QVariant &keyValues,
                        plat::LocateOptions options) override;
    void internalInitFieldDefs() override;
    // A run of appends writes the header record once, at its end.
    void internalBeginAppends() override;
    void internalEndAppends() override;
    bool storesEmptyTextAsNull() const override { return true; }

private:
    friend class TDsDatabase;
    friend class TBlobStream;
    void databaseDestroyed() { m_database = nullptr; }

    void checkTableNamed() const;
    bool openReadOnly() const;
    bool openExclusive() const;
    void applyFilter(bool filtered, const QString &text, TFilterOptions options);
    // Reads record recNo into m_record whether or not it is shown.
    void readStoredRecord(int32_t recNo);
    void decodeRecord(plat::RecordBuffer &record);

    TDsDatabase *m_database = nullptr;
    QString m_tableName;
    bool m_exclusive = false;
    bool m_readOnly = false;
    int m_bufferRecords = 10;
    CP_TYPE m_codePage = ascii_ANSI;
    bool m_showDeleted = false;
    QString m_filter;
    bool m_filtered = false;
    TFilterOptions m_filterOptions;

    TDbfHandlePtr m_handle;
    // One raw record, status byte first.
    std::vector<uint8_t> m_record;
};

#pragma once
// The data-set model that SQL queries, dBase tables and memory tables share and
// that grids, edit controls, the search dialog and the report engine read.
//
// A data set is a cursor over records with one current record. It holds that
// record (and, while editing, a copy being edited) as a RecordBuffer; its
// fields read and write whichever buffer the state selects. The records
// themselves stay with the back end, which implements the protected
// internal... operations below. The base keeps the rules: states, Bof/Eof,
// posting, cancelling, bookmarks, locating, and telling the data sources.
//
// Back-end contract ("the cursor" is the back end's own position):
// - internalOpen() opens the records and leaves fieldDefs() describing them;
//   internalClose() releases them and must cope with a half-done open.
// - Between operations of the base the cursor stands on the current record.
// - internalFirst() puts it before the first record, internalLast() after the
//   last; internalRead(Next/Prior) moves one visible record and reads it,
//   internalRead(Current) reads the record under the cursor. A read fills one
//   value per field, in the form FieldValue.h gives for the field's type
//   (toFieldValue() makes it; null is an invalid QVariant), and the record's
//   bookmark. Reading never changes what the base holds.
// - internalPost() stores a record; after Insert or Append the cursor stands on
//   the new record. Insert puts it before the current record (the back end may
//   append instead); Append puts it after the last.
// - internalDelete() removes the current record and may leave the cursor on a
//   neighbour; the base then reads the current, else the next, else the prior.
// - internalGotoBookmark() puts the cursor on the record of a bookmark.

#include "platform/data/Bookmark.h"
#include "platform/data/Field.h"
#include "platform/data/FieldDefs.h"
#include "platform/data/RecordBuffer.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace plat
{

class DataSource;
enum class DataEvent;

enum class DataSetState {
    Inactive,
    Browse,
    Edit,
    Insert,
    // A filter test reads the fields of the record under test.
    Filter,
};

enum class LocateOption {
    CaseInsensitive = 0x1,
    PartialKey = 0x2,
};
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

class DataSet
{
public:
    virtual ~DataSet();
    DataSet(const DataSet &) = delete;
    DataSet &operator=(const DataSet &) = delete;

    // Opening and closing. Closing drops pending changes.
    void open();
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    DataSetState state() const { return m_state; }

    // Field definitions; assigning them needs a closed data set.
    const FieldDefs &fieldDefs() const { return m_fieldDefs; }
    void setFieldDefs(const FieldDefs &defs);
    // Brings the definitions up to date from the source without opening (a
    // table reads its file header); a no-op for back ends that have nothing to read.
    void updateFieldDefs();

    // A lookup field (Field.h) of this definition, made after the fields of
    // fieldDefs() at every open; the lookup itself is set on the field. Needs
    // a closed data set; raises "Duplicate field name '%s'" for a name taken.
    void addLookupField(const FieldDef &def);
    const FieldDefs &lookupFieldDefs() const { return m_lookupFieldDefs; }

    // Fields exist while the data set is open.
    int fieldCount() const { return int(m_fields.size()); }
    // Raises "Field index out of range" for a position with no field.
    Field &field(int index) const;
    // Ignoring case; nullptr when there is none.
    Field *findField(const QString &name) const;
    // Ignoring case; raises "Field '%s' not found" when there is none.
    Field &fieldByName(const QString &name) const;
    QList<Field *> fields() const;

    // Navigation. Every move first posts a modified record (or drops an
    // unmodified one), as checkBrowseMode does.
    void first();
    void last();
    void next();
    void prior();
    // Moves up to distance records forward (backward when negative); the count moved.
    int moveBy(int distance);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const { return !m_hasCurrent; }
    int recordCount() const;
    // The back end's number of the current record; -1 when it has none.
    int recNo() const;
    void setRecNo(int recNo);

    // Editing. edit() while editing does nothing and on an empty data set inserts.
    void edit();
    void insert();
    void append();
    // Raises "Dataset not in edit or insert mode" outside those states.
    void post();
    void cancel();
    void deleteRecord();
    // Whether a field was written since edit, insert or append.
    bool isModified() const { return m_modified; }
    virtual bool canModify() const { return true; }
    // Leaves edit and insert state: posts a modified record, drops an unmodified one.
    void checkBrowseMode();

    // Bookmarks: the current record's (empty when there is none or it is being inserted).
    Bookmark bookmark() const;
    void gotoBookmark(const Bookmark &bookmark);
    bool bookmarkValid(const Bookmark &bookmark);
    // Negative, zero or positive as a comes before, is, or comes after b; an empty
    // bookmark comes first.
    int compareBookmarks(const Bookmark &a, const Bookmark &b) const;

    // Makes the first record whose key fields match current. keyFields names
    // one field or several separated by ';'; keyValues is the value, or for
    // several fields a list with one value each. Text fields compare by the one
    // text collation, cut to the key's length with PartialKey; other fields
    // match when the key converted to the field's type equals the value. The
    // current record is tried first. Raises "Field '%s' not found".
    bool locate(const QString &keyFields, const QVariant &keyValues, LocateOptions options = {});
    // The value of resultFields (a list for several) in the first record whose
    // key fields match as locate() matches them; null when none does. Neither
    // the current record nor the data sources hear of it.
    QVariant lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields,
                    LocateOptions options = {});

    // Every visible record in order, read without moving the current record and
    // without telling the data sources (grids keep their rows with this).
    QList<RecordBuffer> readAllRecords();

    // Random access for views of long data sets: a back end that can read the
    // record at any position of its order without moving its cursor offers it,
    // so a grid need not copy every record. Positions count from 0; a
    // position is RecNo - 1 and recordCount() positions exist.
    bool hasRandomAccess() const { return isActive() && internalHasRandomAccess(); }
    // A field's value in the record at a position, in the form FieldValue.h
    // gives; null for a position or field that does not exist.
    QVariant valueAt(int position, int fieldIndex) const;

    // Stops telling the data sources until the matching enableControls(); that
    // one then tells them that the data set changed. Calls nest.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Runs after the data set has closed.
    void setAfterClose(std::function<void(DataSet &)> handler) { m_afterClose = std::move(handler); }

protected:
    DataSet() = default;

    enum class ReadMode { Current, Next, Prior };
    enum class ReadResult { Ok, Bof, Eof, NotFound };
    enum class PostMode { Update, Insert, Append };

    virtual void internalOpen() = 0;
    virtual void internalClose() = 0;
    virtual int internalRecordCount() const = 0;
    virtual void internalFirst() = 0;
    virtual void internalLast() = 0;
    virtual ReadResult internalRead(ReadMode mode, RecordBuffer &record) = 0;
    virtual void internalGotoBookmark(const Bookmark &bookmark) = 0;
    virtual void internalPost(const RecordBuffer &record, PostMode mode) = 0;
    virtual void internalDelete() = 0;

    // A new record before any field is written: all null by default; a back end
    // may give defaults here.
    virtual void internalInitRecord(RecordBuffer &record);
    // Whether a bookmark names a record that exists; the cursor must not move.
    virtual bool internalBookmarkValid(const Bookmark &bookmark) = 0;
    // By default both bookmarks as numbers (Bookmark.h).
    virtual int internalCompareBookmarks(const Bookmark &a, const Bookmark &b) const;
    virtual int internalRecNo() const { return -1; }
    // Moves the cursor to a record number; false when the number names no record.
    virtual bool internalSetRecNo(int recNo);
    // Puts the cursor on the first match and answers true; the default tries the
    // current record, then every record from the first, with RecordMatcher.
    virtual bool internalLocate(const QString &keyFields, const QVariant &keyValues, LocateOptions options);
    // Random access (hasRandomAccess()): whether it is offered, and a value
    // for a position of 0 .. internalRecordCount() - 1 and an existing field.
    virtual bool internalHasRandomAccess() const { return false; }
    virtual QVariant internalValueAt(int position, int fieldIndex) const;
    // Fills fieldDefs() from the source while closed (updateFieldDefs()).
    virtual void internalInitFieldDefs() {}
    // Some stores cannot tell an empty text from none (dBase blanks, memory
    // tables); their text fields then read an empty text back as null.
    virtual bool storesEmptyTextAsNull() const { return false; }
    // A run of appends (RecordAppender.h) begins and ends. A back end may hold
    // what the run's internalPost calls give it until the run ends; when
    // internalEndAppends returns, everything is stored.
    virtual void internalBeginAppends() {}
    virtual void internalEndAppends() {}

    // For back ends.
    FieldDefs &mutableFieldDefs() { return m_fieldDefs; }
    void checkActive() const;
    void checkInactive() const;
    // Re-reads the record under the cursor (or the next, or the prior one) and
    // tells the data sources that the data set changed: after the back end has
    // moved its cursor or changed its records on its own.
    void resync();
    // Runs test in the filter state with the fields reading record, and gives
    // back its answer; the state is restored whatever happens.
    bool testInFilterState(const RecordBuffer &record, const std::function<bool()> &test);

private:
    friend class Field;
    friend class DataSource;
    friend class RecordAppender;

    const RecordBuffer *activeRecord() const;
    QVariant fieldValue(int index) const;
    void setFieldValue(Field &field, const QVariant &value);
    // A value in the form a field of this data set stores it; raises for a
    // read-only field and for a value the field's type does not take.
    QVariant storedValue(const Field &field, const QVariant &value) const;

    void createFields();
    void destroyFields();
    RecordBuffer blankRecord();
    ReadResult readInto(ReadMode mode, RecordBuffer &record);
    void setCurrent(const RecordBuffer &record);
    void clearCurrent();
    void returnCursorToCurrent();
    void rereadCurrent();
    bool step(ReadMode mode);
    void beginInsert(PostMode mode);
    void checkCanModify() const;
    void checkRequiredFields() const;
    void setState(DataSetState state);

    void addDataSource(DataSource *source);
    void removeDataSource(DataSource *source);
    void dataEvent(DataEvent event, Field *field = nullptr);

    DataSetState m_state = DataSetState::Inactive;
    FieldDefs m_fieldDefs;
    FieldDefs m_lookupFieldDefs;
    std::vector<std::unique_ptr<Field>> m_fields;

    RecordBuffer m_current;
    bool m_hasCurrent = false;
    RecordBuffer m_editRecord;
    PostMode m_insertMode = PostMode::Append;
    const RecordBuffer *m_filterRecord = nullptr;
    bool m_bof = true;
    bool m_eof = true;
    bool m_modified = false;

    int m_disableCount = 0;
    bool m_activeWhenDisabled = false;
    DataSetState m_stateWhenDisabled = DataSetState::Inactive;
    QList<DataSource *> m_sources;
    std::function<void(DataSet &)> m_afterClose;
};

// Keeps a data set's controls quiet until the scope ends.
class ControlsDisabled
{
public:
    explicit ControlsDisabled(DataSet &dataSet) : m_dataSet(dataSet) { m_dataSet.disableControls(); }
    ~ControlsDisabled() { m_dataSet.enableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    DataSet &m_dataSet;
};

} // namespace plat

Q_DECLARE_OPERATORS_FOR_FLAGS(plat::LocateOptions)

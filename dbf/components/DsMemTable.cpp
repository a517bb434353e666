/*
 * Keeps records in a vector and serves them to the data-set base class through the internal
 * methods, with m_position as the cursor. Reading moves the cursor and skips records that
 * recordPasses rejects; posting and deleting change the vector and set the cursor anew. Bookmarks
 * carry a record's Id rather than its index, because sorting, inserting and deleting shift
 * indexes. Loading and saving both hand the copying to AppendRecordsByName and differ in how they
 * prepare the two sides and clean up after a failure.
 */
#include "dbf/components/DsMemTable.h"

#include "dbf/components/DsMemTableCopy.h"
#include "dbf/file/DsConsts.h"
#include "platform/data/ErrorReport.h"

#include <QStringList>
#include <algorithm>

using plat::FieldType;

namespace
{

bool heldInMemory(FieldType type)
{
    switch (type) {
    case FieldType::Unknown:
    case FieldType::Cursor:
    case FieldType::Array:
    case FieldType::Reference:
    case FieldType::DataSet:
    case FieldType::Interface:
    case FieldType::IDispatch:
    case FieldType::TimeStamp:
    case FieldType::FMTBcd:
        return false;
    default:
        return true;
    }
}

// The table is indexed by the enum's numeric value, so its order must follow the order of
// FieldType. A value outside it gives "Unknown".
QString fieldTypeName(FieldType type)
{
    static const char *const names[] = {
        "Unknown",     "String",    "SmallInt",  "Integer",    "Word",     "Boolean",    "Float",
        "Currency",    "BCD",       "Date",      "Time",       "DateTime", "Bytes",      "VarBytes",
        "AutoInc",     "Blob",      "Memo",      "Graphic",    "FmtMemo",  "ParadoxOle", "DBaseOle",
        "TypedBinary", "Cursor",    "FixedChar", "WideString", "Largeint", "ADT",        "Array",
        "Reference",   "DataSet",   "OraBlob",   "OraClob",    "Variant",  "Interface",  "IDispatch",
        "Guid",        "TimeStamp", "FMTBcd"};
    const int index = int(type);
    return QString::fromLatin1(index >= 0 && index < int(std::size(names)) ? names[index] : "Unknown");
}

// Keeps a data set's controls quiet until the scope ends.
class ControlsDisabled
{
public:
    // The destructor enables the controls again, also when an exception leaves the scope, so the
    // calls stay paired.
    explicit ControlsDisabled(plat::DataSet &dataSet) : m_dataSet(dataSet) { m_dataSet.disableControls(); }
    ~ControlsDisabled() { m_dataSet.enableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    plat::DataSet &m_dataSet;
};

} // namespace

// Closing has to happen here: once the base destructor runs, virtual calls no longer reach this
// class's overrides such as internalClose.
TDsMemTable::~TDsMemTable()
{
    close();
}

void TDsMemTable::SetCapacity(int capacity)
{
    if (capacity > 0)
        m_records.reserve(size_t(capacity));
}

void TDsMemTable::SetFilter(const QString &text)
{
    if (text == m_filter)
        return;
    // The text is compiled before it is stored, so a refused one throws while m_filter still has
    // the old value. This happens even with filtering off, which reports a bad expression at once.
    // On a closed table the text is only stored, and internalOpen compiles it if filtering is on.
    if (isActive()) {
        checkBrowseMode();
        compileFilter(text, m_filterOptions);
    }
    m_filter = text;
    if (isActive())
        resync();
}

void TDsMemTable::SetFilterOptions(TFilterOptions options)
{
    if (options == m_filterOptions)
        return;
    if (isActive()) {
        checkBrowseMode();
        compileFilter(m_filter, options);
    }
    m_filterOptions = options;
    if (isActive())
        resync();
}

void TDsMemTable::SetFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    if (isActive()) {
        checkBrowseMode();
        // Turning the filter off needs no compiling. Turning it on does, because the text may be
        // refused, and then m_filtered must stay as it was.
        if (filtered)
            compileFilter(m_filter, m_filterOptions);
    }
    m_filtered = filtered;
    if (isActive())
        first();
}

void TDsMemTable::SetOnFilterRecord(FilterRecordHandler handler)
{
    if (isActive())
        checkBrowseMode();
    m_onFilterRecord = std::move(handler);
    if (isActive() && m_filtered)
        first();
}

void TDsMemTable::compileFilter(const QString &text, TFilterOptions options)
{
    m_filterEvaluator.SetFilter(text, FilterOptionBits(options));
}

// Decides whether a record is visible. An index outside the vector never passes, and with
// filtering off every stored record does. Exceptions from the expression or the handler are caught
// here, so one failing record is reported and skipped instead of ending the read.
bool TDsMemTable::recordPasses(int index)
{
    if (!isPosition(index))
        return false;
    if (!m_filtered)
        return true;
    const TMemoryRecord &stored = m_records[size_t(index)];
    const plat::RecordBuffer record{stored.Values, plat::bookmarkFromNumber(stored.Id)};
    try {
        // The test runs against the given record's values, not the current one's. The handler is
        // asked only when the expression is empty or has accepted the record, so both must agree.
        return testInFilterState(record, [this] {
            if (!m_filter.isEmpty() && !m_filterEvaluator.RecordAccepted())
                return false;
            return !m_onFilterRecord || m_onFilterRecord(*this);
        });
    } catch (const plat::EDatabaseError &error) {
        plat::reportError(error.message());
    } catch (const std::exception &error) {
        plat::reportError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void TDsMemTable::CopyFieldStructure(plat::DataSet &source)
{
    checkInactive();
    source.updateFieldDefs();
    plat::FieldDefs defs;
    // Taken by value, so clearing readOnly below does not alter the source's own definition.
    for (plat::FieldDef def : source.fieldDefs()) {
        if (!heldInMemory(def.type))
            continue;
        def.readOnly = false;
        defs.add(def);
    }
    setFieldDefs(defs);
}

int TDsMemTable::LoadFromDataSet(plat::DataSet &source, int recordCount, bool appending)
{
    if (&source == this)
        return 0;
    // Remembered before the source is opened, so that both the normal and the failing path can put
    // it back.
    const bool sourceWasActive = source.isActive();
    int copied = 0;
    {
        ControlsDisabled sourceQuiet(source);
        ControlsDisabled quiet(*this);
        try {
            SetFiltered(false);
            source.open();
            source.checkBrowseMode();
            if (!appending) {
                // The order matters: CopyFieldStructure calls checkInactive, so the table has to
                // be closed first.
                close();
                CopyFieldStructure(source);
            }
            // Appended records go to the end, so an earlier sort would no longer describe the
            // whole table.
            m_order.reset();
            open();
            checkBrowseMode();
            // Only a full copy rewinds the source; with a positive recordCount copying starts at
            // its current record.
            if (recordCount <= 0)
                source.first();
            // Room for the records at once, not in ever larger moves.
            SetCapacity(int(m_records.size()) + (recordCount > 0 ? recordCount : source.recordCount()));
            // Records already held count towards the capacity: with 100 held and 50 in the source,
            // a full append reserves 150.
            copied = AppendRecordsByName(source, *this, recordCount);
        } catch (...) {
            // Drops a half-entered record and goes back to the first one. Records copied before
            // the failure are not removed here.
            if (isActive()) {
                cancel();
                first();
            }
            if (!sourceWasActive)
                source.close();
            throw;
        }
        // Done while the controls are still disabled, so they come back with the table already on
        // its first record.
        first();
    }
    if (!sourceWasActive)
        source.close();
    return copied;
}

int TDsMemTable::SaveToDataSet(plat::DataSet &dest, int recordCount)
{
    if (&dest == this)
        return 0;
    // Comes before anything touches dest, so a failure here leaves dest as it was.
    checkBrowseMode();
    int written = 0;
    ControlsDisabled destQuiet(dest);
    ControlsDisabled quiet(*this);
    try {
        if (dest.isActive())
            dest.checkBrowseMode();
        else
            dest.open();
        // As in loading, only a full copy starts from the first record; otherwise it begins at the
        // current one.
        if (recordCount <= 0)
            first();
        written = AppendRecordsByName(*this, dest, recordCount);
    } catch (...) {
        if (dest.isActive()) {
            dest.cancel();
            dest.first();
        }
        throw;
    }
    dest.first();
    return written;
}

// All names are resolved and checked before any record moves, so a refused field leaves the
// records in their places. Blank parts between semicolons are skipped and names are trimmed: "A;
// B;" sorts on A, then B.
void TDsMemTable::SortOnFields(const QString &fieldNames, bool caseInsensitive, bool descending)
{
    m_order.reset();
    QList<TDsSortField> fields;
    for (const QString &name : fieldNames.split(u';', Qt::SkipEmptyParts)) {
        const int index = fieldDefs().indexOf(name.trimmed());
        if (index < 0)
            throw plat::EDatabaseError(QStringLiteral("Field '%1' not found").arg(name.trimmed()));
        const plat::FieldDef &def = fieldDefs().at(index);
        if (!IsSortableType(def.type))
            throw plat::EDatabaseError(
                QStringLiteral("Type mismatch for field '%1', expecting: %2 actual: %3")
                    .arg(isActive() ? field(index).displayLabel() : def.name, QStringLiteral("String"),
                         fieldTypeName(def.type)));
        fields.append({index, def.type});
    }
    TDsMemRecordOrder order(fields, caseInsensitive, descending);
    if (isActive() && !m_records.empty()) {
        checkBrowseMode();
        // Sorting makes m_position point at some other record, so the current one is remembered by
        // bookmark and looked up again afterwards.
        const plat::Bookmark current = bookmark();
        std::sort(m_records.begin(), m_records.end(),
                  [&order](const TMemoryRecord &a, const TMemoryRecord &b) {
                      // Equal records must compare as false both ways, since std::sort requires a
                      // strict ordering.
                      return order.CompareRecords(a, b) < 0;
                  });
        m_position = current.isEmpty() ? -1 : indexOf(current);
        resync();
    }
    // Stored even for a closed or empty table, where there was nothing to sort.
    m_order = std::move(order);
}

bool TDsMemTable::IsIndexField(const plat::Field &field) const
{
    return m_order && m_order->HasField(field.index());
}

void TDsMemTable::internalOpen()
{
    for (const plat::FieldDef &def : fieldDefs()) {
        if (!heldInMemory(def.type))
            throw EDsDbfError(QStringLiteral("Field '%1' is of an unknown type").arg(def.name));
    }
    if (m_filtered)
        compileFilter(m_filter, m_filterOptions);
    m_position = -1;
}

// Identifiers and the AutoInc counter start again, so a bookmark kept from before the close may
// match a different record after the next open.
void TDsMemTable::internalClose()
{
    m_records.clear();
    m_position = -1;
    m_lastId = std::numeric_limits<int32_t>::min();
    m_autoIncValue = 1;
    m_order.reset();
}

// Current tests the record under the cursor, while Next and Prior step until a record passes the
// filter. From -1, Next starts at index 0; from size(), where internalLast puts the cursor, Prior
// starts at the last record. An empty table gives Eof for Next, as both the cursor and last are
// -1.
TDsMemTable::ReadResult TDsMemTable::internalRead(ReadMode mode, plat::RecordBuffer &record)
{
    const int last = int(m_records.size()) - 1;
    switch (mode) {
    case ReadMode::Current:
        if (!recordPasses(m_position))
            return ReadResult::NotFound;
        break;
    case ReadMode::Next:
        if (m_position >= last)
            return ReadResult::Eof;
        do {
            ++m_position;
        } while (m_position <= last && !recordPasses(m_position));
        if (m_position > last) {
            // The cursor is pulled back onto the last record, so with three records a failed Next
            // leaves it at 2 and not 3.
            m_position = last;
            return ReadResult::Eof;
        }
        break;
    case ReadMode::Prior:
        if (m_position <= 0) {
            m_position = -1;
            return ReadResult::Bof;
        }
        do {
            --m_position;
        } while (m_position >= 0 && !recordPasses(m_position));
        if (m_position < 0)
            return ReadResult::Bof;
        break;
    }
    const TMemoryRecord &stored = m_records[size_t(m_position)];
    // The caller gets a copy of the values; the stored record changes only when internalPost
    // writes them back.
    record.values = stored.Values;
    record.bookmark = plat::bookmarkFromNumber(stored.Id);
    return ReadResult::Ok;
}

int TDsMemTable::indexOfId(int32_t id) const
{
    // The current record is the likeliest match and costs no search. Otherwise the scan is linear,
    // because sorting and inserting leave the identifiers in no particular order.
    if (isPosition(m_position) && m_records[size_t(m_position)].Id == id)
        return m_position;
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [id](const TMemoryRecord &record) { return record.Id == id; });
    return found == m_records.end() ? -1 : int(found - m_records.begin());
}

int TDsMemTable::indexOf(const plat::Bookmark &bookmark) const
{
    const auto id = plat::bookmarkNumber(bookmark);
    return id ? indexOfId(*id) : -1;
}

// An unknown bookmark leaves the cursor alone. A record the filter rejects puts it back where it
// was, so a hidden record cannot become current this way.
void TDsMemTable::internalGotoBookmark(const plat::Bookmark &bookmark)
{
    const int index = indexOf(bookmark);
    if (index < 0)
        return;
    const int previous = m_position;
    m_position = index;
    if (m_filtered && !recordPasses(index))
        m_position = previous;
}

// All AutoInc fields share one counter, which rises at most once per record: two blank ones in the
// first record both get 1, and in the next both get 2. A value already present is kept and does
// not move the counter.
void TDsMemTable::setAutoIncValues(QList<QVariant> &values)
{
    bool given = false;
    for (int i = 0; i < fieldDefs().count(); ++i) {
        if (fieldDefs().at(i).type != FieldType::AutoInc || values.at(i).isValid())
            continue;
        values[i] = int(m_autoIncValue);
        given = true;
    }
    if (given)
        ++m_autoIncValue;
}

void TDsMemTable::internalPost(const plat::RecordBuffer &record, PostMode mode)
{
    if (mode == PostMode::Update) {
        // Found by bookmark rather than by cursor, so the right record is overwritten wherever the
        // cursor stands.
        const int index = indexOf(record.bookmark);
        if (index < 0)
            throw EDsDbfError(QString::fromLatin1(DsErrorMessages[DsErr::RecordNotFound]));
        m_records[size_t(index)].Values = record.values;
        return;
    }
    TMemoryRecord added{++m_lastId, record.values};
    setAutoIncValues(added.Values);
    const int count = int(m_records.size());
    // Clamping covers both ends for Insert: with three records, a cursor of -1 inserts at 0 and a
    // cursor of 3 inserts after the last.
    const int at = mode == PostMode::Append ? count : std::clamp(m_position, 0, count);
    m_records.insert(m_records.begin() + at, std::move(added));
    m_position = at;
}

void TDsMemTable::internalDelete()
{
    const int index = indexOf(bookmark());
    if (index < 0)
        return;
    m_records.erase(m_records.begin() + index);
    // The record that moved into the gap becomes current, or the new last one if the end was
    // deleted: removing index 2 of three gives min(2, 1) = 1. Removing the only record gives -1.
    m_position = std::min(index, int(m_records.size()) - 1);
    // With a filter on, the cursor goes back to the nearest earlier record that passes, or to -1
    // if there is none.
    while (m_filtered && m_position >= 0 && !recordPasses(m_position))
        --m_position;
}

bool TDsMemTable::internalBookmarkValid(const plat::Bookmark &bookmark)
{
    return indexOf(bookmark) >= 0;
}

// Counts stored positions, so filtered-out records still take up numbers. Index 2 is record 3.
int TDsMemTable::internalRecNo() const
{
    if (m_position < 0)
        return m_records.empty() ? 0 : 1;
    return m_position + 1;
}

// Turns the number from 1 into an index and refuses anything outside the records, leaving the
// cursor unmoved. The filter is not consulted here.
bool TDsMemTable::internalSetRecNo(int recNo)
{
    if (recNo < 1 || recNo > int(m_records.size()))
        return false;
    m_position = recNo - 1;
    return true;
}

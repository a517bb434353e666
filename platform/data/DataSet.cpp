#include "platform/data/DataSet.h"

#include "platform/data/DataSource.h"
#include "platform/data/RecordMatcher.h"
#include "platform/error/EDatabaseError.h"

#include <utility>

namespace plat
{

DataSet::~DataSet()
{
    // The back end has released its records by now. Sources that were told of
    // the close only forget us; a data set still open tells them it is closed.
    const bool wasActive = isActive();
    m_state = DataSetState::Inactive;
    clearCurrent();
    destroyFields();
    const QList<DataSource *> sources = m_sources;
    m_sources.clear();
    for (DataSource *source : sources)
        source->dataSetDestroyed(wasActive);
}

void DataSet::open()
{
    if (isActive())
        return;
    try {
        internalOpen();
        createFields();
        m_state = DataSetState::Browse;
        m_modified = false;
        internalFirst();
        RecordBuffer record;
        if (readInto(ReadMode::Next, record) == ReadResult::Ok)
            setCurrent(record);
        else
            clearCurrent();
        m_bof = true;
        m_eof = !m_hasCurrent;
    } catch (...) {
        m_state = DataSetState::Inactive;
        clearCurrent();
        destroyFields();
        internalClose();
        throw;
    }
    dataEvent(DataEvent::ActiveChanged);
}

void DataSet::close()
{
    if (!isActive())
        return;
    m_state = DataSetState::Inactive;
    m_editRecord = RecordBuffer();
    m_modified = false;
    clearCurrent();
    m_bof = m_eof = true;
    destroyFields();
    internalClose();
    dataEvent(DataEvent::ActiveChanged);
    if (m_afterClose)
        m_afterClose(*this);
}

void DataSet::setFieldDefs(const FieldDefs &defs)
{
    checkInactive();
    m_fieldDefs = defs;
}

void DataSet::addLookupField(const FieldDef &def)
{
    checkInactive();
    if (m_fieldDefs.indexOf(def.name) >= 0)
        throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(def.name));
    m_lookupFieldDefs.add(def);
}

void DataSet::updateFieldDefs()
{
    if (!isActive())
        internalInitFieldDefs();
}

Field &DataSet::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw EDatabaseError(QStringLiteral("Field index out of range"));
    return *m_fields[size_t(index)];
}

Field *DataSet::findField(const QString &name) const
{
    for (const auto &field : m_fields) {
        if (field->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

Field &DataSet::fieldByName(const QString &name) const
{
    Field *found = findField(name);
    if (!found)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return *found;
}

QList<Field *> DataSet::fields() const
{
    QList<Field *> result;
    result.reserve(fieldCount());
    for (const auto &field : m_fields)
        result.append(field.get());
    return result;
}

void DataSet::first()
{
    checkBrowseMode();
    internalFirst();
    RecordBuffer record;
    if (readInto(ReadMode::Next, record) == ReadResult::Ok)
        setCurrent(record);
    else
        clearCurrent();
    m_bof = true;
    m_eof = !m_hasCurrent;
    dataEvent(DataEvent::DataSetScrolled);
}

void DataSet::last()
{
    checkBrowseMode();
    internalLast();
    RecordBuffer record;
    if (readInto(ReadMode::Prior, record) == ReadResult::Ok)
        setCurrent(record);
    else
        clearCurrent();
    m_eof = true;
    m_bof = !m_hasCurrent;
    dataEvent(DataEvent::DataSetScrolled);
}

void DataSet::next()
{
    checkBrowseMode();
    if (step(ReadMode::Next))
        dataEvent(DataEvent::DataSetScrolled);
}

void DataSet::prior()
{
    checkBrowseMode();
    if (step(ReadMode::Prior))
        dataEvent(DataEvent::DataSetScrolled);
}

int DataSet::moveBy(int distance)
{
    checkBrowseMode();
    int moved = 0;
    const ReadMode mode = distance > 0 ? ReadMode::Next : ReadMode::Prior;
    while (moved != distance && step(mode))
        moved += distance > 0 ? 1 : -1;
    if (moved != 0)
        dataEvent(DataEvent::DataSetScrolled);
    return moved;
}

int DataSet::recordCount() const
{
    checkActive();
    return internalRecordCount();
}

int DataSet::recNo() const
{
    checkActive();
    return internalRecNo();
}

void DataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    if (!internalSetRecNo(recNo))
        return;
    rereadCurrent();
    dataEvent(DataEvent::DataSetScrolled);
}

void DataSet::edit()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    checkActive();
    if (!m_hasCurrent) {
        insert();
        return;
    }
    checkCanModify();
    m_editRecord = m_current;
    m_modified = false;
    setState(DataSetState::Edit);
    dataEvent(DataEvent::RecordChanged);
}

void DataSet::insert()
{
    beginInsert(PostMode::Insert);
}

void DataSet::append()
{
    beginInsert(PostMode::Append);
}

void DataSet::post()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    dataEvent(DataEvent::UpdateRecord);
    checkRequiredFields();
    internalPost(m_editRecord, m_state == DataSetState::Edit ? PostMode::Update : m_insertMode);
    m_editRecord = RecordBuffer();
    m_modified = false;
    setState(DataSetState::Browse);
    rereadCurrent();
    dataEvent(DataEvent::DataSetChanged);
}

void DataSet::cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    m_editRecord = RecordBuffer();
    m_modified = false;
    setState(DataSetState::Browse);
    dataEvent(DataEvent::DataSetChanged);
}

void DataSet::deleteRecord()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (!m_hasCurrent)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkCanModify();
    internalDelete();
    m_editRecord = RecordBuffer();
    m_modified = false;
    setState(DataSetState::Browse);
    rereadCurrent();
    dataEvent(DataEvent::DataSetChanged);
}

void DataSet::checkBrowseMode()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    dataEvent(DataEvent::UpdateRecord);
    if (m_modified)
        post();
    else
        cancel();
}

Bookmark DataSet::bookmark() const
{
    if (m_state == DataSetState::Insert || !m_hasCurrent)
        return Bookmark();
    return m_current.bookmark;
}

void DataSet::gotoBookmark(const Bookmark &bookmark)
{
    checkBrowseMode();
    if (bookmark.isEmpty())
        return;
    RecordBuffer record;
    try {
        internalGotoBookmark(bookmark);
        if (readInto(ReadMode::Current, record) != ReadResult::Ok)
            throw EDatabaseError(QStringLiteral("Record not found"));
    } catch (...) {
        returnCursorToCurrent();
        throw;
    }
    setCurrent(record);
    m_bof = m_eof = false;
    dataEvent(DataEvent::DataSetScrolled);
}

bool DataSet::bookmarkValid(const Bookmark &bookmark)
{
    return isActive() && !bookmark.isEmpty() && internalBookmarkValid(bookmark);
}

int DataSet::compareBookmarks(const Bookmark &a, const Bookmark &b) const
{
    if (a.isEmpty() || b.isEmpty())
        return int(!a.isEmpty()) - int(!b.isEmpty());
    const int result = internalCompareBookmarks(a, b);
    return (result > 0) - (result < 0);
}

bool DataSet::locate(const QString &keyFields, const QVariant &keyValues, LocateOptions options)
{
    checkBrowseMode();
    if (!m_hasCurrent)
        return false;
    RecordBuffer record;
    try {
        if (!internalLocate(keyFields, keyValues, options) ||
            readInto(ReadMode::Current, record) != ReadResult::Ok) {
            returnCursorToCurrent();
            return false;
        }
    } catch (...) {
        returnCursorToCurrent();
        throw;
    }
    setCurrent(record);
    m_bof = m_eof = false;
    dataEvent(DataEvent::DataSetChanged);
    return true;
}

QVariant DataSet::lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields,
                         LocateOptions options)
{
    checkActive();
    const RecordMatcher matcher(*this, keyFields, keyValues, options);
    QList<int> results;
    for (const QString &name : resultFields.split(u';', Qt::SkipEmptyParts))
        results.append(fieldByName(name.trimmed()).index());
    const auto resultOf = [&results](const RecordBuffer &record) {
        if (results.size() == 1)
            return record.values.value(results.first());
        QVariantList values;
        for (int index : std::as_const(results))
            values.append(record.values.value(index));
        return QVariant(values);
    };
    QVariant result;
    try {
        internalFirst();
        RecordBuffer record;
        while (readInto(ReadMode::Next, record) == ReadResult::Ok) {
            if (matcher.matches(record)) {
                result = resultOf(record);
                break;
            }
        }
    } catch (...) {
        returnCursorToCurrent();
        throw;
    }
    returnCursorToCurrent();
    return result;
}

QList<RecordBuffer> DataSet::readAllRecords()
{
    QList<RecordBuffer> records;
    if (!isActive())
        return records;
    try {
        internalFirst();
        RecordBuffer record;
        while (readInto(ReadMode::Next, record) == ReadResult::Ok)
            records.append(record);
    } catch (...) {
        returnCursorToCurrent();
        throw;
    }
    returnCursorToCurrent();
    return records;
}

QVariant DataSet::valueAt(int position, int fieldIndex) const
{
    if (!hasRandomAccess() || position < 0 || position >= internalRecordCount() || fieldIndex < 0 ||
        fieldIndex >= fieldCount())
        return QVariant();
    return internalValueAt(position, fieldIndex);
}

QVariant DataSet::internalValueAt(int, int) const
{
    return QVariant();
}

void DataSet::disableControls()
{
    if (m_disableCount++ == 0) {
        m_activeWhenDisabled = isActive();
        m_stateWhenDisabled = m_state;
    }
}

void DataSet::enableControls()
{
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    if (isActive() != m_activeWhenDisabled) {
        dataEvent(DataEvent::ActiveChanged);
        return;
    }
    if (m_state != m_stateWhenDisabled)
        dataEvent(DataEvent::StateChanged);
    if (isActive())
        dataEvent(DataEvent::DataSetChanged);
}

void DataSet::internalInitRecord(RecordBuffer &) {}

int DataSet::internalCompareBookmarks(const Bookmark &a, const Bookmark &b) const
{
    const auto left = bookmarkNumber(a);
    const auto right = bookmarkNumber(b);
    if (!left || !right)
        return a.compare(b);
    return (*left > *right) - (*left < *right);
}

bool DataSet::internalSetRecNo(int)
{
    return false;
}

bool DataSet::internalLocate(const QString &keyFields, const QVariant &keyValues, LocateOptions options)
{
    const RecordMatcher matcher(*this, keyFields, keyValues, options);
    if (matcher.matches(m_current))
        return true;
    internalFirst();
    RecordBuffer record;
    while (readInto(ReadMode::Next, record) == ReadResult::Ok) {
        if (matcher.matches(record))
            return true;
    }
    return false;
}

void DataSet::checkActive() const
{
    if (!isActive())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void DataSet::checkInactive() const
{
    if (isActive())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void DataSet::resync()
{
    checkActive();
    rereadCurrent();
    dataEvent(DataEvent::DataSetChanged);
}

bool DataSet::testInFilterState(const RecordBuffer &record, const std::function<bool()> &test)
{
    // Restores the state however the test ends.
    struct Restore {
        DataSet &dataSet;
        DataSetState state;
        const RecordBuffer *record;
        ~Restore()
        {
            dataSet.m_state = state;
            dataSet.m_filterRecord = record;
        }
    } restore{*this, m_state, m_filterRecord};
    m_state = DataSetState::Filter;
    m_filterRecord = &record;
    return test();
}

const RecordBuffer *DataSet::activeRecord() const
{
    switch (m_state) {
    case DataSetState::Browse:
        return m_hasCurrent ? &m_current : nullptr;
    case DataSetState::Edit:
    case DataSetState::Insert:
        return &m_editRecord;
    case DataSetState::Filter:
        return m_filterRecord;
    case DataSetState::Inactive:
        break;
    }
    return nullptr;
}

QVariant DataSet::fieldValue(int index) const
{
    const RecordBuffer *record = activeRecord();
    if (!record)
        return QVariant();
    return record->values.value(index);
}

void DataSet::setFieldValue(Field &field, const QVariant &value)
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    m_editRecord.values[field.index()] = storedValue(field, value);
    m_modified = true;
    dataEvent(DataEvent::FieldChanged, &field);
}

QVariant DataSet::storedValue(const Field &field, const QVariant &value) const
{
    if (field.isReadOnly())
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field.displayLabel()));
    // A text for a text field is taken as it is, without a conversion.
    const bool textAsItIs =
        value.typeId() == QMetaType::QString && valueKindOf(field.dataType()) == ValueKind::Text;
    QVariant stored = textAsItIs ? (isNullValue(value) ? QVariant() : value)
                                 : toFieldValue(field.dataType(), value, field.displayLabel());
    if (stored.typeId() == QMetaType::QString) {
        const QString &text = *static_cast<const QString *>(stored.constData());
        // A text longer than its field keeps what fits, as the stores would.
        const bool fixedSize =
            field.dataType() == FieldType::String || field.dataType() == FieldType::FixedChar;
        if (text.isEmpty() && storesEmptyTextAsNull())
            return QVariant();
        if (fixedSize && field.size() > 0 && text.size() > field.size())
            return QVariant(text.left(field.size()));
    }
    return stored;
}

void DataSet::createFields()
{
    destroyFields();
    for (int i = 0; i < m_fieldDefs.count(); ++i)
        m_fields.push_back(std::make_unique<Field>(*this, i, m_fieldDefs.at(i)));
    for (const FieldDef &def : m_lookupFieldDefs) {
        // A back end may have brought a field of that name since.
        if (m_fieldDefs.indexOf(def.name) < 0)
            m_fields.push_back(std::make_unique<Field>(*this, int(m_fields.size()), def, FieldKind::Lookup));
    }
}

void DataSet::destroyFields()
{
    m_fields.clear();
}

RecordBuffer DataSet::blankRecord()
{
    RecordBuffer record;
    record.values.resize(fieldCount());
    internalInitRecord(record);
    return record;
}

DataSet::ReadResult DataSet::readInto(ReadMode mode, RecordBuffer &record)
{
    record.values.clear();
    record.bookmark.clear();
    const ReadResult result = internalRead(mode, record);
    if (result == ReadResult::Ok)
        record.values.resize(fieldCount());
    return result;
}

void DataSet::setCurrent(const RecordBuffer &record)
{
    m_current = record;
    m_hasCurrent = true;
}

void DataSet::clearCurrent()
{
    m_current = RecordBuffer();
    m_hasCurrent = false;
}

void DataSet::returnCursorToCurrent()
{
    if (m_hasCurrent)
        internalGotoBookmark(m_current.bookmark);
    else
        internalFirst();
}

void DataSet::rereadCurrent()
{
    RecordBuffer record;
    if (readInto(ReadMode::Current, record) == ReadResult::Ok ||
        readInto(ReadMode::Next, record) == ReadResult::Ok ||
        readInto(ReadMode::Prior, record) == ReadResult::Ok)
        setCurrent(record);
    else
        clearCurrent();
    m_bof = m_eof = !m_hasCurrent;
}

bool DataSet::step(ReadMode mode)
{
    if (mode == ReadMode::Next ? m_eof : m_bof)
        return false;
    RecordBuffer record;
    if (readInto(mode, record) == ReadResult::Ok) {
        setCurrent(record);
        m_bof = m_eof = false;
        return true;
    }
    // Ran off an end: the last record read stays current.
    returnCursorToCurrent();
    (mode == ReadMode::Next ? m_eof : m_bof) = true;
    return false;
}

void DataSet::beginInsert(PostMode mode)
{
    checkBrowseMode();
    checkCanModify();
    m_editRecord = blankRecord();
    m_insertMode = mode;
    m_modified = false;
    setState(DataSetState::Insert);
    dataEvent(DataEvent::DataSetChanged);
}

void DataSet::checkCanModify() const
{
    if (!canModify())
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void DataSet::checkRequiredFields() const
{
    for (const auto &field : m_fields) {
        if (field->isRequired() && !field->isReadOnly() && field->isNull())
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(field->displayLabel()));
    }
}

void DataSet::setState(DataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    dataEvent(DataEvent::StateChanged);
}

void DataSet::addDataSource(DataSource *source)
{
    if (!m_sources.contains(source))
        m_sources.append(source);
}

void DataSet::removeDataSource(DataSource *source)
{
    m_sources.removeAll(source);
}

void DataSet::dataEvent(DataEvent event, Field *field)
{
    if (controlsDisabled())
        return;
    // A source may detach while it is told; tell only those still attached.
    const QList<DataSource *> sources = m_sources;
    for (DataSource *source : sources) {
        if (m_sources.contains(source))
            source->dataEvent(event, field);
    }
}

} // namespace plat

#include "dbf/components/DsDbfTable.h"

#include "dbf/components/DsDatabase.h"
#include "dbf/components/DsDbfTableBlobStream.h"
#include "dbf/components/DsDbfTableCreate.h"
#include "dbf/components/DsDbfTableFields.h"
#include "dbf/components/DsDbfTablePath.h"
#include "dbf/components/DsDbfTableValues.h"

#include <QStringList>

namespace
{

uint8_t locateBits(plat::LocateOptions options)
{
    uint8_t bits = 0;
    if (options.testFlag(plat::LocateOption::CaseInsensitive))
        bits |= kDsCaseInsensitive;
    if (options.testFlag(plat::LocateOption::PartialKey))
        bits |= kDsPartialKey;
    return bits;
}

} // namespace

TDsDbfTable::~TDsDbfTable()
{
    close();
    if (m_database)
        m_database->detach(this);
}

void TDsDbfTable::SetDatabase(TDsDatabase *database)
{
    checkInactive();
    if (database == m_database)
        return;
    if (m_database)
        m_database->detach(this);
    m_database = database;
    if (m_database)
        m_database->attach(this);
}

void TDsDbfTable::SetTableName(const QString &name)
{
    checkInactive();
    m_tableName = name;
}

void TDsDbfTable::SetExclusive(bool exclusive)
{
    checkInactive();
    m_exclusive = exclusive || (m_database && m_database->Exclusive());
}

void TDsDbfTable::SetReadOnly(bool readOnly)
{
    checkInactive();
    m_readOnly = readOnly || (m_database && m_database->ReadOnly());
}

void TDsDbfTable::SetBufferRecords(int count)
{
    checkInactive();
    if (count > 0)
        m_bufferRecords = count;
}

void TDsDbfTable::SetCodePage(CP_TYPE codePage)
{
    if (isActive()) {
        checkBrowseMode();
        m_handle->SetCodePage(codePage);
    }
    m_codePage = codePage;
    if (isActive())
        resync();
}

void TDsDbfTable::SetShowDeleted(bool showDeleted)
{
    if (isActive()) {
        checkBrowseMode();
        m_handle->SetShowDeleted(showDeleted);
    }
    m_showDeleted = showDeleted;
    if (isActive())
        resync();
}

void TDsDbfTable::SetFilter(const QString &text)
{
    if (text == m_filter)
        return;
    applyFilter(m_filtered, text, m_filterOptions);
    m_filter = text;
}

void TDsDbfTable::SetFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    applyFilter(filtered, m_filter, m_filterOptions);
    m_filtered = filtered;
}

void TDsDbfTable::SetFilterOptions(TFilterOptions options)
{
    if (options == m_filterOptions)
        return;
    applyFilter(m_filtered, m_filter, options);
    m_filterOptions = options;
}

// On a closed table the values are only stored; opening applies them.
void TDsDbfTable::applyFilter(bool filtered, const QString &text, TFilterOptions options)
{
    if (!isActive())
        return;
    checkBrowseMode();
    if (filtered && !text.isEmpty())
        DbfCheck(DbfSetFilter(m_handle.get(), text, FilterOptionBits(options)));
    else
        DbfCheck(DbfClearFilter(m_handle.get()));
    first();
}

QString TDsDbfTable::TablePath() const
{
    return DbfTablePath(m_database ? m_database->DatabaseName() : QString(), m_tableName);
}

void TDsDbfTable::checkTableNamed() const
{
    if (!m_database)
        throw EDsDbfError(QString::fromLatin1(SDsMissingDatabase));
    if (m_tableName.isEmpty())
        throw EDsDbfError(QString::fromLatin1(SDsMissingTableName));
}

bool TDsDbfTable::openReadOnly() const
{
    return m_readOnly || (m_database && m_database->ReadOnly());
}

bool TDsDbfTable::openExclusive() const
{
    return m_exclusive || (m_database && m_database->Exclusive());
}

void TDsDbfTable::CreateTable()
{
    checkTableNamed();
    checkInactive();
    DbfCreateTable(TablePath(), fieldDefs(), m_codePage);
}

void TDsDbfTable::EmptyTable()
{
    if (!isActive())
        return;
    checkBrowseMode();
    DbfCheck(DbfEmptyTable(m_handle.get()));
    resync();
}

QVariant TDsDbfTable::Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields)
{
    if (!locate(keyFields, keyValues))
        return QVariant();
    const QStringList names = resultFields.split(u';', Qt::SkipEmptyParts);
    if (names.size() == 1)
        return fieldByName(names.first().trimmed()).value();
    QVariantList values;
    for (const QString &name : names)
        values.append(fieldByName(name.trimmed()).value());
    return values;
}

bool TDsDbfTable::FindFirst()
{
    first();
    return !isEmpty();
}

bool TDsDbfTable::FindNext()
{
    checkBrowseMode();
    if (isEmpty())
        return false;
    next();
    return !eof();
}

bool TDsDbfTable::FindPrior()
{
    checkBrowseMode();
    if (isEmpty())
        return false;
    prior();
    return !bof();
}

bool TDsDbfTable::FindLast()
{
    last();
    return !isEmpty();
}

std::unique_ptr<QIODevice> TDsDbfTable::CreateBlobStream(const plat::Field &field, QIODevice::OpenMode mode)
{
    if (!plat::isBlobType(field.dataType()))
        DbfCheck(DsErr::NotABlobField);
    if (mode != QIODevice::ReadOnly) {
        if (field.isReadOnly())
            throw EDsDbfError(QString::fromLatin1(SDsFieldReadOnly).arg(field.displayLabel()));
        if (state() != plat::DataSetState::Edit && state() != plat::DataSetState::Insert)
            throw EDsDbfError(QString::fromLatin1(SDsNotEditing));
    }
    // A record being inserted has no memo yet.
    std::vector<uint8_t> record;
    const auto recNo = plat::bookmarkNumber(bookmark());
    if (recNo) {
        readStoredRecord(*recNo);
        record = m_record;
    }
    return std::make_unique<TBlobStream>(*this, std::move(record), field.index() + 1, mode);
}

bool TDsDbfTable::canModify() const
{
    return !openReadOnly();
}

void TDsDbfTable::internalOpen()
{
    checkTableNamed();
    m_database->Open();
    TDbfOptions options;
    options.BufferRecords = m_bufferRecords;
    options.ShowDeleted = m_showDeleted;
    options.CodePage = m_codePage;
    DbfCheck(DbfOpenTable(TablePath(), openReadOnly(), openExclusive(), &options, m_handle));
    mutableFieldDefs() = DbfFieldDefs(m_handle->Header());
    m_record.assign(size_t(DbfGetRecordSize(m_handle.get())), 0);
    if (m_filtered && !m_filter.isEmpty())
        DbfCheck(DbfSetFilter(m_handle.get(), m_filter, FilterOptionBits(m_filterOptions)));
}

void TDsDbfTable::internalClose()
{
    if (m_handle) {
        DbfReleaseHeader(m_handle.get());
        DbfCloseTable(m_handle);
    }
    m_record.clear();
}

int TDsDbfTable::internalRecordCount() const
{
    int32_t count = 0;
    if (DbfGetRecordCount(m_handle.get(), count) != DsErr::Ok)
        return -1;
    return count;
}

void TDsDbfTable::internalFirst()
{
    DbfCheck(DbfFirst(m_handle.get()));
}

void TDsDbfTable::internalLast()
{
    DbfCheck(DbfLast(m_handle.get()));
}

TDsDbfTable::ReadResult TDsDbfTable::internalRead(ReadMode mode, plat::RecordBuffer &record)
{
    TDbfRecInfo info;
    TDsResult result = DsErr::InvalidParameter;
    switch (mode) {
    case ReadMode::Current:
        result = DbfGetRecord(m_handle.get(), m_record, info);
        break;
    case ReadMode::Next:
        result = DbfNext(m_handle.get(), m_record, info);
        break;
    case ReadMode::Prior:
        result = DbfPrior(m_handle.get(), m_record, info);
        break;
    }
    switch (result) {
    case DsErr::Ok:
        break;
    case DsErr::BeginOfFile:
        return ReadResult::Bof;
    case DsErr::EndOfFile:
        return ReadResult::Eof;
    case DsErr::RecordDeleted:
        return ReadResult::NotFound;
    default:
        DbfCheck(result);
    }
    decodeRecord(record);
    record.bookmark = plat::bookmarkFromNumber(info.RecNo);
    return ReadResult::Ok;
}

void TDsDbfTable::decodeRecord(plat::RecordBuffer &record)
{
    const plat::FieldDefs &defs = fieldDefs();
    record.values.resize(defs.count());
    for (int i = 0; i < defs.count(); ++i)
        record.values[i] = DbfReadValue(m_handle.get(), m_record, i + 1, defs.at(i).type);
}

void TDsDbfTable::readStoredRecord(int32_t recNo)
{
    DbfCheck(DbfSetRecNo(m_handle.get(), recNo));
    TDbfRecInfo info;
    const TDsResult result = DbfGetRecord(m_handle.get(), m_record, info);
    if (result != DsErr::RecordDeleted)
        DbfCheck(result);
}

void TDsDbfTable::internalGotoBookmark(const plat::Bookmark &bookmark)
{
    const auto recNo = plat::bookmarkNumber(bookmark);
    if (!recNo)
        DbfCheck(DsErr::InvalidBookmark);
    DbfCheck(DbfSetRecNo(m_handle.get(), *recNo));
}

void TDsDbfTable::internalPost(const plat::RecordBuffer &record, PostMode mode)
{
    const plat::FieldDefs &defs = fieldDefs();
    if (mode == PostMode::Update) {
        // Only the fields that changed are written, so bytes the engine does not
        // decode, and memos, stay as the file holds them.
        const auto recNo = plat::bookmarkNumber(record.bookmark);
        if (!recNo)
            DbfCheck(DsErr::NotCurrentRecord);
        readStoredRecord(*recNo);
        const std::vector<uint8_t> stored = m_record;
        for (int i = 0; i < defs.count(); ++i) {
            const QVariant &value = record.values.at(i);
            if (value != DbfReadValue(m_handle.get(), stored, i + 1, defs.at(i).type))
                DbfCheck(DbfWriteValue(m_handle.get(), m_record, i + 1, defs.at(i).type, value));
        }
        DbfCheck(DbfUpdateRecord(m_handle.get(), m_record));
        return;
    }
    DbfCheck(DbfInitRecord(m_handle.get(), m_record));
    for (int i = 0; i < defs.count(); ++i)
        DbfCheck(DbfWriteValue(m_handle.get(), m_record, i + 1, defs.at(i).type, record.values.at(i)));
    DbfCheck(DbfAppendRecord(m_handle.get(), m_record));
}

void TDsDbfTable::internalDelete()
{
    if (const auto recNo = plat::bookmarkNumber(bookmark()))
        DbfCheck(DbfSetRecNo(m_handle.get(), *recNo));
    DbfCheck(DbfDeleteRecord(m_handle.get()));
}

void TDsDbfTable::internalInitRecord(plat::RecordBuffer &record)
{
    DbfCheck(DbfInitRecord(m_handle.get(), m_record));
    decodeRecord(record);
}

bool TDsDbfTable::internalBookmarkValid(const plat::Bookmark &bookmark)
{
    const auto recNo = plat::bookmarkNumber(bookmark);
    return recNo && *recNo >= 1 && *recNo <= internalRecordCount();
}

int TDsDbfTable::internalRecNo() const
{
    return plat::bookmarkNumber(bookmark()).value_or(-1);
}

bool TDsDbfTable::internalSetRecNo(int recNo)
{
    if (recNo < 1 || recNo > internalRecordCount() || recNo == internalRecNo())
        return false;
    DbfCheck(DbfSetRecNo(m_handle.get(), recNo));
    return true;
}

bool TDsDbfTable::internalLocate(const QString &keyFields, const QVariant &keyValues,
                                 plat::LocateOptions options)
{
    // The engine skips names it does not know; the data set reports them.
    for (const QString &name : keyFields.split(u';', Qt::SkipEmptyParts))
        fieldByName(name.trimmed());
    const TDsResult result = DbfLocate(m_handle.get(), keyFields, keyValues, locateBits(options));
    if (result == DsErr::RecordNotFound)
        return false;
    DbfCheck(result);
    return true;
}

void TDsDbfTable::internalInitFieldDefs()
{
    checkTableNamed();
    TDbfHandlePtr handle;
    if (DbfOpenTable(TablePath(), true, false, nullptr, handle) != DsErr::Ok)
        return; // the definitions stay as they were
    mutableFieldDefs() = DbfFieldDefs(handle->Header());
    DbfCloseTable(handle);
}

void TDsDbfTable::internalBeginAppends()
{
    DbfCheck(DbfHoldHeader(m_handle.get()));
}

void TDsDbfTable::internalEndAppends()
{
    DbfCheck(DbfReleaseHeader(m_handle.get()));
}

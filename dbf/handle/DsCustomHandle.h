#pragma once
// An open table, independent of its file format: the file and its open mode, the
// record cache, navigation by record number that skips deleted and filtered-out
// records, appending, updating, deleting, recalling and locating records.
// Records are raw (status byte first) and numbered from 1; position 0 is before
// the first record and record count + 1 after the last.

#include "dbf/file/DsDbApi.h"
#include "dbf/file/DsFile.h"
#include "dbf/handle/DsRecordCache.h"
#include "dbf/handle/DsRecordFilter.h"

#include <QVariant>
#include <utility>
#include <vector>

class TDsCustomHandle
{
public:
    virtual ~TDsCustomHandle();
    TDsCustomHandle(const TDsCustomHandle &) = delete;
    TDsCustomHandle &operator=(const TDsCustomHandle &) = delete;

    // 0 when the handle is usable; otherwise the handle is only fit to be freed.
    TDsResult Status() const { return m_status; }

    const QString &Path() const { return m_path; }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsExclusive() const { return m_exclusive; }
    TDsCustomHeader &Header() const { return *m_header; }
    TDsFile &File() { return m_file; }

    int32_t GetRecordCount() const { return m_header->GetRecordCount(); }
    int GetRecordSize() const { return m_header->GetRecordSize(); }
    int64_t GetRecordOffset(int32_t recNo) const;

    // The record format: status of a record buffer, kRecordLive or kRecordDeleted.
    virtual uint8_t GetRecordStatus(std::span<const uint8_t> record) const = 0;
    virtual void SetRecordStatus(std::span<uint8_t> record, uint8_t status) const = 0;
    // Writes the status byte of record recNo in the file.
    virtual TDsResult WriteRecordStatus(int32_t recNo, uint8_t status) = 0;
    virtual int GetBookmarkSize() const = 0;

    void SetCacheSize(int count);
    void FreeCache();
    const TDsRecordCache &Cache() const { return m_cache; }

    TDsResult GoTop();
    TDsResult GoBottom();
    // Unchecked; reads bring a position outside the records back to an end.
    TDsResult SetRecNo(int32_t recNo);
    int32_t RecNo() const { return m_current; }

    // Copy a record into buffer (at least record-size bytes) and fill info when
    // given. 0, 3 (seek), 19 (deleted record not shown, ReadCurrent only),
    // 29 (before the first), 30 (after the last), 45 (buffer too small).
    TDsResult ReadCurrent(std::span<uint8_t> buffer, TDbfRecInfo *info);
    TDsResult ReadNext(std::span<uint8_t> buffer, TDbfRecInfo *info);
    TDsResult ReadPrior(std::span<uint8_t> buffer, TDbfRecInfo *info);

    // Stores the record after the last one, followed by the format's end mark,
    // and raises the count; with writeHeader the header record follows. 0, 20,
    // 45, 6 (also when the table already holds kMaxRecordCount records), or the
    // header write's code; a failure leaves the file and the count as they were.
    TDsResult AppendRecord(std::span<const uint8_t> buffer, bool writeHeader);
    // A run of appends: while the header is held, appended records are written
    // in blocks and the header record is left alone; releasing it writes what
    // waits and the header once, when records were added meanwhile. A failed
    // block write takes back every record of the block, reported by the
    // append, read, change or release that wrote it.
    void HoldHeader();
    TDsResult ReleaseHeader();
    bool HeaderHeld() const { return m_headerHeld; }
    // Writes appended records that still wait (before the file is read or
    // changed otherwise).
    TDsResult FlushAppends();
    TDsResult UpdateRecord(std::span<const uint8_t> buffer);
    TDsResult DeleteRecord(bool writeHeader);
    TDsResult RecallRecord(bool writeHeader);

    // Moves to the first visible record whose fields named in keyFields (";"
    // separated) hold keyValues (one value, or a list). 0 found, 15 not found
    // (position unchanged), 45 more fields than values.
    TDsResult Locate(const QString &keyFields, const QVariant &keyValues, uint8_t options);

    // The record last copied out of the cache; fields decode from it when no
    // buffer is given. Empty before the first read.
    std::span<const uint8_t> CurrentData() const { return std::as_const(*m_header).CurrentRecord(); }
    std::span<uint8_t> CurrentData() { return m_header->CurrentRecord(); }

    void SetShowDeleted(bool value) { m_showDeleted = value; }
    bool ShowDeleted() const { return m_showDeleted; }
    // Also hands the code page's tables to the header's fields.
    void SetCodePage(CP_TYPE value);
    CP_TYPE CodePage() const { return m_codePage; }
    // Memo text read from the file and memo text about to be written, in place.
    void TranslateFromFile(std::span<uint8_t> text) const;
    void TranslateToFile(std::span<uint8_t> text) const;

    // Filters the records by an expression with its options (kDsCaseInsensitive,
    // kDsNoPartialCompare); an empty text clears the filter. A text the
    // expression language refuses raises plat::EDatabaseError "Invalid filter
    // expression." and leaves the filter in force as it was.
    TDsResult SetFilter(const QString &text, uint8_t options);
    // Filters the records by a filter of the caller's; there is no text then.
    void SetRecordFilter(std::unique_ptr<TDsRecordFilter> filter);
    void ClearFilter();
    const QString &FilterText() const { return m_filterText; }
    uint8_t FilterOptions() const { return m_filterOptions; }
    // Whether the current record passes the filter (every record does without one).
    bool RecordAccepted() const;

protected:
    // Opens the file: created (emptied when it exists) when create is set,
    // otherwise opened read-only or read-write, exclusively or shared.
    TDsCustomHandle(const QString &path, bool readOnly, bool exclusive, bool create);
    void SetHeader(std::unique_ptr<TDsCustomHeader> header) { m_header = std::move(header); }
    void SetStatus(TDsResult status) { m_status = status; }
    // What the format keeps right after the last record; nothing by default.
    virtual std::span<const uint8_t> RecordsEndMark() const { return {}; }

private:
    enum class Direction { Forward, Backward };
    TDsResult loadBlock(int32_t recNo, Direction direction);
    TDsResult copyFromCache(int32_t recNo, std::span<uint8_t> buffer);
    TDsResult checkBuffer(std::span<const uint8_t> buffer) const;
    bool isRecordPosition(int32_t recNo) const { return recNo >= 1 && recNo <= GetRecordCount(); }
    void fillInfo(TDbfRecInfo *info, uint8_t status) const;
    TDsResult writeStatus(uint8_t status, bool writeHeader);
    TDsResult writePending(bool writeHeader);

    TDsResult m_status = DsErr::Ok;
    QString m_path;
    bool m_readOnly;
    bool m_exclusive;
    TDsFile m_file;
    std::unique_ptr<TDsCustomHeader> m_header;
    CP_TYPE m_codePage = ascii_ANSI;
    bool m_showDeleted = false;
    TDsRecordCache m_cache;
    int32_t m_current = 0;
    QString m_filterText;
    uint8_t m_filterOptions = 0;
    std::unique_ptr<TDsRecordFilter> m_filter;
    // Where the end mark that this handle's last append wrote lies; -1 when
    // that is not known.
    int64_t m_ownMarkOffset = -1;
    // Appended records not written yet, where they go in the file, and the
    // record count before them.
    static constexpr size_t kPendingBytes = 64 * 1024;
    std::vector<uint8_t> m_pending;
    int64_t m_pendingOffset = 0;
    int32_t m_countBeforePending = 0;
    bool m_headerHeld = false;
    int32_t m_countWhenHeld = 0;
};

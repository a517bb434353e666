/*
 * Reads and writes the fixed-size records of a table file, numbered from 1, through a cache of one
 * contiguous block. A read moves m_current, loads a block if the record is not cached, copies the
 * record out and makes it the header's current record before the filter judges it. Appends gather
 * in m_pending and reach the file through writePending(), which writes the records before the
 * header. Code that reads or changes records in the file flushes these appends first. HoldHeader()
 * and ReleaseHeader() enclose a run of appends, so that the header is written at its end and not
 * for each record.
 */
#include "dbf/handle/DsCustomHandle.h"

#include "dbf/file/DsDbUtils.h"
#include "dbf/handle/DsExpressionFilter.h"
#include "dbf/handle/DsLocateMatcher.h"

#include <algorithm>
#include <cstring>

namespace
{

// The bytes an append may write over, kept so that a failed append can put the
// file back as it was.
class FileTail
{
public:
    // With ownMark the handle's last append wrote mark at offset: a file that
    // still ends right after it holds nothing else there, and is not read.
    FileTail(TDsFile &file, int64_t offset, size_t count, std::span<const uint8_t> mark, bool ownMark)
        : m_file(file), m_offset(offset), m_size(file.Size())
    {
        // Nothing lies in the append's way, so there is nothing to save; a negative size also ends
        // here, and Restore() then does nothing.
        if (m_size <= offset)
            return;
        if (ownMark && m_size == offset + int64_t(mark.size())) {
            m_bytes.assign(mark.begin(), mark.end());
            return;
        }
        // Saves no more than the append covers and the file holds: with offset 1000, count 65 and
        // size 1001 it is one byte.
        m_bytes.resize(size_t(std::min<int64_t>(int64_t(count), m_size - offset)));
        // Shrinks to what was really read, so Restore() writes back no bytes that did not come
        // from the file.
        m_bytes.resize(size_t(std::max<int64_t>(m_file.ReadAt(offset, m_bytes.data(), m_bytes.size()), 0)));
    }

    // Best effort: the write that failed may well fail again.
    void Restore()
    {
        if (m_size < 0)
            return;
        m_file.WriteAt(m_offset, m_bytes.data(), m_bytes.size());
        // Cuts off what the failed append added past the old end.
        m_file.Truncate(m_size);
    }

private:
    TDsFile &m_file;
    int64_t m_offset;
    int64_t m_size;
    std::vector<uint8_t> m_bytes;
};

} // namespace

TDsCustomHandle::TDsCustomHandle(const QString &path, bool readOnly, bool exclusive, bool create)
    : m_path(path), m_readOnly(readOnly), m_exclusive(exclusive)
{
    bool opened;
    if (create) {
        opened = m_file.Create(path);
    } else {
        opened = m_file.Open(path, readOnly ? TDsFile::Access::ReadOnly : TDsFile::Access::ReadWrite,
                             exclusive ? TDsFile::Share::Exclusive : TDsFile::Share::Shared);
    }
    // A failed open is kept as a status, to be checked before the handle is used.
    m_status = opened ? DsErr::Ok : DsErr::CannotOpenFile;
}

TDsCustomHandle::~TDsCustomHandle() = default;

int64_t TDsCustomHandle::GetRecordOffset(int32_t recNo) const
{
    // With a header of 97 bytes and records of 20, record 3 starts at 97 + 20 * 2 = 137. The
    // widening comes before the product, which can exceed 32 bits in a large table.
    return int64_t(m_header->GetHeaderSize()) + int64_t(GetRecordSize()) * (int64_t(recNo) - 1);
}

void TDsCustomHandle::SetCacheSize(int count)
{
    m_cache.Resize(count, GetRecordSize());
    // copyFromCache() gives the header a view of a cache slot, so it is reset whenever the slots
    // may move.
    m_header->SetCurrentRecord({});
}

void TDsCustomHandle::FreeCache()
{
    m_cache.Free();
    m_header->SetCurrentRecord({});
}

TDsResult TDsCustomHandle::GoTop()
{
    // Position 0 lies before the first record, so the next ReadNext() begins with record 1.
    m_current = 0;
    return DsErr::Ok;
}

TDsResult TDsCustomHandle::GoBottom()
{
    // One past the last record, so the next ReadPrior() begins with the last one.
    m_current = GetRecordCount() + 1;
    return DsErr::Ok;
}

TDsResult TDsCustomHandle::SetRecNo(int32_t recNo)
{
    // Any number is taken; the reads clamp it or report an end, and the writes refuse it with
    // NotCurrentRecord.
    m_current = recNo;
    return DsErr::Ok;
}

TDsResult TDsCustomHandle::checkBuffer(std::span<const uint8_t> buffer) const
{
    return buffer.size() < size_t(GetRecordSize()) ? DsErr::InvalidParameter : DsErr::Ok;
}

TDsResult TDsCustomHandle::loadBlock(int32_t recNo, Direction direction)
{
    // Pending records are not in the file yet, and reading before the flush would miss them.
    if (const TDsResult r = FlushAppends())
        return r;
    if (m_cache.Capacity() == 0)
        SetCacheSize(1);
    // Going backward, the wanted record comes last in the block, so the ReadPrior() calls that
    // follow find theirs cached. With a capacity of 10, record 25 loads 16 to 25, and record 4
    // loads from 1.
    const int32_t first =
        direction == Direction::Forward ? recNo : std::max<int32_t>(recNo - m_cache.Capacity() + 1, 1);
    const std::span<uint8_t> block = m_cache.Block();
    const int64_t got = m_file.ReadAt(GetRecordOffset(first), block.data(), block.size());
    if (got < 0)
        return DsErr::CannotSeekFile;
    // Only whole records count: 50 bytes of 20-byte records make 2. Nothing read makes an empty
    // block, which copyFromCache() reports as RecordNotFound.
    m_cache.SetBlock(first, int(got / GetRecordSize()));
    return DsErr::Ok;
}

TDsResult TDsCustomHandle::copyFromCache(int32_t recNo, std::span<uint8_t> buffer)
{
    const std::span<uint8_t> slot = m_cache.Slot(recNo);
    if (slot.empty())
        return DsErr::RecordNotFound;
    std::memcpy(buffer.data(), slot.data(), slot.size());
    // Has to come before the caller asks RecordAccepted(), so that the filter judges this record
    // and not the previous one.
    m_header->SetCurrentRecord(slot);
    return DsErr::Ok;
}

void TDsCustomHandle::fillInfo(TDbfRecInfo *info, uint8_t status) const
{
    // Callers may pass no info, as Locate() does.
    if (!info)
        return;
    info->RecNo = m_current;
    info->Status = status;
    info->Deleted = status == kRecordDeleted;
}

TDsResult TDsCustomHandle::ReadNext(std::span<uint8_t> buffer, TDbfRecInfo *info)
{
    if (const TDsResult r = checkBuffer(buffer))
        return r;
    const int32_t count = GetRecordCount();
    // Brings a position set by SetRecNo() back to the table's edge: with 5 records, 40 becomes 6
    // and the call reports EndOfFile.
    m_current = std::clamp(m_current, 0, count + 1);
    for (;;) {
        // The position stops at count + 1, so further calls keep reporting EndOfFile and
        // ReadPrior() still finds the last record.
        if (m_current <= count)
            ++m_current;
        if (m_current > count)
            return DsErr::EndOfFile;
        if (!m_cache.IsCached(m_current)) {
            if (const TDsResult r = loadBlock(m_current, Direction::Forward))
                return r;
        }
        if (copyFromCache(m_current, buffer) != DsErr::Ok)
            return DsErr::EndOfFile; // the file ends before the header says
        const uint8_t status = GetRecordStatus(buffer);
        fillInfo(info, status);
        // A record refused here has already been copied, so after EndOfFile the buffer and info
        // may hold one that was not accepted.
        if ((status == kRecordLive || m_showDeleted) && RecordAccepted())
            return DsErr::Ok;
    }
}

TDsResult TDsCustomHandle::ReadPrior(std::span<uint8_t> buffer, TDbfRecInfo *info)
{
    if (const TDsResult r = checkBuffer(buffer))
        return r;
    m_current = std::clamp(m_current, 0, GetRecordCount() + 1);
    for (;;) {
        // Mirrors ReadNext(): the position stops at 0, from where ReadNext() finds record 1 again.
        if (m_current >= 1)
            --m_current;
        if (m_current < 1)
            return DsErr::BeginOfFile;
        if (!m_cache.IsCached(m_current)) {
            if (const TDsResult r = loadBlock(m_current, Direction::Backward))
                return r;
        }
        if (copyFromCache(m_current, buffer) != DsErr::Ok)
            return DsErr::BeginOfFile; // the file ends before the header says
        const uint8_t status = GetRecordStatus(buffer);
        fillInfo(info, status);
        if ((status == kRecordLive || m_showDeleted) && RecordAccepted())
            return DsErr::Ok;
    }
}

TDsResult TDsCustomHandle::ReadCurrent(std::span<uint8_t> buffer, TDbfRecInfo *info)
{
    if (const TDsResult r = checkBuffer(buffer))
        return r;
    if (m_current > GetRecordCount())
        return DsErr::EndOfFile;
    if (m_current < 1)
        return DsErr::BeginOfFile;
    if (!m_cache.IsCached(m_current)) {
        if (const TDsResult r = loadBlock(m_current, Direction::Forward))
            return r;
    }
    if (copyFromCache(m_current, buffer) != DsErr::Ok)
        return DsErr::EndOfFile;
    const uint8_t status = GetRecordStatus(buffer);
    fillInfo(info, status);
    // The buffer is filled even for a deleted record. A refusal by the filter takes precedence and
    // is reported as EndOfFile.
    const TDsResult result = status == kRecordDeleted && !m_showDeleted ? DsErr::RecordDeleted : DsErr::Ok;
    return RecordAccepted() ? result : DsErr::EndOfFile;
}

TDsResult TDsCustomHandle::AppendRecord(std::span<const uint8_t> buffer, bool writeHeader)
{
    if (m_readOnly)
        return DsErr::TableReadOnly;
    if (const TDsResult r = checkBuffer(buffer))
        return r;
    const int32_t count = GetRecordCount();
    if (count >= TDsCustomHeader::kMaxRecordCount)
        return DsErr::CannotWriteFile;
    const int32_t recNo = count + 1;
    const size_t size = size_t(GetRecordSize());
    // The first record of a batch fixes where it is written and which count a failure returns to;
    // later ones only extend it.
    if (m_pending.empty()) {
        m_pendingOffset = GetRecordOffset(recNo);
        m_countBeforePending = count;
    }
    m_pending.insert(m_pending.end(), buffer.begin(), buffer.begin() + std::ptrdiff_t(size));
    // Raised before the file holds the record, so that the next append gets the next number;
    // writePending() lowers it again on failure.
    m_header->SetRecordCount(recNo);
    // Without a held header each append is written at once; with one, records wait until
    // kPendingBytes are gathered.
    if (!m_headerHeld || m_pending.size() >= kPendingBytes) {
        if (const TDsResult r = writePending(writeHeader && !m_headerHeld))
            return r;
    }
    m_current = recNo;

    if (m_cache.Capacity() > 0) {
        // The record joins the cached block only if it directly follows it and there is room: with
        // 4 to 6 cached and a capacity of 10, record 7 makes it 4 to 7. Otherwise the block starts
        // anew with this record alone.
        const bool extends = m_cache.Count() > 0 && int64_t(m_cache.First()) + m_cache.Count() == recNo &&
                             m_cache.Count() < m_cache.Capacity();
        if (extends)
            m_cache.SetBlock(m_cache.First(), m_cache.Count() + 1);
        else
            m_cache.SetBlock(recNo, 1);
        std::memcpy(m_cache.Slot(recNo).data(), buffer.data(), size);
    }
    return DsErr::Ok;
}

TDsResult TDsCustomHandle::writePending(bool writeHeader)
{
    if (m_pending.empty())
        return DsErr::Ok;
    // The records and the end mark go down first, the count in the header
    // last; whatever fails puts the file and the count back, so a retry stores
    // each record once.
    const std::span<const uint8_t> mark = RecordsEndMark();
    // Taken before the mark is added, because the next append starts where the mark stands and
    // writes over it.
    const int64_t recordsEnd = m_pendingOffset + int64_t(m_pending.size());
    m_pending.insert(m_pending.end(), mark.begin(), mark.end());
    // Must precede the write, since it saves the bytes the write is about to cover.
    FileTail previous(m_file, m_pendingOffset, m_pending.size(), mark, m_ownMarkOffset == m_pendingOffset);
    // Stays -1 if anything below fails, so the next append reads the tail of the file instead of
    // assuming the mark is there.
    m_ownMarkOffset = -1;
    TDsResult result =
        m_file.WriteAt(m_pendingOffset, m_pending.data(), m_pending.size()) == int64_t(m_pending.size())
            ? DsErr::Ok
            : DsErr::CannotWriteFile;
    // Emptied on failure too: the batch is not kept for another try, and the caller has to append
    // again.
    m_pending.clear();
    if (result == DsErr::Ok && writeHeader)
        result = m_header->WriteHeaderRecord();
    if (result != DsErr::Ok) {
        const bool earlierTakenBack = GetRecordCount() > m_countBeforePending + 1;
        m_header->SetRecordCount(m_countBeforePending);
        // Needed only where this call may have written the raised count.
        if (writeHeader)
            m_header->WriteHeaderRecord();
        previous.Restore();
        if (earlierTakenBack) {
            // Records reported stored are gone again: nothing of them may be read.
            m_cache.SetBlock(0, 0);
            m_header->SetCurrentRecord({});
            m_current = std::min(m_current, m_countBeforePending + 1);
        }
        return result;
    }
    m_ownMarkOffset = recordsEnd;
    return DsErr::Ok;
}

TDsResult TDsCustomHandle::FlushAppends()
{
    // Leaves the header alone. Outside a held header nothing is pending, as AppendRecord() writes
    // at once.
    return writePending(false);
}

void TDsCustomHandle::HoldHeader()
{
    m_headerHeld = true;
    // Lets ReleaseHeader() see whether the count has changed and skip a needless write.
    m_countWhenHeld = GetRecordCount();
}

TDsResult TDsCustomHandle::ReleaseHeader()
{
    if (!m_headerHeld)
        return DsErr::Ok;
    // Ended before the flush, so a failed write does not leave the header held.
    m_headerHeld = false;
    if (const TDsResult r = writePending(false))
        return r;
    // The header follows the flush, so a new count reaches the file after the records it counts.
    return GetRecordCount() == m_countWhenHeld ? DsErr::Ok : m_header->WriteHeaderRecord();
}

TDsResult TDsCustomHandle::UpdateRecord(std::span<const uint8_t> buffer)
{
    if (m_readOnly)
        return DsErr::TableReadOnly;
    if (const TDsResult r = checkBuffer(buffer))
        return r;
    // A position before the first or after the last record would write over the
    // header or past the records.
    if (!isRecordPosition(m_current))
        return DsErr::NotCurrentRecord;
    // The current record may itself be pending; flushed later, its older bytes would overwrite
    // this update.
    if (const TDsResult r = FlushAppends())
        return r;
    const size_t size = size_t(GetRecordSize());
    if (m_file.WriteAt(GetRecordOffset(m_current), buffer.data(), size) != int64_t(size))
        return DsErr::CannotWriteFile;
    // The cached copy changes only after the write succeeded, so a failed update leaves the old
    // record in it.
    const std::span<uint8_t> slot = m_cache.Slot(m_current);
    if (!slot.empty())
        std::memcpy(slot.data(), buffer.data(), size);
    return DsErr::Ok;
}

// Deleting and recalling both end here. No record is moved or removed, so record numbers and the
// count stay as they are.
TDsResult TDsCustomHandle::writeStatus(uint8_t status, bool writeHeader)
{
    if (m_readOnly)
        return DsErr::TableReadOnly;
    if (!isRecordPosition(m_current))
        return DsErr::NotCurrentRecord;
    if (const TDsResult r = FlushAppends())
        return r;
    if (const TDsResult r = WriteRecordStatus(m_current, status))
        return r;
    const std::span<uint8_t> slot = m_cache.Slot(m_current);
    if (!slot.empty())
        SetRecordStatus(slot, status);
    return writeHeader ? m_header->WriteHeaderRecord() : DsErr::Ok;
}

TDsResult TDsCustomHandle::DeleteRecord(bool writeHeader)
{
    return writeStatus(kRecordDeleted, writeHeader);
}

TDsResult TDsCustomHandle::RecallRecord(bool writeHeader)
{
    return writeStatus(kRecordLive, writeHeader);
}

TDsResult TDsCustomHandle::Locate(const QString &keyFields, const QVariant &keyValues, uint8_t options)
{
    std::vector<TDsLocateKey> keys;
    // Resolved before the position moves, so bad keys leave it where it was.
    if (const TDsResult r = TDsLocateMatcher::ResolveKeys(*m_header, keyFields, keyValues, keys))
        return r;
    const TDsLocateMatcher matcher(std::move(keys), options);
    const int32_t remembered = m_current;
    // The record found is not handed out; the position stays on it, and ReadCurrent() fetches it.
    std::vector<uint8_t> record(static_cast<size_t>(GetRecordSize()));
    GoTop();
    // Searching through ReadNext() applies the filter and the setting for deleted records to the
    // search as well.
    while (ReadNext(record, nullptr) == DsErr::Ok) {
        if (matcher.Accepts(*this, record))
            return DsErr::Ok;
    }
    m_current = remembered;
    return DsErr::RecordNotFound;
}

void TDsCustomHandle::SetCodePage(CP_TYPE value)
{
    m_codePage = value;
    // Without a header yet, only the code page is remembered.
    if (m_header)
        m_header->SetTranslation(TranslationOf(value));
}

// The leading :: in the body selects the free function; a plain name would find this member
// instead.
void TDsCustomHandle::TranslateFromFile(std::span<uint8_t> text) const
{
    ::TranslateFromFile(m_codePage, text);
}

void TDsCustomHandle::TranslateToFile(std::span<uint8_t> text) const
{
    ::TranslateToFile(m_codePage, text);
}

TDsResult TDsCustomHandle::SetFilter(const QString &text, uint8_t options)
{
    if (text.isEmpty()) {
        ClearFilter();
        return DsErr::Ok;
    }
    // Built and checked before anything is replaced, so a refused text keeps
    // the filter that was in force.
    m_filter = std::make_unique<TDsExpressionFilter>(*m_header, text, options);
    m_filterText = text;
    m_filterOptions = options;
    return DsErr::Ok;
}

void TDsCustomHandle::SetRecordFilter(std::unique_ptr<TDsRecordFilter> filter)
{
    m_filter = std::move(filter);
    // The text and options described the filter just replaced and would be misleading beside the
    // new one.
    m_filterText.clear();
    m_filterOptions = 0;
}

void TDsCustomHandle::ClearFilter()
{
    m_filterText.clear();
    m_filterOptions = 0;
    m_filter.reset();
}

bool TDsCustomHandle::RecordAccepted() const
{
    // Judges the record last made current, so a read has to come first.
    return !m_filter || m_filter->Accepts(*this, CurrentData());
}

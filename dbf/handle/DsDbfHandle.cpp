#include "dbf/handle/DsDbfHandle.h"

#include <algorithm>

namespace
{

constexpr uint8_t kDeletedFlag = '*';
constexpr uint8_t kLiveFlag = ' ';
constexpr int kDefaultCacheRecords = 100;

} // namespace

// Opening never creates: a create flag here would only wipe the table it names.
TDbfHandle::TDbfHandle(const QString &path, bool readOnly, bool exclusive, const TDbfOptions *options)
    : TDsCustomHandle(path, readOnly, exclusive, false)
{
    if (Status() != DsErr::Ok)
        return;
    SetHeader(std::make_unique<TDbfHeader>(File()));
    if (const TDsResult r = Header().ReadHeader()) {
        SetStatus(r);
        return;
    }
    SetCacheSize(options ? std::max(options->BufferRecords, 1) : kDefaultCacheRecords);
    SetShowDeleted(options && options->ShowDeleted);
    SetCodePage(options ? options->CodePage : ascii_ANSI);
    SetStatus(m_blob.Open());
}

TDbfHandle::TDbfHandle(NewTable, const QString &path, const TDbfOptions *options)
    : TDsCustomHandle(path, false, true, options && options->Create)
{
    SetHeader(std::make_unique<TDbfHeader>(File()));
    m_requestedLevel = options ? options->Level : 4;
    SetCodePage(options ? options->CodePage : ascii_ANSI);
    DbfHeader().InitNewHeader(m_requestedLevel, CodePage()); // no fields yet: cannot overflow
}

std::unique_ptr<TDbfHandle> TDbfHandle::CreateNew(const QString &path, const TDbfOptions *options)
{
    return std::unique_ptr<TDbfHandle>(new TDbfHandle(NewTable{}, path, options));
}

TDbfHandle::~TDbfHandle()
{
    // Records still waiting in a run of appends are stored, with the header;
    // here, while the format's end mark is still known.
    ReleaseHeader();
}

TDsResult TDbfHandle::AddField(std::string_view name, plat::FieldType dataType, bool required, int precision,
                               int size)
{
    TDbfHeader &header = DbfHeader();
    auto field = std::make_unique<TDbfField>(header, uint16_t(header.FieldCount() + 1), header.Level());
    if (const TDsResult r = field->Describe(name, dataType, required, precision, size))
        return r;
    header.AddFieldObject(std::move(field));
    return DsErr::Ok;
}

TDsResult TDbfHandle::WriteNewHeader()
{
    if (Status() != DsErr::Ok)
        return Status();
    TDbfHeader &header = DbfHeader();
    header.CalcFieldOffsets();
    if (const TDsResult r = header.InitNewHeader(m_requestedLevel, CodePage()))
        return r;
    return header.WriteHeader();
}

uint8_t TDbfHandle::GetRecordStatus(std::span<const uint8_t> record) const
{
    return !record.empty() && record[0] == kDeletedFlag ? kRecordDeleted : kRecordLive;
}

void TDbfHandle::SetRecordStatus(std::span<uint8_t> record, uint8_t status) const
{
    if (!record.empty())
        record[0] = status == kRecordDeleted ? kDeletedFlag : kLiveFlag;
}

TDsResult TDbfHandle::WriteRecordStatus(int32_t recNo, uint8_t status)
{
    const uint8_t flag = status == kRecordDeleted ? kDeletedFlag : kLiveFlag;
    return File().WriteAt(GetRecordOffset(recNo), &flag, 1) == 1 ? DsErr::Ok : DsErr::CannotWriteFile;
}

std::span<const uint8_t> TDbfHandle::RecordsEndMark() const
{
    static constexpr uint8_t mark[] = {TDbfHeader::kEndOfFileMark};
    return mark;
}

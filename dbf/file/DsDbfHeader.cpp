/*
 * Reads, checks, builds and writes the header of a dBase table. The fixed part stays in m_record
 * as raw bytes, and the getters decode sizes and counts from it on each call, so a change there
 * takes effect at once in memory but reaches the file only through a write. ReadHeader goes from
 * the fixed part to the field descriptors and then checks that the fields fit the record. For a
 * new table the fields are described first, InitNewHeader derives the sizes from them, and
 * WriteHeader stores everything.
 */
#include "dbf/file/DsDbfHeader.h"

#include "dbf/file/DsFile.h"

#include <QDate>
#include <algorithm>
#include <cstring>
#include <limits>

namespace
{

constexpr uint8_t kDescriptorTerminator = 0x0D;

// Built byte by byte with the lowest first, so the result does not depend on the machine's byte
// order. In read16 the bytes 41 01 give 0x0141, or 321.
uint32_t read32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t read16(const uint8_t *p)
{
    return uint16_t(p[0] | p[1] << 8);
}

void write32(uint8_t *p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(value >> (8 * i));
}

void write16(uint8_t *p, uint16_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}

// The version byte of a new table; tables are created without memo fields.
// A table with memo fields names its memo file's kind in the version byte.
uint8_t newVersion(int requestedLevel, bool withMemo)
{
    // The requested level is not on the scale of DbfLevel: a request for 7 gives 0x04 or 0x8C,
    // which DbfLevel reports as 4.
    switch (requestedLevel) {
    case 3:
        return withMemo ? 0x83 : 0x03;
    case 4:
        return withMemo ? 0x8B : 0x03;
    case 5:
        return withMemo ? 0x8B : 0x05;
    case 7:
        return withMemo ? 0x8C : 0x04;
    default:
        return 0x03;
    }
}

} // namespace

int DbfLevel(uint8_t version, uint8_t languageDriver)
{
    // Version 0x03 stands for two levels, told apart by the language driver byte. An unknown
    // version gives 0, which ReadHeader refuses.
    switch (version) {
    case 0x03:
        return languageDriver == 0 ? 1 : 2;
    case 0x83:
        return 1;
    case 0x8B:
        return 2;
    case 0x05:
        return 3;
    case 0x04:
    case 0x8C:
        return 4;
    case 0x02:
    case 0x30:
    case 0xF5:
        return 5;
    default:
        return 0;
    }
}

TDbfHeader::TDbfHeader(TDsFile &file) : TDsCustomHeader(file) {}

int TDbfHeader::GetHeaderSize() const
{
    return read16(&m_record[8]);
}

int TDbfHeader::GetRecordSize() const
{
    return read16(&m_record[10]);
}

int32_t TDbfHeader::GetRecordCount() const
{
    return int32_t(read32(&m_record[4]));
}

void TDbfHeader::SetRecordCount(int32_t count)
{
    write32(&m_record[4], uint32_t(count));
}

std::string TDbfHeader::DriverName() const
{
    if (Level() != 4)
        return {};
    const auto *begin = reinterpret_cast<const char *>(&m_record[32]);
    return std::string(begin, std::find(begin, begin + 32, '\0'));
}

TDsResult TDbfHeader::readHeaderRecord()
{
    // The first part must be in m_record before Level() is asked, because it holds the version
    // byte that decides whether a longer header follows.
    if (File().ReadAt(0, m_record.data(), kHeaderRecordSize) != kHeaderRecordSize)
        return DsErr::CannotReadFile;
    if (Level() == 4) {
        const size_t extension = kLevel4HeaderRecordSize - kHeaderRecordSize;
        if (File().ReadAt(kHeaderRecordSize, &m_record[kHeaderRecordSize], extension) != int64_t(extension))
            return DsErr::CannotReadFile;
    }
    return DsErr::Ok;
}

TDsResult TDbfHeader::readFieldDescriptors()
{
    // The records begin at the header size; a header that ends inside its own
    // record, or that the file does not hold, is damaged.
    const int start = GetHeaderRecordSize();
    const int headerSize = GetHeaderSize();
    if (headerSize < start)
        return DsErr::InvalidDatabaseFile;
    std::vector<uint8_t> area(size_t(headerSize - start));
    const int64_t got = File().ReadAt(start, area.data(), area.size());
    if (got < 0)
        return DsErr::CannotReadFile;
    if (got != int64_t(area.size()))
        return DsErr::InvalidDatabaseFile;

    const size_t step = size_t(DescriptorSize());
    // Byte 0 of a record is its deletion mark, so the first field begins at 1.
    uint16_t offset = 1;
    // The list ends at the terminator or, when there is none, at the end of the header.
    for (size_t pos = 0; pos < area.size() && area[pos] != kDescriptorTerminator; pos += step) {
        if (area.size() - pos < step)
            return DsErr::InvalidDatabaseFile; // a descriptor cut off by the header's end
        auto field = std::make_unique<TDbfField>(*this, uint16_t(FieldCount() + 1), Level(),
                                                 std::span<const uint8_t>(area).subspan(pos, step));
        field->SetOffset(offset);
        offset = uint16_t(offset + field->GetLength());
        AddFieldObject(std::move(field));
    }
    return DsErr::Ok;
}

TDsResult TDbfHeader::checkRecordLayout() const
{
    const int recordSize = GetRecordSize();
    if (recordSize < 1 || GetRecordCount() < 0 || GetRecordCount() > kMaxRecordCount)
        return DsErr::InvalidDatabaseFile;
    // A field that starts at 1 with length 10 needs a record of at least 11 bytes. The binary
    // letters must have their exact length because TDbfField decodes four or eight bytes without
    // testing for them.
    for (int i = 0; i < FieldCount(); ++i) {
        const TDbfField &field = DbfField(i);
        if (field.GetLength() == 0 || field.Offset() + field.GetLength() > recordSize)
            return DsErr::InvalidDatabaseFile;
        const char letter = field.GetTypeLetter();
        const int binaryLength = letter == 'I' || letter == '+' ? 4 : letter == '@' ? 8 : 0;
        if (binaryLength && field.GetLength() != binaryLength)
            return DsErr::InvalidDatabaseFile;
    }
    return DsErr::Ok;
}

TDsResult TDbfHeader::ReadHeader()
{
    if (const TDsResult r = readHeaderRecord())
        return r;
    // The level fixes the descriptor size, so it has to be known before the descriptors are read.
    if (Level() == 0)
        return DsErr::InvalidDatabaseFile;
    if (IsEncrypted())
        return DsErr::TableCrypted;
    if (const TDsResult r = readFieldDescriptors())
        return r;
    return checkRecordLayout();
}

TDsResult TDbfHeader::WriteHeaderRecord()
{
    const int64_t size = GetHeaderRecordSize();
    if (File().WriteAt(0, m_record.data(), size_t(size)) != size)
        return DsErr::CannotWriteFile;
    return DsErr::Ok;
}

TDsResult TDbfHeader::writeFieldDescriptors()
{
    int64_t position = GetHeaderRecordSize();
    for (int i = 0; i < FieldCount(); ++i) {
        const std::span<const uint8_t> descriptor = DbfField(i).Descriptor();
        if (File().WriteAt(position, descriptor.data(), descriptor.size()) != int64_t(descriptor.size()))
            return DsErr::CannotWriteFile;
        position += int64_t(descriptor.size());
    }
    return DsErr::Ok;
}

TDsResult TDbfHeader::writeEndMarks()
{
    const int64_t headerSize = GetHeaderSize();
    // The terminator takes the header's last byte, just behind the descriptors of a header sized
    // by InitNewHeader. It is written only while the table has no records.
    if (GetRecordCount() == 0 && File().WriteAt(headerSize - 1, &kDescriptorTerminator, 1) != 1)
        return DsErr::CannotWriteFile;
    // Computed in 64 bits, since count times record size can exceed 32. A header of 97 bytes with
    // three records of 11 puts the mark at 97 + 33 = 130.
    const int64_t end = headerSize + int64_t(GetRecordCount()) * GetRecordSize();
    if (File().WriteAt(end, &kEndOfFileMark, 1) != 1)
        return DsErr::CannotWriteFile;
    return DsErr::Ok;
}

TDsResult TDbfHeader::WriteHeader()
{
    if (const TDsResult r = WriteHeaderRecord())
        return r;
    if (const TDsResult r = writeFieldDescriptors())
        return r;
    return writeEndMarks();
}

// Lays the fields end to end behind the deletion mark: lengths 10 and 8 give offsets 1 and 11. Has
// to run again when a length changes, since the setters leave offsets alone.
void TDbfHeader::CalcFieldOffsets()
{
    int offset = 1;
    for (int i = 0; i < FieldCount(); ++i) {
        Fields(i)->SetOffset(uint16_t(offset));
        offset += Fields(i)->GetLength();
    }
}

TDsResult TDbfHeader::InitNewHeader(int requestedLevel, CP_TYPE codePage)
{
    bool withMemo = false;
    // The fields must have their final letters and lengths by now, because the version byte and
    // both sizes follow from them.
    for (int i = 0; i < FieldCount(); ++i)
        withMemo = withMemo || IsMemoLetter(Fields(i)->GetTypeLetter());
    // Clearing the record also sets the record count to 0.
    m_record.fill(0);
    m_record[0] = newVersion(requestedLevel, withMemo);
    const int level = Level(); // the language-driver byte is still 0 here
    const QDate today = QDate::currentDate();
    m_record[1] = uint8_t(today.year() - 1900);
    m_record[2] = uint8_t(today.month());
    m_record[3] = uint8_t(today.day());

    // Summed in 64 bits and compared before narrowing, because the header keeps both sizes in 16
    // bits and a larger sum would wrap unnoticed.
    int64_t recordSize = 1;
    for (int i = 0; i < FieldCount(); ++i)
        recordSize += Fields(i)->GetLength();
    const int64_t headerSize = int64_t(GetHeaderRecordSize()) + int64_t(FieldCount()) * DescriptorSize() + 1;
    if (recordSize > std::numeric_limits<uint16_t>::max() ||
        headerSize > std::numeric_limits<uint16_t>::max())
        return DsErr::TooManyFields;
    write16(&m_record[8], uint16_t(headerSize));
    write16(&m_record[10], uint16_t(recordSize));

    const TDsCodePageInfo &info = CodePageInfo(codePage);
    m_record[29] = level == 1 || level == 4 ? 0 : info.LanguageDriver;
    // At most eight bytes are copied; the zeros from the fill above end the name for DriverName.
    if (level == 4)
        std::memcpy(&m_record[32], info.DriverName, std::min<size_t>(std::strlen(info.DriverName), 8));
    return DsErr::Ok;
}

#include "dbf/DsDbfField.h"

#include "dbf/DsCustomHandle.h"
#include "dbf/DsDbUtils.h"
#include "dbf/DsDbfHeader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

using plat::FieldType;

namespace
{

// Descriptor layouts: below level 4 and at level 4.
struct Layout {
    size_t nameSize;
    size_t letter;
    size_t length;
    size_t decimals;
};
constexpr Layout kNarrow{11, 11, 16, 17};
constexpr Layout kWide{32, 32, 33, 34};

constexpr size_t kMaxNameLength = 10;
constexpr size_t kMaxNumberText = 31;
constexpr int64_t kMsPerDay = 86400000;
// Julian day of the day before 1 January of year 1: time-stamp dates count from 1.
constexpr int64_t kTimeStampJulianBase = 1721425;

bool allBytes(std::span<const uint8_t> bytes, uint8_t b)
{
    return std::all_of(bytes.begin(), bytes.end(), [b](uint8_t x) { return x == b; });
}

std::string_view trimmedText(std::span<const uint8_t> bytes)
{
    std::string_view text(reinterpret_cast<const char *>(bytes.data()),
                          std::min(bytes.size(), kMaxNumberText));
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

// The decimal number of a field's text; 0 when it is not one.
double numberOfText(std::span<const uint8_t> bytes)
{
    const std::string_view text = trimmedText(bytes);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return 0;
    return value;
}

int32_t integerOfText(std::span<const uint8_t> bytes)
{
    const std::string_view text = trimmedText(bytes);
    int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return 0;
    return value;
}

QDate dateOfText(std::span<const uint8_t> bytes)
{
    if (bytes.size() != 8 ||
        !std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b >= '0' && b <= '9'; }))
        return {};
    auto number = [&](size_t from, size_t count) {
        int n = 0;
        for (size_t i = from; i < from + count; ++i)
            n = n * 10 + (bytes[i] - '0');
        return n;
    };
    return QDate(number(0, 4), number(4, 2), number(6, 2));
}

uint32_t bigEndian32(std::span<const uint8_t> bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

void putBigEndian32(uint32_t value, std::span<uint8_t> bytes)
{
    for (int i = 3; i >= 0; --i) {
        bytes[size_t(i)] = uint8_t(value);
        value >>= 8;
    }
}

QDateTime dateTimeOfMilliseconds(double ms)
{
    const int64_t total = int64_t(std::llround(ms));
    int64_t days = total / kMsPerDay;
    int64_t rest = total % kMsPerDay;
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    return QDateTime(QDate::fromJulianDay(days + kTimeStampJulianBase),
                     QTime::fromMSecsSinceStartOfDay(int(rest)), Qt::UTC);
}

double millisecondsOfDateTime(const QDateTime &stamp)
{
    const int64_t days = stamp.date().toJulianDay() - kTimeStampJulianBase;
    return double(days * kMsPerDay + stamp.time().msecsSinceStartOfDay());
}

// value written with the field's decimals, right-aligned in width characters; 56
// when it does not fit (digits are never dropped).
TDsResult formatNumber(double value, int decimals, std::span<uint8_t> bytes)
{
    if (!std::isfinite(value))
        return DsErr::InvalidParameter;
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return DsErr::InvalidFieldSize;
    std::string_view formatted(text, size_t(result.ptr - text));
    if (formatted.front() == '-' && formatted.find_first_not_of("-0.") == std::string_view::npos)
        formatted.remove_prefix(1); // no "-0.00"
    if (formatted.size() > bytes.size())
        return DsErr::InvalidFieldSize;
    std::memcpy(bytes.data() + bytes.size() - formatted.size(), formatted.data(), formatted.size());
    return DsErr::Ok;
}

} // namespace

bool IsMemoLetter(char letter)
{
    return letter == 'M' || letter == 'B' || letter == 'P' || letter == 'G';
}

plat::FieldType DataTypeOfLetter(char letter)
{
    switch (letter) {
    case 'C':
        return FieldType::String;
    case 'D':
        return FieldType::Date;
    case 'N':
    case 'F':
    case 'O':
        return FieldType::Float;
    case 'L':
        return FieldType::Boolean;
    case 'I':
        return FieldType::Integer;
    case '+':
        return FieldType::AutoInc;
    case '@':
        return FieldType::DateTime;
    case 'M':
        return FieldType::Memo;
    case 'B':
        return FieldType::TypedBinary;
    case 'P':
        return FieldType::Graphic;
    case 'G':
        return FieldType::DBaseOle;
    case 'T':
        return FieldType::Time;
    case 'Y':
        return FieldType::Currency;
    default:
        return FieldType::Unknown;
    }
}

TDbfField::TDbfField(TDbfHeader &header, uint16_t fieldNo, std::span<const uint8_t> descriptor)
    : TDsCustomField(header, fieldNo)
{
    std::copy_n(descriptor.begin(), std::min(descriptor.size(), m_descriptor.size()), m_descriptor.begin());
}

bool TDbfField::wideLayout() const
{
    return static_cast<const TDbfHeader &>(Header()).Level() == 4;
}

std::span<const uint8_t> TDbfField::Descriptor() const
{
    return std::span<const uint8_t>(m_descriptor).first(wideLayout() ? 48 : 32);
}

int TDbfField::GetDecimals() const
{
    return m_descriptor[(wideLayout() ? kWide : kNarrow).decimals];
}

std::string TDbfField::GetName() const
{
    const size_t area = (wideLayout() ? kWide : kNarrow).nameSize;
    const auto *begin = reinterpret_cast<const char *>(m_descriptor.data());
    std::string name(begin, std::find(begin, begin + area, '\0'));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

char TDbfField::GetTypeLetter() const
{
    return char(m_descriptor[(wideLayout() ? kWide : kNarrow).letter]);
}

int TDbfField::GetLength() const
{
    return m_descriptor[(wideLayout() ? kWide : kNarrow).length];
}

plat::FieldType TDbfField::GetDataType() const
{
    return DataTypeOfLetter(GetTypeLetter());
}

void TDbfField::SetDecimals(int decimals)
{
    m_descriptor[(wideLayout() ? kWide : kNarrow).decimals] = uint8_t(decimals);
}

void TDbfField::SetName(std::string_view name)
{
    const size_t area = (wideLayout() ? kWide : kNarrow).nameSize;
    std::fill_n(m_descriptor.begin(), area, uint8_t(0));
    std::copy_n(name.begin(), std::min(name.size(), area - 1), m_descriptor.begin());
}

void TDbfField::SetTypeLetter(char letter)
{
    m_descriptor[(wideLayout() ? kWide : kNarrow).letter] = uint8_t(letter);
}

void TDbfField::SetLength(int length)
{
    m_descriptor[(wideLayout() ? kWide : kNarrow).length] = uint8_t(length);
}

bool TDbfField::isNull(std::span<const uint8_t> bytes) const
{
    switch (GetTypeLetter()) {
    case 'I':
    case '+':
    case '@':
        return allBytes(bytes, 0);
    case 'L': {
        // Only T, Y, F and N are values; a blank or anything else is none.
        const char c = bytes.empty() ? ' ' : char(bytes[0]);
        return c != 'T' && c != 'Y' && c != 'F' && c != 'N';
    }
    case 'D':
        return !dateOfText(bytes).isValid();
    default:
        return allBytes(bytes, ' ');
    }
}

void TDbfField::decode(std::span<const uint8_t> bytes, TDsFieldValue &value) const
{
    switch (GetTypeLetter()) {
    case 'C': {
        std::string text(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t(0)));
        Header().Handle().TranslateFromFile(
            std::span<uint8_t>(reinterpret_cast<uint8_t *>(text.data()), text.size()));
        while (text.size() > 1 && text.back() == ' ')
            text.pop_back();
        value = std::move(text);
        break;
    }
    case 'D':
        value = dateOfText(bytes);
        break;
    case 'N':
    case 'F':
        value = numberOfText(bytes);
        break;
    case 'O': {
        double number = 0;
        std::memcpy(&number, bytes.data(), std::min(bytes.size(), sizeof number));
        value = number;
        break;
    }
    case 'L':
        value = bytes[0] == 'T' || bytes[0] == 'Y';
        break;
    case 'I':
    case '+':
        value = int32_t(bigEndian32(bytes) ^ 0x80000000u);
        break;
    case '@': {
        uint64_t bits = 0;
        std::memcpy(&bits, bytes.data(), sizeof bits);
        bits = SwapInt64(bits);
        double ms = 0;
        std::memcpy(&ms, &bits, sizeof ms);
        value = dateTimeOfMilliseconds(ms);
        break;
    }
    case 'M':
    case 'B':
    case 'P':
        value = integerOfText(bytes);
        break;
    default:
        value = std::string(bytes.begin(), bytes.end());
        break;
    }
}

bool TDbfField::GetData(std::span<const uint8_t> record, TDsFieldValue *value) const
{
    if (record.empty())
        record = std::as_const(Header().Handle()).CurrentData();
    const size_t length = size_t(GetLength());
    if (record.size() < size_t(Offset()) + length)
        return true; // no record to decode
    const std::span<const uint8_t> bytes = record.subspan(Offset(), length);
    const bool null = isNull(bytes);
    if (value && !(null && (GetTypeLetter() == 'L' || GetTypeLetter() == 'D')))
        decode(bytes, *value);
    return null;
}

TDsResult TDbfField::encode(const TDsFieldValue &value, std::span<uint8_t> bytes) const
{
    const char letter = GetTypeLetter();
    if (IsMemoLetter(letter))
        return DsErr::FieldReadOnly;
    switch (letter) {
    case 'C': {
        const auto *text = std::get_if<std::string>(&value);
        if (!text)
            return DsErr::InvalidParameter;
        const std::string_view chars(text->data(), std::min(text->find('\0'), text->size()));
        const size_t count = std::min(chars.size(), bytes.size());
        std::memcpy(bytes.data(), chars.data(), count);
        Header().Handle().TranslateToFile(bytes.first(count));
        return DsErr::Ok;
    }
    case 'D': {
        const auto *date = std::get_if<QDate>(&value);
        if (!date || !date->isValid() || date->year() < 1 || date->year() > 9999 || bytes.size() < 8)
            return DsErr::InvalidParameter;
        const QByteArray text = QByteArray::number(date->year()).rightJustified(4, '0') +
                                QByteArray::number(date->month()).rightJustified(2, '0') +
                                QByteArray::number(date->day()).rightJustified(2, '0');
        std::memcpy(bytes.data(), text.constData(), 8);
        return DsErr::Ok;
    }
    case 'N':
    case 'F':
    case 'O': {
        double number;
        if (const auto *d = std::get_if<double>(&value))
            number = *d;
        else if (const auto *i = std::get_if<int32_t>(&value))
            number = *i;
        else
            return DsErr::InvalidParameter;
        if (letter != 'O')
            return formatNumber(number, GetDecimals(), bytes);
        std::memcpy(bytes.data(), &number, std::min(bytes.size(), sizeof number));
        return DsErr::Ok;
    }
    case 'L': {
        const auto *flag = std::get_if<bool>(&value);
        if (!flag || bytes.empty())
            return DsErr::InvalidParameter;
        bytes[0] = *flag ? 'T' : 'F';
        return DsErr::Ok;
    }
    case 'I':
    case '+': {
        const auto *integer = std::get_if<int32_t>(&value);
        if (!integer || bytes.size() < 4)
            return DsErr::InvalidParameter;
        if (*integer == std::numeric_limits<int32_t>::min())
            return DsErr::InvalidFieldSize; // its coding is the null mark
        putBigEndian32(uint32_t(*integer) ^ 0x80000000u, bytes);
        return DsErr::Ok;
    }
    case '@': {
        const auto *stamp = std::get_if<QDateTime>(&value);
        if (!stamp || !stamp->isValid() || bytes.size() < 8)
            return DsErr::InvalidParameter;
        const double ms = millisecondsOfDateTime(*stamp);
        uint64_t bits = 0;
        std::memcpy(&bits, &ms, sizeof bits);
        bits = SwapInt64(bits);
        std::memcpy(bytes.data(), &bits, sizeof bits);
        return DsErr::Ok;
    }
    default: {
        const auto *raw = std::get_if<std::string>(&value);
        if (!raw)
            return DsErr::InvalidParameter;
        std::memcpy(bytes.data(), raw->data(), std::min(raw->size(), bytes.size()));
        return DsErr::Ok;
    }
    }
}

TDsResult TDbfField::PutData(const TDsFieldValue *value, std::span<uint8_t> record)
{
    if (record.empty())
        record = Header().Handle().CurrentData();
    const size_t length = size_t(GetLength());
    if (record.size() < size_t(Offset()) + length)
        return DsErr::InvalidParameter;
    const std::span<uint8_t> bytes = record.subspan(Offset(), length);
    // Written into a scratch copy so that a refused value leaves the field as it was.
    std::vector<uint8_t> coded(length, ' ');
    const char letter = GetTypeLetter();
    if (!value) {
        if (letter == 'I' || letter == '+' || letter == '@')
            std::fill(coded.begin(), coded.end(), uint8_t(0));
    } else if (const TDsResult r = encode(*value, coded)) {
        return r;
    }
    std::copy(coded.begin(), coded.end(), bytes.begin());
    return DsErr::Ok;
}

TDsResult TDbfField::Describe(std::string_view name, plat::FieldType dataType, bool /*required*/,
                              int precision, int size)
{
    if (name.size() > kMaxNameLength)
        return DsErr::InvalidFieldName;
    const int level = static_cast<const TDbfHeader &>(Header()).Level();
    const bool wide = level == 4;
    char letter = 'C';
    int length = 10;
    int decimals = 0;
    switch (dataType) {
    case FieldType::String:
    case FieldType::WideString:
        if (size < 1 || size > 255)
            return DsErr::InvalidFieldSize; // a table with a field of no length does not open
        length = size;
        break;
    case FieldType::Smallint:
    case FieldType::Word:
        letter = 'N';
        length = 6;
        break;
    case FieldType::Integer:
        letter = wide ? 'I' : 'N';
        length = wide ? 4 : 11;
        break;
    case FieldType::AutoInc:
        letter = wide ? '+' : 'N';
        length = wide ? 4 : 11;
        break;
    case FieldType::Boolean:
        letter = 'L';
        length = 1;
        break;
    case FieldType::Float:
    case FieldType::Currency:
        letter = wide ? 'O' : 'N';
        length = wide ? 8 : (level == 1 ? 19 : 20);
        decimals = wide ? 0 : 4;
        break;
    case FieldType::BCD:
    case FieldType::FMTBcd:
        letter = 'N';
        if ((size >= 0 && precision - size >= 2 && precision <= 20 && size <= 18) ||
            (precision == 1 && size == 0)) {
            length = precision;
            decimals = size;
        } else {
            length = 20;
            decimals = 4;
        }
        break;
    case FieldType::Date:
        letter = 'D';
        length = 8;
        break;
    case FieldType::Time:
        length = 11;
        break;
    case FieldType::DateTime:
        letter = wide ? '@' : 'C';
        length = wide ? 8 : 30;
        break;
    case FieldType::Blob:
    case FieldType::Memo:
    case FieldType::FmtMemo:
        letter = 'M';
        break;
    case FieldType::Graphic:
    case FieldType::TypedBinary:
        letter = level == 1 || level == 2 ? 'M' : 'B';
        break;
    case FieldType::DBaseOle:
        letter = level == 1 || level == 2 ? 'M' : (wide ? 'G' : 'B');
        break;
    default:
        break;
    }
    SetName(name);
    SetTypeLetter(letter);
    SetLength(length);
    SetDecimals(decimals);
    return DsErr::Ok;
}

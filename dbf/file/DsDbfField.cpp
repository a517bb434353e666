/*
 * Keeps one field's raw descriptor and converts the field's bytes in a record to and from typed
 * values. The type letter chooses the coding: text forms padded with blanks, or binary forms of
 * fixed size. GetData decodes and reports null, while PutData encodes into a scratch buffer and
 * copies it to the record once the value is accepted. Describe fills the descriptor of a new field
 * from a data type and the table's level. The setters change the descriptor and the cached letter
 * and length together, so both must go through them.
 */
#include "dbf/file/DsDbfField.h"

#include "dbf/file/DsDbUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

using plat::FieldType;

namespace
{

constexpr size_t kMaxNameLength = 10;
// Number conversions look at no more than this many bytes of a field; what stands after them is
// ignored.
constexpr size_t kMaxNumberText = 31;
constexpr int64_t kMsPerDay = 86400000;
// Julian day of the day before 1 January of year 1: time-stamp dates count from 1.
constexpr int64_t kTimeStampJulianBase = 1721425;

bool allBytes(std::span<const uint8_t> bytes, uint8_t b)
{
    return std::all_of(bytes.begin(), bytes.end(), [b](uint8_t x) { return x == b; });
}

constexpr uint64_t kEightBlanks = 0x2020202020202020u;

// Where the first zero byte is (bytes.size() when there is none), eight at a time.
size_t zeroByte(std::span<const uint8_t> bytes)
{
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        // memcpy reads the word at an address that need not be aligned for a uint64_t.
        std::memcpy(&word, bytes.data() + i, sizeof word);
        // Subtracting one from a zero byte sets its high bit, and ~word drops bytes that had that
        // bit already, so the result is non-zero exactly when the word holds a zero byte. A borrow
        // can also mark a byte next to it, so the position is left to the byte loop below.
        if ((word - kOnes) & ~word & kHighBits)
            break;
    }
    while (i < bytes.size() && bytes[i] != 0)
        ++i;
    return i;
}

// How many bytes are left when the blanks at the end are cut; 0 for all blanks.
// Looked for from the end, eight at a time: texts are padded with blanks and
// numbers are right-aligned, so either the padding or the first byte ends it.
size_t withoutTrailingBlanks(std::span<const uint8_t> bytes)
{
    size_t used = bytes.size();
    // A field of 20 bytes holding "AB" goes from 20 to 12 to 4 here, and the byte loop then stops
    // at 2.
    for (; used >= 8; used -= 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + used - 8, sizeof word);
        if (word != kEightBlanks)
            break;
    }
    while (used > 0 && bytes[used - 1] == ' ')
        --used;
    return used;
}

// Returns a view into the field's own bytes, valid only as long as they are. The text ends at a
// zero byte, and blanks go from both ends before the sign is looked at.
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
    // std::from_chars does not accept a leading plus sign, so it is taken off here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Up to 2^53 each whole number has an exact double, which the single division in plainDecimal
// depends on.
constexpr uint64_t kExactMantissa = uint64_t(1) << 53;

// Past the blanks at the start of bytes, eight at a time.
const uint8_t *skipBlanks(const uint8_t *p, const uint8_t *end)
{
    for (; end - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if (word != kEightBlanks)
            break;
    }
    while (p != end && *p == ' ')
        ++p;
    return p;
}

// The number of a field's text as fields hold it, [-]digits[.digits] between
// blanks, without the general conversion: digits that a double holds exactly,
// divided by an exact power of ten, round as that conversion would. false for
// any other text, which then takes the general way.
bool plainDecimal(std::span<const uint8_t> text, double &value)
{
    const uint8_t *const end = text.data() + text.size();
    const uint8_t *p = skipBlanks(text.data(), end);
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    uint64_t digits = 0;
    int digitCount = 0;
    int decimals = 0;
    bool point = false;
    for (; p != end; ++p) {
        // The subtraction is unsigned, so a character below '0' becomes a huge number and one
        // comparison rejects both sides.
        const unsigned digit = unsigned(*p) - '0';
        if (digit < 10) {
            // Nineteen decimal digits always fit in 64 bits; a twentieth might not, so the text is
            // left to the general conversion before digits can overflow. Leading zeros count too.
            if (++digitCount > 19)
                return false;
            digits = digits * 10 + digit;
            // Adds one for each digit after the point, since point converts to 0 or 1.
            decimals += point;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // Anything but blanks after the number, such as an exponent, sends the text the general way,
    // as does a text without a digit.
    if (skipBlanks(p, end) != end || digitCount == 0 || digits > kExactMantissa ||
        decimals >= int(std::size(kExactPowersOf10)))
        return false;
    // "  -12.50" arrives here as 1250 with two decimals, giving 1250 / 100 = 12.5, and the sign is
    // put on afterwards. Both operands are exact, so the result is rounded only once.
    value = double(digits) / kExactPowersOf10[decimals];
    if (negative)
        value = -value;
    return true;
}

// The decimal number of a field's text; 0 when it is not one.
double numberOfText(std::span<const uint8_t> bytes)
{
    double value = 0;
    if (plainDecimal(bytes.first(std::min(bytes.size(), kMaxNumberText)), value))
        return value;
    // Reached for what plainDecimal refuses, among it a plus sign, an exponent, a zero byte or too
    // many digits.
    const std::string_view text = trimmedText(bytes);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" gives 0 rather than 12, and so does a number out of
    // range.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return 0;
    return value;
}

// Reads the block number of a memo field. An empty text, a number with a fraction such as "12.5"
// and one beyond 32 bits give 0.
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
    // Requires eight digits, so a blank date gives a null QDate. Digits that name no day, such as
    // 20230230, pass this test but give an invalid QDate, which GetData reports as null.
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

// Needs at least four bytes and does not check for them; the caller vouches for the field's
// length.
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
    // Division rounds toward zero, so a negative count needs a step back: -1 ms gives day 0 and
    // rest -1, which become day -1 and 86399999 ms.
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    // UTC has no daylight-saving gaps, so each date and time of day can be represented just as
    // stored.
    return QDateTime(QDate::fromJulianDay(days + kTimeStampJulianBase),
                     QTime::fromMSecsSinceStartOfDay(int(rest)), Qt::UTC);
}

// Takes the date and time as the stamp shows them, without converting between time zones. Midnight
// on 1 January of year 1 is day 1, thus 86400000.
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
    // The largest double has 309 digits before the point, so 400 characters hold it with a
    // moderate number of decimals; a longer result makes to_chars fail, which is reported as a
    // size error.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return DsErr::InvalidFieldSize;
    std::string_view formatted(text, size_t(result.ptr - text));
    // A small negative value can round to nothing: -0.004 with two decimals is written "-0.00",
    // and the sign is removed before the width is checked.
    if (formatted.front() == '-' && formatted.find_first_not_of("-0.") == std::string_view::npos)
        formatted.remove_prefix(1); // no "-0.00"
    if (formatted.size() > bytes.size())
        return DsErr::InvalidFieldSize;
    // Only the right end is written. The blanks on the left are those PutData filled in
    // beforehand: 2.5 with two decimals in eight characters leaves four of them before "2.50".
    std::memcpy(bytes.data() + bytes.size() - formatted.size(), formatted.data(), formatted.size());
    return DsErr::Ok;
}

} // namespace

bool IsMemoLetter(char letter)
{
    return letter == 'M' || letter == 'B' || letter == 'P' || letter == 'G';
}

bool HasBinaryNull(char letter)
{
    // Of the letters with a binary coding, 'O' is absent: GetData and PutData both treat blanks as
    // its null. Both sides have to agree on this list.
    return letter == 'I' || letter == '+' || letter == '@';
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

// A descriptor shorter than the array leaves zeros behind it, and an empty one gives a field with
// letter 0 and length 0 until Describe or the setters fill it. The layout must be chosen before
// the letter and length are read through it.
TDbfField::TDbfField(TDsCustomHeader &header, uint16_t fieldNo, int level,
                     std::span<const uint8_t> descriptor)
    : TDsCustomField(header, fieldNo), m_level(level), m_layout(level == 4 ? kWide : kNarrow)
{
    std::copy_n(descriptor.begin(), std::min(descriptor.size(), m_descriptor.size()), m_descriptor.begin());
    m_letter = char(m_descriptor[m_layout.letter]);
    m_length = m_descriptor[m_layout.length];
}

std::span<const uint8_t> TDbfField::Descriptor() const
{
    return std::span<const uint8_t>(m_descriptor).first(m_layout.size);
}

int TDbfField::GetDecimals() const
{
    return m_descriptor[m_layout.decimals];
}

std::string TDbfField::GetName() const
{
    const auto *begin = reinterpret_cast<const char *>(m_descriptor.data());
    // A name that fills its whole area has no zero byte; the search then stops at the area's end.
    std::string name(begin, std::find(begin, begin + m_layout.nameSize, '\0'));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

plat::FieldType TDbfField::GetDataType() const
{
    return DataTypeOfLetter(GetTypeLetter());
}

void TDbfField::SetDecimals(int decimals)
{
    m_descriptor[m_layout.decimals] = uint8_t(decimals);
}

void TDbfField::SetName(std::string_view name)
{
    // Clearing the area first removes the remains of a longer old name, and copying one byte less
    // than the area keeps a zero at its end.
    std::fill_n(m_descriptor.begin(), m_layout.nameSize, uint8_t(0));
    std::copy_n(name.begin(), std::min(name.size(), m_layout.nameSize - 1), m_descriptor.begin());
}

void TDbfField::SetTypeLetter(char letter)
{
    m_descriptor[m_layout.letter] = uint8_t(letter);
    m_letter = letter;
}

void TDbfField::SetLength(int length)
{
    // The descriptor has one byte for the length, so a value above 255 would lose its upper bits
    // in both copies.
    m_descriptor[m_layout.length] = uint8_t(length);
    m_length = uint8_t(length);
}

// The text up to a zero byte, translated from the file's code page, without the
// blanks at its end (the first character is never cut); null when every byte is
// a blank.
bool TDbfField::getText(std::span<const uint8_t> bytes, TDsFieldValue *value) const
{
    // Null is decided on the bytes as stored, before translation.
    const size_t used = withoutTrailingBlanks(bytes);
    const bool null = used == 0;
    if (!value)
        return null;
    const auto *chars = reinterpret_cast<const char *>(bytes.data());
    const uint8_t *fromFile = Translation().FromFile;
    // Translation can make blanks of other bytes, so the cut is then looked for
    // in the translated text.
    size_t size = zeroByte(bytes.first(fromFile ? bytes.size() : used));
    auto blank = [fromFile](char c) { return (fromFile ? fromFile[uint8_t(c)] : uint8_t(c)) == ' '; };
    while (size > 1 && blank(chars[size - 1]))
        --size;
    // A field of blanks yields its first byte alone, so the value is one translated blank, while
    // the result reports null.
    if (null)
        size = std::min<size_t>(bytes.size(), 1);

    // Reusing the string that value already holds lets repeated reads keep its memory.
    std::string *text = std::get_if<std::string>(value);
    if (!text)
        text = &value->emplace<std::string>();
    text->assign(chars, size);
    if (fromFile) {
        for (char &c : *text)
            c = char(fromFile[uint8_t(c)]);
    }
    return null;
}

bool TDbfField::GetData(std::span<const uint8_t> record, TDsFieldValue *value) const
{
    // An empty span stands for the header's current record. The result is true for null, and value
    // may be a null pointer when the caller wants to know just that.
    if (record.empty())
        record = std::as_const(Header()).CurrentRecord();
    const size_t length = size_t(GetLength());
    if (record.size() < size_t(Offset()) + length)
        return true; // no record to decode
    const std::span<const uint8_t> bytes = record.subspan(Offset(), length);
    switch (GetTypeLetter()) {
    case 'C':
        return getText(bytes, value);
    case 'N':
    case 'F':
        // A blank number still stores 0 in value, so the caller must look at the result to tell
        // null from zero.
        if (value)
            *value = numberOfText(bytes);
        return withoutTrailingBlanks(bytes) == 0;
    case 'D': {
        // An invalid date leaves value as it was.
        const QDate date = dateOfText(bytes);
        if (value && date.isValid())
            *value = date;
        return !date.isValid();
    }
    case 'L': {
        // Only T, Y, F and N are values; a blank or anything else is none.
        const char c = bytes.empty() ? ' ' : char(bytes[0]);
        const bool known = c == 'T' || c == 'Y' || c == 'F' || c == 'N';
        if (value && known)
            *value = c == 'T' || c == 'Y';
        return !known;
    }
    case 'I':
    case '+':
        // Flipping the top bit makes the stored bytes sort in numeric order: -1 is 7F FF FF FF, 0
        // is 80 00 00 00 and 5 is 80 00 00 05. Four zero bytes would be the lowest integer and
        // mean null instead. The four bytes are read without a test here; checkRecordLayout
        // requires that length when a table is read.
        if (value)
            *value = int32_t(bigEndian32(bytes) ^ 0x80000000u);
        return allBytes(bytes, 0);
    case '@': {
        if (value) {
            uint64_t bits = 0;
            std::memcpy(&bits, bytes.data(), sizeof bits);
            // The double is stored with its bytes reversed from the order in memory, so it is
            // turned as an integer before it is read as a double. The field must be eight bytes
            // long.
            bits = SwapInt64(bits);
            double ms = 0;
            std::memcpy(&ms, &bits, sizeof ms);
            *value = dateTimeOfMilliseconds(ms);
        }
        return allBytes(bytes, 0);
    }
    case 'O':
        if (value) {
            double number = 0;
            // Unlike '@', this double is copied in the machine's own byte order.
            std::memcpy(&number, bytes.data(), std::min(bytes.size(), sizeof number));
            *value = number;
        }
        return withoutTrailingBlanks(bytes) == 0;
    case 'M':
    case 'B':
    case 'P':
        if (value)
            *value = integerOfText(bytes);
        return withoutTrailingBlanks(bytes) == 0;
    default:
        if (value)
            *value = std::string(bytes.begin(), bytes.end());
        return withoutTrailingBlanks(bytes) == 0;
    }
}

TDsResult TDbfField::encode(const TDsFieldValue &value, std::span<uint8_t> bytes) const
{
    const char letter = GetTypeLetter();
    // A memo field holds a block number that a caller may not set; PutData can still blank it,
    // since a null value does not come here.
    if (IsMemoLetter(letter))
        return DsErr::FieldReadOnly;
    switch (letter) {
    case 'C': {
        const auto *text = std::get_if<std::string>(&value);
        if (!text)
            return DsErr::InvalidParameter;
        // find gives npos when there is no zero byte, and min then takes the whole size.
        const std::string_view chars(text->data(), std::min(text->find('\0'), text->size()));
        // A text too long for the field is cut without an error. A shorter one keeps the blanks
        // PutData put in the rest.
        const size_t count = std::min(chars.size(), bytes.size());
        std::memcpy(bytes.data(), chars.data(), count);
        if (const uint8_t *toFile = Translation().ToFile) {
            for (uint8_t &b : bytes.first(count))
                b = toFile[b];
        }
        return DsErr::Ok;
    }
    case 'D': {
        const auto *date = std::get_if<QDate>(&value);
        if (!date || !date->isValid() || date->year() < 1 || date->year() > 9999 || bytes.size() < 8)
            return DsErr::InvalidParameter;
        // 5 March 2024 becomes 2024 * 10000 + 3 * 100 + 5 = 20240305, written digit by digit from
        // the right. The year limits keep it to eight digits, with leading zeros for early years.
        int digits = date->year() * 10000 + date->month() * 100 + date->day();
        for (size_t i = 8; i-- > 0; digits /= 10)
            bytes[i] = uint8_t('0' + digits % 10);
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
        // For other letters the bytes are stored as given, without translation, cut to the field's
        // length.
        std::memcpy(bytes.data(), raw->data(), std::min(raw->size(), bytes.size()));
        return DsErr::Ok;
    }
    }
}

TDsResult TDbfField::PutData(const TDsFieldValue *value, std::span<uint8_t> record)
{
    if (record.empty())
        record = Header().CurrentRecord();
    const size_t length = size_t(GetLength());
    if (record.size() < size_t(Offset()) + length)
        return DsErr::InvalidParameter;
    const std::span<uint8_t> bytes = record.subspan(Offset(), length);
    // Written into a scratch copy so that a refused value leaves the field as it was.
    std::array<uint8_t, 256> scratch;
    const std::span<uint8_t> coded(scratch.data(), length);
    const char letter = GetTypeLetter();
    const bool binaryNull = !value && HasBinaryNull(letter);
    // The fill is also the null value: with no value it is copied to the record as it stands. For
    // a value it supplies the padding that encode leaves untouched.
    std::fill(coded.begin(), coded.end(), binaryNull ? uint8_t(0) : uint8_t(' '));
    if (value) {
        if (const TDsResult r = encode(*value, coded))
            return r;
    }
    std::copy(coded.begin(), coded.end(), bytes.begin());
    return DsErr::Ok;
}

TDsResult TDbfField::Describe(std::string_view name, plat::FieldType dataType, bool /*required*/,
                              int precision, int size)
{
    // The limit applies at each level, although the wide layout has room for longer names. Every
    // refusal comes before the setters, so a refused call leaves the field unchanged.
    if (name.size() > kMaxNameLength)
        return DsErr::InvalidFieldName;
    const int level = m_level;
    const bool wide = level == 4;
    // Types that the switch does not list become text of ten characters. The memo, blob and
    // picture cases keep this length too, for a block number written as text.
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
        // Six characters hold "-32768", the longest 16-bit value; the 11 used for integers below
        // level 4 hold "-2147483648".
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
        // Here precision is the whole width and size the decimals. The difference of two leaves
        // room for the point and one digit before it: 10 and 2 are kept as they are, while 5 and 4
        // fall back to 20 and 4. A single digit without decimals is allowed separately.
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
        // The letter stays 'C', so a time is kept as text, as is a date with time below level 4.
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

/*
 * Turns decoded field values into the types callers ask for and keeps a header's fields supplied
 * with their translation. Each As method calls the field's own GetData and then looks at which
 * alternative the variant holds, so a null or an unsuitable type ends in a neutral value and not
 * in an error. An empty record span is passed on as it is, and GetData then takes the handle's
 * current record.
 */
#include "dbf/file/DsDbApi.h"

#include "dbf/file/DsDbUtils.h"
#include "platform/text/LocalFormat.h"
#include "platform/text/cp1250.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{

// Day 0 of the numbers AsDateTime returns.
const QDate kZeroDate(1899, 12, 30);

std::string floatToText(double value)
{
    char text[64];
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads 0.3. The longest such
    // text fits well within 64 characters. to_chars writes a point whatever the locale, hence the
    // replacement below.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    std::string out(text, result.ptr);
    const char separator = char(plat::LocalFormat::current().decimalSeparator.toLatin1());
    for (char &c : out) {
        if (c == '.')
            c = separator;
    }
    return out;
}

} // namespace

bool TDsCustomField::IsNull(std::span<const uint8_t> record) const
{
    // Without a place for the value, GetData only reports whether the field is null.
    return GetData(record, nullptr);
}

bool TDsCustomField::AsBoolean(std::span<const uint8_t> record) const
{
    TDsFieldValue value;
    if (GetData(record, &value))
        return false;
    const bool *flag = std::get_if<bool>(&value);
    return flag && *flag;
}

double TDsCustomField::AsFloat(std::span<const uint8_t> record) const
{
    TDsFieldValue value;
    if (GetData(record, &value))
        return 0;
    if (const auto *number = std::get_if<double>(&value))
        return *number;
    if (const auto *integer = std::get_if<int32_t>(&value))
        return *integer;
    return 0;
}

int32_t TDsCustomField::AsInteger(std::span<const uint8_t> record) const
{
    TDsFieldValue value;
    if (GetData(record, &value))
        return 0;
    if (const auto *integer = std::get_if<int32_t>(&value))
        return *integer;
    if (const auto *number = std::get_if<double>(&value)) {
        // The fraction is dropped towards zero: 2.9 gives 2 and -2.9 gives -2. NaN and the limits
        // are settled before the cast, because converting a double outside the int32_t range is
        // undefined; 3e9 therefore gives 2147483647.
        const double truncated = std::trunc(*number);
        if (std::isnan(truncated))
            return 0;
        if (truncated <= double(std::numeric_limits<int32_t>::min()))
            return std::numeric_limits<int32_t>::min();
        if (truncated >= double(std::numeric_limits<int32_t>::max()))
            return std::numeric_limits<int32_t>::max();
        return int32_t(truncated);
    }
    return 0;
}

std::string TDsCustomField::AsString(std::span<const uint8_t> record) const
{
    TDsFieldValue value;
    const bool null = GetData(record, &value);
    // A text field returns what was decoded even when it counts as null, so this test has to come
    // before the one for null.
    if (GetDataType() == plat::FieldType::String) {
        const auto *text = std::get_if<std::string>(&value);
        return text ? *text : std::string();
    }
    if (null)
        return {};
    if (const auto *integer = std::get_if<int32_t>(&value))
        return std::to_string(*integer);
    if (const auto *flag = std::get_if<bool>(&value))
        return BoolToText(*flag).toStdString();
    if (const auto *number = std::get_if<double>(&value))
        return floatToText(*number);
    return {};
}

double TDsCustomField::AsDateTime(std::span<const uint8_t> record) const
{
    TDsFieldValue value;
    if (GetData(record, &value))
        return 0;
    if (const auto *date = std::get_if<QDate>(&value))
        return double(kZeroDate.daysTo(*date));
    if (const auto *stamp = std::get_if<QDateTime>(&value)) {
        // Whole days plus the fraction of the day: noon on 1 January 1900 is 2 + 0.5 = 2.5. A null
        // field gives 0 as well, the same as midnight on day 0.
        const double days = double(kZeroDate.daysTo(stamp->date()));
        return days + stamp->time().msecsSinceStartOfDay() / 86400000.0;
    }
    return 0;
}

TDsCustomField *TDsCustomHeader::FindField(std::string_view name) const
{
    // Both names are decoded to Unicode first, so ignoring case also works for accented letters.
    const QString wanted = plat::fromCp1250(name);
    for (const auto &field : m_fields) {
        if (plat::fromCp1250(field->GetName()).compare(wanted, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

void TDsCustomHeader::AddFieldObject(std::unique_ptr<TDsCustomField> field)
{
    // Done before the move, which leaves the pointer empty.
    field->SetTranslation(m_translation);
    m_fields.push_back(std::move(field));
}

void TDsCustomHeader::SetTranslation(const TDsTranslation &translation)
{
    // Kept for fields added later, while the loop updates those already present.
    m_translation = translation;
    for (const auto &field : m_fields)
        field->SetTranslation(translation);
}

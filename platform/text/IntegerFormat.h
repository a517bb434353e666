#pragma once
// A number written by a user's format text holding one integer placeholder:
// "%d", "%u" or "%x" with an optional "-" (left-aligned), width and precision
// (least count of digits), e.g. "Strana %d", "%-5d|", "%.3u", "%X"; "%%" is a
// percent sign. Hex digits are capitals.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace plat
{

// Nothing when the text holds any other conversion, no placeholder or more than one.
std::optional<QString> formatInteger(QStringView format, std::int64_t value);

} // namespace plat

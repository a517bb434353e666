#include "platform/text/IntegerFormat.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{

TEST(IntegerFormat, OnePlaceholderWithFlagsWidthAndPrecision)
{
    const struct {
        const char *format;
        std::int64_t value;
        const char *text; // null: refused
    } cases[] = {
        {"%d", 42, "42"},
        {"Strana %d", 3, "Strana 3"},
        {"%5d|", -42, "  -42|"},
        {"%-5d|", 42, "42   |"},
        {"%.3d", -7, "-007"},
        {"%6.3d", 7, "   007"},
        {"%u", 12, "12"},
        {"%u", -1, "18446744073709551615"},
        {"%x", 255, "FF"},
        {"%X", 255, "FF"},
        {"%.4x", 255, "00FF"},
        {"%d", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"100%% = %d", 5, "100% = 5"},
        {"%D", 5, "5"},
        {"%s", 5, nullptr},
        {"100%", 5, nullptr},
        {"%d %d", 5, nullptr},
        {"bez čísla", 5, nullptr},
        {"", 5, nullptr},
        {"%f", 5, nullptr},
        {"%*d", 5, nullptr},
        {"%0:d", 5, nullptr},
        {"%n", 5, nullptr},
        {"%999999999d", 5, nullptr},
        {"%-", 5, nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QString> text = plat::formatInteger(QString::fromUtf8(c.format), c.value);
        if (c.text) {
            ASSERT_TRUE(text) << c.format;
            EXPECT_EQ(text->toStdString(), c.text) << c.format;
        } else {
            EXPECT_FALSE(text) << c.format << " gave " << text->toStdString();
        }
    }
}

} // namespace

#include "platform/text/FloatFormat.h"
#include "platform/text/LocalFormat.h"
#include "tests/support/QtPrinters.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

using namespace plat;

namespace
{

const QString nbsp(QChar(0x00A0));

// Thousands separators written as '_' in the tables below.
QString withSeparators(const char *text)
{
    return QString::fromUtf8(text).replace(u'_', nbsp);
}

struct GeneralCase {
    double value;
    const char *text;
};

} // namespace

TEST(FloatFormat, GeneralFormKeepsFifteenDigitsAndSwitchesToExponent)
{
    const GeneralCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1234.5, "1234,5"},
        {-0.5, "-0,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {999999999999999.9, "1E15"},
        {1.5e20, "1,5E20"},
        {-2.5e-300, "-2,5E-300"},
    };
    for (const GeneralCase &c : cases)
        EXPECT_EQ(floatToText(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(FloatFormat, NonFiniteValuesHaveNames)
{
    EXPECT_EQ(floatToText(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(floatToText(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(floatToText(std::nan("")), "NAN");
}

TEST(FloatFormat, DecimalSeparatorFollowsTheLocalFormat)
{
    LocalFormat dot;
    dot.decimalSeparator = u'.';
    const ScopedLocalFormat scope(dot);
    EXPECT_EQ(floatToText(1234.5), "1234.5");
    EXPECT_EQ(floatToText(1234.5, FloatStyle::Number, 15, 2), withSeparators("1_234.50"));
    EXPECT_EQ(formatFloat(u"0.00", 0.5), "0.50");
}

struct StyleCase {
    double value;
    FloatStyle style;
    int precision;
    int digits;
    const char *text;
};

TEST(FloatFormat, StylesWithPrecisionAndDigits)
{
    const StyleCase cases[] = {
        {1234.5, FloatStyle::Fixed, 15, 2, "1234,50"},
        {-1234.567, FloatStyle::Fixed, 15, 2, "-1234,57"},
        {0.125, FloatStyle::Fixed, 15, 2, "0,13"}, // an exact half goes away from zero
        {2.675, FloatStyle::Fixed, 15, 2, "2,67"}, // the double lies below the half
        {2.5, FloatStyle::Fixed, 15, 0, "3"},
        {-0.001, FloatStyle::Fixed, 15, 2, "0,00"},
        {0, FloatStyle::Fixed, 15, 2, "0,00"},
        {0.05, FloatStyle::Fixed, 15, 3, "0,050"},
        {1234.5678, FloatStyle::Fixed, 6, 2, "1234,57"},
        {1234.5678, FloatStyle::Fixed, 4, 2, "1235,00"},
        {1234.5678, FloatStyle::Fixed, 3, 2, "1,23E3"}, // more integer digits than precision
        {1e20, FloatStyle::Fixed, 15, 2, "1E20"},
        {1234567.891, FloatStyle::Number, 15, 2, "1_234_567,89"},
        {-1234, FloatStyle::Number, 15, 0, "-1_234"},
        {999.999, FloatStyle::Number, 15, 2, "1_000,00"},
        {123, FloatStyle::Number, 15, 1, "123,0"},
        {1234.5, FloatStyle::Currency, 15, 2, "1_234,50 Kč"},
        {-5, FloatStyle::Currency, 15, 2, "-5,00 Kč"},
        {1234.5, FloatStyle::Exponent, 4, 2, "1,235E+03"},
        {0.000123, FloatStyle::Exponent, 3, 0, "1,23E-4"},
        {0, FloatStyle::Exponent, 3, 2, "0,00E+00"},
        {-98765, FloatStyle::Exponent, 1, 3, "-1E+005"},
        {123456, FloatStyle::General, 5, 2, "1,2346E05"},
        {123.456, FloatStyle::General, 5, 2, "123,46"},
    };
    for (const StyleCase &c : cases)
        EXPECT_EQ(floatToText(c.value, c.style, c.precision, c.digits), withSeparators(c.text))
            << c.value << " style " << int(c.style) << " " << c.precision << "/" << c.digits;
}

TEST(FloatFormat, PrecisionAboveWhatADoubleHoldsIsCapped)
{
    EXPECT_EQ(floatToText(0.1, FloatStyle::General, 18, 0), "0,1");
    EXPECT_EQ(floatToText(0.1, FloatStyle::Fixed, 40, 20), "0,100000000000000000");
}

struct PictureCase {
    const char *picture;
    double value;
    const char *text;
};

TEST(FloatFormat, Pictures)
{
    const PictureCase cases[] = {
        {"#,##0.00", 1234567.891, "1_234_567,89"},
        {"#,##0", 999999.6, "1_000_000"},
        {"#,##0.00", -1234.5, "-1_234,50"},
        {"0.00", 0.5, "0,50"},
        {"#.##", 0.5, ",5"},
        {"#.##", 3, "3"},
        {"#", 0, ""},
        {"000", 7, "007"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.0#", 1.5, "1,5"},
        {"0.0#", 1.456, "1,46"},
        {"0.0#", 1, "1,0"},
        {"0.###", 1.23456, "1,235"},
        {"0.00", -0.001, "0,00"},
        {"0", 123456, "123456"},
        {".00", 12.5, "12,50"},
        {"0 %", 5, "5 %"},
        {"'Kč '0", 5, "Kč 5"},
        {"\"a;b\"0", 5, "a;b5"},
        {"0;(0);nula", -5, "(5)"},
        {"0;(0);nula", 5, "5"},
        {"0;(0);nula", 0, "nula"},
        {"0;(0);nula", 0.2, "nula"},
        {"0;;nula", -5, "-5"},
        {"0.0E+00", 1234, "1,2E+03"},
        {"0.00E-00", 0.000123, "1,23E-04"},
        {"0.00E-0", 1234, "1,23E3"},
        {"00.0E+0", 1234.5, "12,3E+2"},
        {"0.0E+00", 0, "0,0E+00"},
        {"0.0E+00", 9.96, "1,0E+01"},
        {"", 1234.5, "1234,5"},
        {"0.00", 1e20, "1E20"},
    };
    for (const PictureCase &c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.picture), c.value), withSeparators(c.text))
            << c.picture << " " << c.value;
}

struct ReadCase {
    const char *text;
    std::optional<double> value;
};

TEST(FloatFormat, LocalTextReadsOnlyTheLocalNotation)
{
    const ReadCase cases[] = {
        {"1,5", 1.5}, {" 12 ", 12}, {"-3", -3},    {"+3", 3},     {"1e3", 1000}, {"1,5E-2", 0.015},
        {"12,", 12},  {",5", 0.5},  {"1.5", {}},   {"", {}},      {"abc", {}},   {"1e", {}},
        {",", {}},    {"-", {}},    {"1e999", {}}, {"1 000", {}}, {"1,2,3", {}}, {"12abc", {}},
    };
    for (const ReadCase &c : cases)
        EXPECT_EQ(localTextToFloat(QString::fromUtf8(c.text)), c.value) << c.text;

    LocalFormat dot;
    dot.decimalSeparator = u'.';
    const ScopedLocalFormat scope(dot);
    EXPECT_EQ(localTextToFloat(u"1.5"), 1.5);
    EXPECT_EQ(localTextToFloat(u"1,5"), std::nullopt);
}

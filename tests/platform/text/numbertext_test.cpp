#include "platform/text/NumberText.h"

#include <QLocale>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>

using namespace plat;

namespace
{

// Switches Qt's default locale to a decimal-comma one for one test, and the C library's
// too where the machine has such a locale installed.
class CommaLocale
{
public:
    CommaLocale()
    {
        m_previousC = std::setlocale(LC_ALL, nullptr);
        for (const char *name : {"cs_CZ.UTF-8", "de_DE.UTF-8", "cs_CZ", "de_DE"}) {
            if (std::setlocale(LC_ALL, name)) {
                m_cLocaleSwitched = true;
                break;
            }
        }
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, m_previousC.c_str());
        QLocale::setDefault(QLocale::c());
    }
    bool cLocaleSwitched() const { return m_cLocaleSwitched; }

private:
    std::string m_previousC;
    bool m_cLocaleSwitched = false;
};

} // namespace

TEST(NumberText, ShortestTextReadsBackToTheSameDouble)
{
    const double values[] = {0.0,
                             0.1,
                             -2.5,
                             1.0 / 3.0,
                             123456789.125,
                             1e20,
                             1e-7,
                             5e-324,
                             1.7976931348623157e308,
                             4.35,
                             0.30000000000000004};
    for (const double value : values) {
        const QString text = numberToText(value);
        const auto back = textToNumber(text);
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        EXPECT_EQ(*back, value) << text.toStdString();
    }
    EXPECT_EQ(numberToText(0.1), "0.1");
    EXPECT_EQ(numberToText(-2.5), "-2.5");
    EXPECT_EQ(numberToText(100.0), "100");
}

TEST(NumberText, IntegersAndFixedDecimals)
{
    EXPECT_EQ(numberToText(std::int64_t(-9223372036854775807LL - 1)), "-9223372036854775808");
    EXPECT_EQ(numberToText(42), "42");
    EXPECT_EQ(numberToFixedText(2.5, 2), "2.50");
    EXPECT_EQ(numberToFixedText(-0.125, 2), "-0.12"); // exact binary value is a tie: to even
    EXPECT_EQ(numberToFixedText(1.005, 2), "1.00");   // 1.005 is stored below the half
    EXPECT_EQ(numberToFixedText(1234567.891, 0), "1234568");
    EXPECT_EQ(numberToFixedText(7, -3), "7");
}

TEST(NumberText, LocaleWithDecimalCommaChangesNothing)
{
    CommaLocale locale;
    EXPECT_EQ(numberToText(1234.5), "1234.5");
    EXPECT_EQ(numberToFixedText(1234.5, 3), "1234.500");
    EXPECT_EQ(textToNumber(u"1234.5"), 1234.5);
    EXPECT_FALSE(textToNumber(u"1234,5").has_value());
    RecordProperty("c_locale_switched", locale.cLocaleSwitched() ? "yes" : "no");
}

TEST(NumberText, StrictParsingRefusesAnythingButTheNumber)
{
    const char16_t *refused[] = {u"",     u" 1",  u"1 ",    u"+1", u"1,5", u"1.5x",       u"0x10",  u"inf",
                                 u"-inf", u"nan", u"1e999", u"-",  u".",   u"1\u00a0000", u"\uff11"};
    for (const char16_t *text : refused)
        EXPECT_FALSE(textToNumber(text).has_value()) << QString::fromUtf16(text).toStdString();

    EXPECT_EQ(textToNumber(u"-.5"), -0.5);
    EXPECT_EQ(textToNumber(u"2.5E3"), 2500.0);
    EXPECT_EQ(textToNumber(u"007"), 7.0);
}

TEST(NumberText, HexDigitsInEitherCaseAndNothingNextToThem)
{
    const std::pair<char16_t, int> cases[] = {{u'0', 0},  {u'9', 9},  {u'A', 10},     {u'F', 15}, {u'a', 10},
                                              {u'f', 15}, {u'/', -1}, {u':', -1},     {u'@', -1}, {u'G', -1},
                                              {u'`', -1}, {u'g', -1}, {u'\uff10', -1}};
    for (const auto &[ch, value] : cases)
        EXPECT_EQ(hexDigit(ch), value) << int(ch);
}

TEST(NumberText, StrictIntegerParsing)
{
    EXPECT_EQ(textToInteger(u"-12"), -12);
    EXPECT_EQ(textToInteger(u"9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    for (const char16_t *text : {u"", u"1.0", u"12a", u" 1", u"+1", u"9223372036854775808", u"1e3"})
        EXPECT_FALSE(textToInteger(text).has_value()) << QString::fromUtf16(text).toStdString();
}

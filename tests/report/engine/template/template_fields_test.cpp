/*
 * Checks the readers that take a template line apart, field by field. Each call cuts one field and
 * its comma off the front of the line it is given, so a run of calls reads the fields in order,
 * and a field that is absent or malformed yields the caller's default.
 */
#include "report/engine/template/TemplateFields.h"

#include <gtest/gtest.h>

namespace
{

struct StrCase {
    const char16_t *line;
    const char16_t *field;
    const char16_t *rest;
};

TEST(TemplateFields, ReadFieldStrCutsOneFieldOffTheFront)
{
    // A quote opens a quoted field only at its start, so a"b stays as it is. Inside, a doubled
    // quote stands for one; an unclosed field runs to the end of the line, commas included, and
    // text after the closing quote is added up to the next comma.
    const StrCase cases[] = {
        {u"\"a,\"\"b\"\"\",7", u"a,\"b\"", u"7"},
        {u"abc", u"abc", u""},
        {u"\"a,b,c", u"a,b,c", u""},
        {u"\"abc\"xy,7", u"abcxy", u"7"},
        {u"a\"b,7", u"a\"b", u"7"},
        {u",7", u"", u"7"},
        {u"", u"", u""},
        {u"\"\",0", u"", u"0"},
        {u"\"\"\"\"", u"\"", u""},
        {u"x,,y", u"x", u",y"},
    };
    for (const StrCase &c : cases) {
        QString line = QString::fromUtf16(c.line);
        EXPECT_EQ(ReadFieldStr(line), QString::fromUtf16(c.field))
            << QString::fromUtf16(c.line).toStdString();
        EXPECT_EQ(line, QString::fromUtf16(c.rest)) << QString::fromUtf16(c.line).toStdString();
    }
}

TEST(TemplateFields, ReadFieldIntTakesTheIntegerFormsAndDefaultsTheRest)
{
    // No valid field here means -99, so that result shows the default was taken. Hex may fill all
    // 32 bits, so $FFFFFFFF is -1, but a ninth digit is refused. A bad field is still cut off the
    // line.
    const struct {
        const char *field;
        int expected;
    } cases[] = {
        {"7", 7},
        {" 7", 7},
        {"+5", 5},
        {"-12", -12},
        {"$1F", 31},
        {"$ff", 255},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"7 ", -99},
        {"12a", -99},
        {"99999999999", -99},
        {"2147483648", -99},
        {"$100000000", -99},
        {"", -99},
        {"+", -99},
        {"$", -99},
        {"1.5", -99},
        {"\"8\"", 8},
    };
    for (const auto &c : cases) {
        QString line = QString::fromLatin1(c.field) + QStringLiteral(",next");
        EXPECT_EQ(ReadFieldInt(line, -99), c.expected) << c.field;
        EXPECT_EQ(line, QStringLiteral("next")) << c.field;
    }
}

TEST(TemplateFields, MissingFieldsTakeTheirDefaults)
{
    // The first call uses up the line; the later ones read from an empty one.
    QString line = QStringLiteral("3");
    EXPECT_EQ(ReadFieldInt(line, 1), 3);
    EXPECT_EQ(ReadFieldInt(line, 1), 1);
    EXPECT_TRUE(ReadFieldBool(line, true));
    EXPECT_FALSE(ReadFieldBool(line, false));
    // Any nonzero integer is true, as the 2 shows; the x is no integer and takes the default.
    line = QStringLiteral("0,2,x");
    EXPECT_FALSE(ReadFieldBool(line, true));
    EXPECT_TRUE(ReadFieldBool(line, false));
    EXPECT_TRUE(ReadFieldBool(line, true));
}

TEST(TemplateFields, DoubledQuotesReadBackAsWritten)
{
    for (const QString &text : {QStringLiteral("plain"), QStringLiteral("a,\"b\""), QStringLiteral("\"\"\""),
                                QStringLiteral("end\""), QString()}) {
        QString line = QLatin1Char('"') + DoubleQuotes(text) + QStringLiteral("\",1");
        EXPECT_EQ(ReadFieldStr(line), text);
        EXPECT_EQ(line, QStringLiteral("1"));
    }
}

} // namespace

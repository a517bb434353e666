/*
 * Checks the text an element gives for display. The helper shown reads an element from a template
 * line, fills in a known value and, if given, a time, and calls GetDisplayText. The number after
 * the line's first comma is the kind, which decides whether the line's text, the value, a field
 * label, a parameter, a function result or a formatted system value comes out.
 */
#include "TestReport.h"
#include "report/engine/expr/TRadekFunkce.h"
#include "report/engine/template/TSiReportElement.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <limits>

namespace
{

struct DisplayText : ::testing::Test {
    TestReport report;
    DisplayText()
    {
        report.SetFieldNames({QStringLiteral("Plodina"), QStringLiteral("Vymera")});
        report.SetFieldLabels({QStringLiteral("Plodina:"), QStringLiteral("Výměra (ha):")});
        report.Parametry << QStringLiteral("Brno 2005") << QStringLiteral("50%");
        report.Apply("F,0,Suma,\"\",0,\"0\",0,\"2.5\",0,15,2,2\n");
    }
    QString shown(const char *line, double number = 0, const QDateTime &when = QDateTime())
    {
        TSiReportElement element(&report);
        element.LoadFromLine(QString::fromUtf8(line));
        // This word appears in none of the lines, so a result of hodnota proves that the value was
        // shown and not the line's own text.
        element.Value.Text = QStringLiteral("hodnota");
        element.Value.Number = number;
        if (when.isValid())
            element.DateTime = when;
        QString text;
        element.GetDisplayText(text);
        return text;
    }
};

TEST_F(DisplayText, EachKindShowsItsOwnText)
{
    EXPECT_EQ(shown("T,1,0,0,0,9,9,Arial,10,0,0,0,0,238,\"Seznam\""), QStringLiteral("Seznam"));
    EXPECT_EQ(shown("T,2,Vymera,0,0,9,9,Arial,10,0,0,0,0,238,\"x\""), QStringLiteral("hodnota"));
    EXPECT_EQ(shown("T,3,Vymera,0,0,9,9,Arial,10,0,0,0,0,238,\"x\""), QStringLiteral("Výměra (ha):"));
    // A parameter prints as it stands, without the number of the pick lists.
    EXPECT_EQ(shown("T,4,0,0,0,9,9,Arial,10,0,0,0,0,238,\"\""), QStringLiteral("Brno 2005"));
    EXPECT_EQ(shown("T,4,1,0,0,9,9,Arial,10,0,0,0,0,238,\"\""), QStringLiteral("50%"));
    // Index 2 is past the two parameters, and 7 on the next line is past the only function; both
    // give an empty text.
    EXPECT_EQ(shown("T,4,2,0,0,9,9,Arial,10,0,0,0,0,238,\"\""), QString());
    EXPECT_EQ(shown("T,6,7,0,0,9,9,Arial,10,0,0,0,0,238,\"\""), QString());
    EXPECT_EQ(shown("T,12,0,0,0,9,9,,1,0,0,0,0,1,\"#1\",0,0,0"), QStringLiteral("hodnota"));
    // These elements hold hodnota as well, but their kinds display no text.
    for (const char *shape :
         {"T,7,0,0,0,9,9,,1,0,0,0,15,0", "T,11,0,0,0,9,9,,1,0,0,0,15,0,\"\"", "T,15,0,0,0,9,9"})
        EXPECT_EQ(shown(shape), QString()) << shape;
}

TEST_F(DisplayText, FunctionValueWithDecimalComma)
{
    TRadekFunkce *suma = report.Funkce.GetFunkce(0);
    ASSERT_TRUE(suma);
    // The function is worked out before the element asks for it, so that both sides compare a
    // finished result.
    suma->Evaluate();
    const QString text = shown("T,6,Suma,0,0,9,9,Arial,10,0,0,0,0,238,\"\"");
    EXPECT_EQ(text, suma->GetResultText());
    EXPECT_TRUE(text.contains(u',')) << text.toStdString();
    EXPECT_FALSE(text.contains(u'.')) << text.toStdString();
}

TEST_F(DisplayText, SystemValuesByCodeAndFormat)
{
    // The time is handed over in UTC, so in another zone 14:05:09 comes out only if the element
    // turns it back to local time.
    const QDateTime when = QDateTime(QDate(2005, 3, 8), QTime(14, 5, 9)).toUTC();
    const struct {
        int code;
        const char *format;
        double number;
        const char *text;
    } cases[] = {
        {0, "", 0, "8.3.2005"},      {0, "dddd d. mmmm yyyy", 0, "úterý 8. březen 2005"},
        {1, "", 0, "14:05:09"},      {1, "hh:mm", 0, "14:05"},
        {3, "", 7.9, "7"},           {3, "Strana %d", 12, "Strana 12"},
        {4, "z %3d", -2.5, "z  -2"}, {2, "%.5u", 42, "00042"},
        {3, "%s", 1, "????"},        {3, "100%", 1, "????"},
        {3, "%d / %d", 1, "????"},   {3, "", std::numeric_limits<double>::infinity(), "????"},
        {3, "", 1e300, "????"},      {3, "", std::numeric_limits<double>::quiet_NaN(), "????"},
    };
    for (const auto &c : cases) {
        const QString line = QStringLiteral("T,5,%1,0,0,9,9,Arial,10,0,0,0,0,238,\"%2\"")
                                 .arg(c.code)
                                 .arg(QString::fromUtf8(c.format));
        // The bytes made by toUtf8 live until the end of this statement, which covers the whole
        // call of shown.
        EXPECT_EQ(shown(line.toUtf8().constData(), c.number, when).toStdString(), c.text) << c.format;
    }
}

} // namespace

/*
 * Checks what a report answers when no data source stands behind it: numbered sample values, field
 * names and labels, parameter texts, step results and the background picture. Each test sets up
 * its own TestReport and asks it directly; the background test also applies template lines, which
 * override the report's own settings.
 */
#include "TestReport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

TEST(SampleData, FieldsWithoutDataShowNumberedSampleValues)
{
    TestReport report;
    report.SetFieldNames({QStringLiteral("Plodina"), QStringLiteral("Odruda"), QStringLiteral("Vymera")});
    report.SetFieldLabels({QStringLiteral("Plodina:")});
    // Indexes count from zero but sample values from one, so index 2 shows "Položka 3". Outside
    // the three names the number is unknown and the name falls back to the index itself. Index 2
    // has a name but no label, as the label list holds one entry.
    const struct {
        int index;
        const char *display, *name, *label;
    } cases[] = {
        {0, "Položka 1", "Plodina", "Plodina:"},
        {2, "Položka 3", "Vymera", ""},
        {7, "Položka ?", "7", ""},
        {-1, "Položka ?", "-1", ""},
    };
    for (const auto &c : cases) {
        QString text;
        report.GetDisplayText(c.index, text);
        EXPECT_EQ(text, QString::fromUtf8(c.display)) << c.index;
        report.GetFieldName(c.index, text);
        EXPECT_EQ(text, QString::fromUtf8(c.name)) << c.index;
        report.GetFieldLabel(c.index, text);
        EXPECT_EQ(text, QString::fromUtf8(c.label)) << c.index;
        // The kind and null flag start with the wrong values, so the checks below prove that
        // GetValue sets both.
        TCalcType value;
        value.Kind = ckNumber;
        value.IsNull = true;
        report.GetValue(c.index, value);
        EXPECT_EQ(value.Text, QString::fromUtf8(c.display)) << c.index;
        EXPECT_EQ(value.Number, 0.0) << c.index;
        EXPECT_EQ(value.Kind, ckEmpty) << c.index;
        EXPECT_FALSE(value.IsNull) << c.index;
    }
    EXPECT_EQ(report.IndexOfFieldName(QStringLiteral("VYMERA")), 2);
    EXPECT_EQ(report.IndexOfFieldName(QStringLiteral("Nic")), -1);
    EXPECT_EQ(report.GetFieldCount(), 3);
    EXPECT_EQ(report.GetDataType(0), plat::FieldType::Unknown);
    EXPECT_EQ(report.GetDisplayWidth(0), 10);
    EXPECT_EQ(report.GetPicture(0), nullptr);
    EXPECT_FALSE(report.IsNull(0));

    // The decimal comma is understood: "12,5" reads as 12.5.
    report.FieldValues[1] = QStringLiteral("12,5");
    EXPECT_EQ(report.GetFloat(1), 12.5);
}

TEST(SampleData, StepDataReportsNoDataAndAsksForData)
{
    // Counts the requests for data; each step makes one, even for the direction 9.
    struct CountingReport : TestReport {
        int asked = 0;
        void DoGetData() override { ++asked; }
    } report;
    for (int dir : {0, 1, 2, 3, 9})
        EXPECT_EQ(report.StepData(dir), 3);
    EXPECT_EQ(report.asked, 5);
}

TEST(SampleData, ParametersAreNumberedFromOne)
{
    TestReport report;
    report.Parametry << QStringLiteral("Brno") << QString();
    // An empty parameter still gets its number and colon, "2: ", while an index past the end gives
    // the bare index: 2 becomes "2", not "3".
    const struct {
        int index;
        const char *text;
    } cases[] = {{0, "1: Brno"}, {1, "2: "}, {2, "2"}, {-1, "-1"}};
    for (const auto &c : cases) {
        QString text;
        report.GetParamText(c.index, text);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        report.GetParamCaption(c.index, text);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
}

TEST(SampleData, BackgroundComesFromTheTemplateWhenItChoosesOne)
{
    QTemporaryDir dir;
    // The two pictures differ in size, so the size alone tells which one was loaded.
    QImage own(3, 3, QImage::Format_RGB32);
    own.fill(Qt::green);
    ASSERT_TRUE(own.save(dir.filePath(QStringLiteral("own.png"))));
    QImage fromTemplate(5, 2, QImage::Format_RGB32);
    fromTemplate.fill(Qt::blue);
    ASSERT_TRUE(fromTemplate.save(dir.filePath(QStringLiteral("tpl.png"))));

    TestReport report;
    report.templatePath = dir.filePath(QStringLiteral("a.pts"));
    // The picture is named without a folder and is found beside templatePath.
    report.Background = QStringLiteral("own.png");
    report.PrintBackground = true;
    report.LoadBackground();
    ASSERT_TRUE(report.BackgroundPicture);
    EXPECT_EQ(report.BackgroundPicture->size(), QSize(3, 3));
    EXPECT_TRUE(report.BackgroundToPrint());

    // The template's picture replaces own.png, and its 0 in the fourth field turns printing off
    // although PrintBackground is still true.
    report.Apply("I,7,1,0,0,0,0,10,10,tpl.png\n");
    report.LoadBackground();
    EXPECT_EQ(report.BackgroundPicture->size(), QSize(5, 2));
    EXPECT_FALSE(report.BackgroundToPrint());

    // An empty picture name in the template does not fall back to own.png: the picture object
    // stays but holds a null image.
    report.Apply("I,7,1,1,0,0,0,10,10,\n");
    report.LoadBackground();
    EXPECT_TRUE(report.BackgroundPicture->isNull());
    EXPECT_TRUE(report.BackgroundToPrint());
}

} // namespace

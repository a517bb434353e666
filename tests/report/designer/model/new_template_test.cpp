/*
 * Checks the text that GenerateNewTemplate writes, line by line, without printing it or reading
 * any data. A WizardReport supplies field names, labels, widths and alignments, generate() returns
 * the template's lines, and the tests pick lines by prefix and compare their comma-separated
 * parts. One test instead writes each template to disk and compares it with a stored file, found
 * through the POLNAR_FIXTURES environment variable. The others cover wrapping, page limits,
 * element settings, references by name or number, and extreme sizes.
 */
#include "report/designer/model/DesignerSettings.h"
#include "report/designer/model/NewTemplate.h"
#include "report/engine/template/TemplateFile.h"
#include "tests/report/designer/model/NewTemplateTestSupport.h"
#include "tests/report/engine/template/TestReport.h"

#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#include <map>

namespace
{

// A report whose fields have display widths, alignments and labels.
struct WizardReport : TestReport {
    // Keyed by field index. A field without an entry is 10 characters wide and aligned left.
    std::map<int, int> widths;
    std::map<int, Qt::Alignment> alignments;
    // Asks count() first, because operator[] on a map would insert a zero width for an unknown
    // index.
    int GetDisplayWidth(int index) override { return widths.count(index) ? widths[index] : 10; }
    Qt::Alignment GetAlignment(int index) override
    {
        return alignments.count(index) ? alignments[index] : Qt::AlignLeft;
    }
    void useFixtureFields()
    {
        QStringList names, labels;
        for (const TFixtureField &f : kNewTemplateFields) {
            // names.size() is the index of the field about to be appended, so width and alignment
            // must be stored before the name is added.
            widths[int(names.size())] = f.displayWidth;
            alignments[int(names.size())] = f.alignment;
            names << QString::fromUtf8(f.name);
            labels << QString::fromUtf8(f.label);
        }
        SetFieldNames(names);
        SetFieldLabels(labels);
    }
    // `count` fields F1 .. Fcount, each 10 wide.
    void useNumberedFields(int count)
    {
        QStringList names;
        for (int i = 1; i <= count; ++i)
            names << QStringLiteral("F%1").arg(i);
        SetFieldNames(names);
        SetFieldLabels(names);
    }
    // Chooses the fields in report order, pairing each name with its present index.
    std::vector<TChosenField> all() const
    {
        std::vector<TChosenField> chosen;
        for (int i = 0; i < FieldNames.size(); ++i)
            chosen.push_back({FieldNames[i], i});
        return chosen;
    }
};

// Returns the generated lines in template order. Settings and page size default to the plain A4
// case, so a test names just what it varies.
QStringList generate(WizardReport &report, const TNewTemplateChoices &choices,
                     const TDesignerSettings &settings = {}, int w = kA4PrintWidth, int ph = kA4PrintHeight)
{
    TPredloha text;
    GenerateNewTemplate(text, report, settings, choices, w, ph);
    return text.Lines();
}

// Keeps the order of the lines, so results can be compared by position with the order of the
// chosen fields.
QStringList starting(const QStringList &lines, const QString &prefix)
{
    QStringList found;
    for (const QString &line : lines)
        if (line.startsWith(prefix))
            found << line;
    return found;
}

// Returns an empty array when the file cannot be opened. The caller asserts that the result is not
// empty, so a missing fixture is reported as such.
QByteArray fixtureBytes(const QString &name)
{
    QFile file(qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/new-template/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Covers 24 files, from "column-none-number.pts" to "detail-row-text-name.pts". A deliberate
// change to the generated text means that the stored files have to change with it.
TEST(NewTemplate, EveryLayoutAndLabelFormMatchesItsFileByteForByte)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const bool detail : {false, true}) {
        for (const bool columns : {true, false}) {
            for (const char *labels : {"none", "elements", "text"}) {
                for (const bool byName : {false, true}) {
                    const QString name = QStringLiteral("%1%2-%3-%4.pts")
                                             .arg(detail ? "detail-" : "", columns ? "column" : "row",
                                                  QString::fromLatin1(labels), byName ? "name" : "number");
                    SCOPED_TRACE(name.toStdString());
                    WizardReport report;
                    report.useFixtureFields();
                    report.detail = detail;
                    TNewTemplateChoices choices;
                    choices.Fields = fixtureChoice();
                    choices.Sloupec = columns;
                    choices.SledovatPodle = byName;
                    // "elements" and "text" both switch labels on, and PopisyTextem then tells the
                    // two apart.
                    choices.PopisyPolozek = QByteArray(labels) != "none";
                    choices.PopisyTextem = QByteArray(labels) == "text";
                    TPredloha text;
                    GenerateNewTemplate(text, report, TDesignerSettings{}, choices, kA4PrintWidth,
                                        kA4PrintHeight);
                    const QString path = folder.filePath(name);
                    // The text goes through WriteTemplateFile, so the comparison covers the
                    // encoding and line ends of the saved file as well as the lines.
                    ASSERT_TRUE(WriteTemplateFile(path, text));
                    QFile written(path);
                    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
                    const QByteArray expected = fixtureBytes(name);
                    ASSERT_FALSE(expected.isEmpty());
                    EXPECT_EQ(written.readAll(), expected);
                }
            }
        }
    }
}

// A field of 10 characters is 90 wide at the default font: 7 for each character plus 20 of
// margins. Eight take 720 of the 726 available, and a ninth would end at 810, so it starts a
// second row at 0,20.
TEST(NewTemplate, ColumnsWrapAtThePrintWidthAndSeveralRowsGetAClosingLine)
{
    // With two rows the body gets a line at 40 and is 48 high, while the label section leaves 8
    // free before its line at 48 and is 56 high. With one row there is no body line, and the label
    // section is 20 + 8 = 28. No fields still give a valid template with an empty body.
    const struct {
        int fields;
        QStringList values;   // the T,2 lines' x,y
        QStringList lines;    // the line elements
        QStringList sections; // page head and body
    } cases[] = {
        {9,
         {"0,0", "90,0", "180,0", "270,0", "360,0", "450,0", "540,0", "630,0", "0,20"},
         {"T,7,0,0,40,726,3,,1,0,0,8,15,0", "H,7,0,0,48,726,3,,1,0,0,8,15,0"},
         {"I,3,1,1,56", "I,3,2,1,48"}},
        {1, {"0,0"}, {"H,7,0,0,20,726,3,,1,0,0,8,15,0"}, {"I,3,1,1,28", "I,3,2,1,20"}},
        {0, {}, {"H,7,0,0,0,726,3,,1,0,0,8,15,0"}, {"I,3,1,1,8", "I,3,2,1,0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fields);
        WizardReport report;
        report.useNumberedFields(c.fields);
        TNewTemplateChoices choices;
        choices.Fields = report.all();
        const QStringList lines = generate(report, choices);
        QStringList values;
        // Parts 3 and 4 of an element line, counted from 0, are its x and y.
        for (const QString &line : starting(lines, QStringLiteral("T,2,")))
            values << line.section(u',', 3, 4);
        EXPECT_EQ(values, c.values);
        // The body's line is put before the label section's here, whatever their order in the
        // template.
        EXPECT_EQ(starting(lines, QStringLiteral("T,7,")) + starting(lines, QStringLiteral("H,7,")), c.lines);
        EXPECT_EQ(lines.mid(1, 2), c.sections);
    }
}

// Of 50 fields 44 are placed and the rest are dropped. The last, index 43, stands at 43 × 20 = 860
// and ends at 880; 8 of space and the closing line bring the body to 896. A detail gets the same
// number.
TEST(NewTemplate, RowLayoutsPlaceWhatFitsOnOnePage)
{
    for (const bool detail : {false, true}) {
        WizardReport report;
        report.useNumberedFields(50);
        report.detail = detail;
        TNewTemplateChoices choices;
        choices.Fields = report.all();
        choices.Sloupec = false;
        const QStringList lines = generate(report, choices);
        const QStringList values = starting(lines, QStringLiteral("T,2,"));
        ASSERT_EQ(values.size(), 44) << detail;
        EXPECT_EQ(values.last(), "T,2,43,92,860,90,20,Arial,10,0,0,0,0,1");
        EXPECT_EQ(starting(lines, QStringLiteral("T,3,")).size(), 44);
        EXPECT_EQ(starting(lines, QStringLiteral("T,7,")), QStringList{"T,7,0,0,888,726,3,,1,0,0,8,15,0"});
        EXPECT_EQ(lines[2], "I,3,2,1,896");
    }
    // The first field is placed whatever the page height.
    WizardReport report;
    report.useNumberedFields(2);
    TNewTemplateChoices choices;
    choices.Fields = report.all();
    choices.Sloupec = false;
    // A page height of 10 is less than one row of 20, yet one field is still placed and the second
    // is not.
    EXPECT_EQ(starting(generate(report, choices, {}, kA4PrintWidth, 10), QStringLiteral("T,2,")).size(), 1);
}

// Field elements and their labels take height, font, size, colour and style from the settings.
// Title, date and page number take just the font name and script, and keep their own sizes (24 and
// 10), colour 0 and style.
TEST(NewTemplate, ElementsTakeTheNewElementSettings)
{
    TDesignerSettings settings;
    settings.ImplVyska = 25;
    settings.ImplVyskaFontu = 12; // characters 9 wide
    settings.ImplNazevFontu = QStringLiteral("DejaVu Sans");
    settings.ImplBarvaFontu = 4;
    settings.ImplStylFontu = 3;
    settings.ImplSkriptFontu = 238;
    WizardReport report;
    report.useFixtureFields();
    TNewTemplateChoices choices;
    choices.Fields = {{QStringLiteral("ROK"), 0}, {QStringLiteral("CISLO"), 1}};
    // Compares the whole template, so the order of lines is checked too. The label section grows
    // with the element height: 25 + 8 = 33.
    EXPECT_EQ(generate(report, choices, settings),
              (QStringList{"I,3,0,1,96", "I,3,1,1,33", "I,3,2,1,25", "I,3,3,0,16", "I,3,4,1,32",
                           "Z,1,0,0,40,726,40,DejaVu Sans,24,0,1,2,0,238,\"Nadpis sestavy\"",
                           "Z,5,0,654,0,72,20,DejaVu Sans,10,0,2,0,0,238",
                           "Z,1,0,598,0,56,20,DejaVu Sans,10,0,2,0,0,238,\"Datum:\"",
                           "H,3,0,0,0,60,25,DejaVu Sans,12,4,3,1,0,238",
                           "T,2,0,0,0,60,25,DejaVu Sans,12,4,3,1,0,238",
                           "H,3,1,60,0,78,25,DejaVu Sans,12,4,3,1,0,238",
                           "T,2,1,60,0,78,25,DejaVu Sans,12,4,3,1,0,238", "H,7,0,0,25,726,3,,1,0,0,8,15,0",
                           "P,1,0,582,8,96,20,DejaVu Sans,10,0,2,1,0,238,\"Stránka číslo:\"",
                           "P,5,3,678,8,32,20,DejaVu Sans,10,0,2,1,0,238"}));
    choices.Sloupec = false;
    choices.PopisyTextem = true;
    const QStringList rows = generate(report, choices, settings);
    // The labels are 12 characters wide, 12 × 9 = 108, and values start 8 further on, at 116. Two
    // rows of 25 plus 8 of space put the closing line at 58.
    EXPECT_EQ(
        starting(rows, QStringLiteral("T,")),
        (QStringList{"T,1,0,0,0,108,25,DejaVu Sans,12,4,3,1,0,238,\"Rok\"",
                     "T,2,0,116,0,60,25,DejaVu Sans,12,4,3,1,0,238",
                     "T,1,0,0,25,108,25,DejaVu Sans,12,4,3,1,0,238,\"Číslo\"",
                     "T,2,1,116,25,78,25,DejaVu Sans,12,4,3,1,0,238", "T,7,0,0,58,726,3,,1,0,0,8,15,0"}));
}

// A field that cannot be referred to by name falls back to its index, which is why the expected
// sources are the places in this list. Value and label each carry their own reference, so both are
// checked.
TEST(NewTemplate, ByNameOnlyWhereTheNameReadsBackAsThatField)
{
    // A comma would split the reference into two parts, and a leading digit would read as a
    // number. The two long names mark the limit: 33 characters go by number, 32 still by name.
    const struct {
        const char *name;
        const char *source;
    } cases[] = {{"PLODINA", "PLODINA"},
                 {"KOD,NAZEV", "1"},
                 {"2ROK", "2"},
                 {"NAZEV_O_TRICETITRI_ZNACICH_XXXXXX", "3"},
                 {"NAZEV_O_TRICETIDVOU_ZNACICH_XXXX", "NAZEV_O_TRICETIDVOU_ZNACICH_XXXX"},
                 {"plodina", "5"}}; // the same name as field 0 but for the case
    WizardReport report;
    QStringList names;
    for (const auto &c : cases)
        names << QString::fromUtf8(c.name);
    report.SetFieldNames(names);
    TNewTemplateChoices choices;
    choices.Fields = report.all();
    choices.SledovatPodle = true;
    const QStringList lines = generate(report, choices);
    const QStringList labels = starting(lines, QStringLiteral("H,3,"));
    const QStringList values = starting(lines, QStringLiteral("T,2,"));
    ASSERT_EQ(values.size(), std::size(cases));
    ASSERT_EQ(labels.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(values[qsizetype(i)].section(u',', 2, 2), QString::fromUtf8(cases[i].source))
            << cases[i].name;
        EXPECT_EQ(labels[qsizetype(i)].section(u',', 2, 2), QString::fromUtf8(cases[i].source))
            << cases[i].name;
    }
}

TEST(NewTemplate, LabelTextsStayOnOneLine)
{
    WizardReport report;
    report.SetFieldNames({QStringLiteral("A"), QStringLiteral("B")});
    // Covers the three forms of line break. The pair \r\n must become one space, not two.
    report.SetFieldLabels({QStringLiteral("Plocha\nv ha"), QStringLiteral("Dva\r\nřádky\rtři")});
    TNewTemplateChoices choices;
    choices.Fields = report.all();
    choices.PopisyTextem = true;
    for (const bool columns : {true, false}) {
        choices.Sloupec = columns;
        const QStringList lines = generate(report, choices);
        // A break left inside a label would split its line in two and raise this count.
        EXPECT_EQ(lines.size(), columns ? 15 : 16);
        QStringList texts;
        for (const QString &line : lines)
            if (line.startsWith(columns ? u"H,1," : u"T,1,"))
                texts << line.section(u',', 14);
        EXPECT_EQ(texts, (QStringList{"\"Plocha v ha\"", "\"Dva řádky tři\""}));
    }
}

// The name decides and the remembered index gives way: a name that is gone drops the choice, even
// though its index now belongs to another field. The order of choosing is kept.
TEST(NewTemplate, ChosenFieldsAreFoundByTheirNames)
{
    WizardReport report;
    report.useNumberedFields(3);
    TNewTemplateChoices choices;
    // F9 is gone; F3 has moved from place 0 to 2; F2 is where it was.
    choices.Fields = {{QStringLiteral("F9"), 1}, {QStringLiteral("F3"), 0}, {QStringLiteral("F2"), 1}};
    // F3 comes first with its present index 2, and F2 follows at x 90. F9 leaves no gap.
    EXPECT_EQ(starting(generate(report, choices), QStringLiteral("T,2,")),
              (QStringList{"T,2,2,0,0,90,20,Arial,10,0,0,0,0,1", "T,2,1,90,0,90,20,Arial,10,0,0,0,0,1"}));
    // Two fields of one name keep their own places, referred to by number.
    report.SetFieldNames({QStringLiteral("F1"), QStringLiteral("F1")});
    choices.Fields = report.all();
    choices.SledovatPodle = true;
    EXPECT_EQ(starting(generate(report, choices), QStringLiteral("T,2,")),
              (QStringList{"T,2,F1,0,0,90,20,Arial,10,0,0,0,0,1", "T,2,1,90,0,90,20,Arial,10,0,0,0,0,1"}));
}

// The width is the display width times the character width, plus twice the font size. It is then
// held between 3 and the room left on the page.
TEST(NewTemplate, FieldWidthsAreNeverBelowThreeNorBeyondTheRoom)
{
    // The row cases show the room beside the labels: at font size 10 values start at 84 + 8 = 92,
    // which leaves 726 - 92 = 634. A negative display width counts as no characters.
    const struct {
        int displayWidth, fontSize;
        bool columns;
        const char *value;                             // the T,2 line from x on
    } cases[] = {{-5, 10, true, "0,0,20,"},            // no characters: the margins alone
                 {4, 1, true, "0,0,3,"},               // characters 0 wide: 2, made 3
                 {4, 0, false, "8,0,3,"},              // value x 8 past labels 0 wide
                 {INT_MAX, 10, true, "0,0,726,"},      // cut to the page
                 {INT_MAX, INT_MAX, true, "0,0,726,"}, // computed without overflow
                 {INT_MAX, 10, false, "92,0,634,"}};   // cut to the room beside the labels
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.displayWidth << ' ' << c.fontSize << ' ' << c.columns);
        WizardReport report;
        report.useNumberedFields(1);
        report.widths[0] = c.displayWidth;
        TDesignerSettings settings;
        settings.ImplVyskaFontu = c.fontSize;
        TNewTemplateChoices choices;
        choices.Fields = report.all();
        choices.Sloupec = c.columns;
        const QStringList values = starting(generate(report, choices, settings), QStringLiteral("T,2,"));
        ASSERT_EQ(values.size(), 1);
        // The expected text ends with a comma, so a width of 3 cannot match one of 30.
        EXPECT_TRUE(values[0].section(u',', 3).startsWith(QString::fromLatin1(c.value)))
            << values[0].toStdString();
    }
}

// Columns need the minimum field width of 3 and nothing else. Rows also need 84 for the labels and
// 8 of space, so 95 is the least and 94 fails.
TEST(NewTemplate, RoomNeedsThreeUnitsForAField)
{
    const struct {
        bool columns;
        int width;
        bool room;
    } cases[] = {{true, 3, true},    {true, 2, false},   {true, -10, false},     {false, 95, true},
                 {false, 94, false}, {false, 60, false}, {false, INT_MIN, false}};
    for (const auto &c : cases)
        EXPECT_EQ(NewTemplateHasRoom(TDesignerSettings{}, c.columns, c.width), c.room)
            << c.columns << ' ' << c.width;
    TDesignerSettings huge;
    // Labels this large are wider than any int width, so there is no room even at INT_MAX.
    huge.ImplVyskaFontu = INT_MAX;
    EXPECT_FALSE(NewTemplateHasRoom(huge, false, INT_MAX));
}

/*
 * Checks how a template line becomes a report element and back again. LoadFromLine reads the
 * fields, settles the source and looks up pictures; SaveToLine writes the fields out after a line
 * name it is given. The kind, the number after the first comma, decides what the later fields
 * mean: font and text for some kinds, pen and brush for shapes, a list of files for pictures. The
 * fixture's report supplies the field and function names that sources are looked up in, the
 * template version and the folder for pictures.
 */
#include "TestReport.h"
#include "report/engine/template/TSiReportElement.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

struct ElementLine : ::testing::Test {
    TestReport report;
    ElementLine()
    {
        report.SetFieldNames({QStringLiteral("Plodina"), QStringLiteral("Vymera"), QStringLiteral("Odruda"),
                              QStringLiteral("Cislo")});
        // Suma becomes function 0 and Pocet function 1; the source checks below rely on these
        // positions.
        report.Apply("F,0,Suma,\"\",0,\"0\",0,\"1\",2,15,2,2\nF,1,Pocet,\"\",0,\"0\",0,\"1\",1,15,0,2\n");
    }
    std::unique_ptr<TSiReportElement> load(const QString &line)
    {
        auto element = std::make_unique<TSiReportElement>(&report);
        element->LoadFromLine(line);
        return element;
    }
};

TEST_F(ElementLine, EveryKindWritesBackTheLineItWasReadFrom)
{
    // A source comes back the way it was given, as a name or as a number: Odruda is field 2 but is
    // not written as 2. Names and texts that hold commas or quotes need their quoting back, with
    // each inner quote doubled.
    const char *lines[] = {
        "T,1,0,10,20,300,40,Arial,10,0,1,2,15,238,\"a,\"\"b\"\"\",0,0,0",
        "T,1,0,0,0,300,40,Arial,12,9,15,210,0,238,\"text\",5,900,0",
        "T,2,Odruda,10,0,300,20,Arial,10,4,0,1,0,238,\"\",0,0,0",
        "T,2,3,10,0,300,20,Arial,10,0,0,0,0,238,\"\",0,0,0",
        "T,2,\"Kód, název\",10,0,300,20,\"Arial, tučné\",10,0,0,0,0,238,\"\",0,0,0",
        "T,6,\"\"\"x\",10,0,300,20,Arial,10,0,0,0,0,238,\"\",0,0,0",
        "H,3,Vymera,0,0,100,20,Arial,8,0,2,0,3,238,\"\",0,0,0",
        "T,4,1,0,0,100,20,Arial,8,0,0,0,0,238,\"\",0,0,0",
        "P,5,3,650,8,32,20,Arial,10,0,2,1,0,238,\"%d\",0,0,0",
        "H,5,0,600,0,100,20,Arial,10,0,0,1,0,238,\"d.m.yyyy\",0,0,0",
        "U0,6,Pocet,0,0,300,20,Arial,10,0,1,1,0,238,\"\",0,0,0",
        "T,6,1,0,0,300,20,Arial,10,0,1,1,0,238,\"\",0,0,0",
        "T,7,0,0,20,700,3,,1,0,0,8,15,0",
        "T,7,0,0,20,700,3,,1,4,2,1,15,0",
        "T,8,8,0,0,100,100,,2,9,0,15,12,5",
        "T,9,9,0,0,100,100,,1,0,3,0,15,1",
        "T,10,10,0,0,100,100,,1,0,0,0,15,0",
        "T,11,0,0,0,200,100,,1,0,0,0,15,0,\"logo.png\"",
        "T,11,0,0,0,200,100,,1,0,0,0,15,0,\"'a b.png',#1\"",
        "K,12,0,0,0,200,60,,2,0,3,0,0,1,\"#1:\\x\",0,0,0",
        "K,12,0,0,0,200,60,,2,0,3,0,0,1,\"say \"\"hi\"\", c:\\a/b\",7,900,3",
        "T,13,4,0,0,200,100,,1,0,0,0,15,3",
        "T,15,1,0,0,500,100",
    };
    for (const char *text : lines) {
        const QString line = QString::fromUtf8(text);
        // The element is not asked for the part before the first comma, such as T or U0; the
        // caller passes it to SaveToLine.
        EXPECT_EQ(load(line)->SaveToLine(line.left(line.indexOf(u','))), line);
    }
}

TEST_F(ElementLine, ReaderSettlesSourcesAndValuesByKind)
{
    // A source that starts with a digit is an index, anything else a name. An unknown name is kept
    // but points to 0, and so does an index past the four fields, such as 9. Kinds 8 to 10 take
    // their own kind as index whatever the line says: T,9,3 gives 9. Names are cut to 32
    // characters.
    const struct {
        const char *line;
        int kind, sourceIndex;
        const char *sourceName;
    } cases[] = {
        {"T,2,odruda,0,0,10,10", 2, 2, "odruda"}, // names ignore case
        {"T,2,Nic,0,0,10,10", 2, 0, "Nic"},       // unknown field
        {"T,2,9,0,0,10,10", 2, 0, ""},            // index past the fields
        {"T,3,-1,0,0,10,10", 3, 0, "-1"},         // not a digit first: a name
        {"T,6,suma,0,0,10,10", 6, 0, "suma"},
        {"T,6,Pocet,0,0,10,10", 6, 1, "Pocet"},
        {"T,6,Nic,0,0,10,10", 6, 0, "Nic"},
        {"T,4,Jmeno,0,0,10,10", 4, 0, ""}, // a parameter has no name
        {"T,8,0,0,0,10,10", 8, 8, ""},
        {"T,9,3,0,0,10,10", 9, 9, ""},
        {"T,10,,0,0,10,10", 10, 10, ""},
        {"T,2,Plodina_s_velmi_dlouhym_nazvem_pole_x,0,0,10,10", 2, 0, "Plodina_s_velmi_dlouhym_nazvem_p"},
    };
    for (const auto &c : cases) {
        const auto element = load(QString::fromUtf8(c.line));
        EXPECT_EQ(element->Kind, c.kind) << c.line;
        EXPECT_EQ(element->SourceIndex, c.sourceIndex) << c.line;
        EXPECT_EQ(element->SourceName, QString::fromUtf8(c.sourceName)) << c.line;
    }
}

TEST_F(ElementLine, TextAndPenFieldsMeanWhatTheirKindSays)
{
    const auto text = load(QStringLiteral("T,1,0,1,2,3,4,Arial,12,9,3,210,5,238,\"x\",6,900,8"));
    // One field carries two values: 210 is 208 + 2, where 2 is the alignment and 208 holds the
    // flags, here those for several lines and variable height.
    EXPECT_EQ(text->Alignment, 2);
    EXPECT_EQ(text->TextFlags, 208);
    EXPECT_TRUE(text->Multiline());
    EXPECT_FALSE(text->Block());
    EXPECT_TRUE(text->VarHeight());
    EXPECT_EQ(text->TextAlignment(), 2);
    // 5 is 4 + 1, the bits of the left and right frame lines.
    EXPECT_EQ(text->Options, 5);
    EXPECT_TRUE(text->FrameLeft() && text->FrameRight() && !text->FrameTop());
    EXPECT_EQ(text->Font.size, 12);
    // Colours are written as palette numbers: 9 is this red, and further down 4 gives the dark
    // blue pen and 11 the yellow brush.
    EXPECT_EQ(text->Font.color, qRgb(255, 0, 0));
    EXPECT_EQ(text->Font.charset, 238);
    EXPECT_EQ(text->Text, QStringLiteral("x"));
    EXPECT_EQ(text->Pitch, 6);
    EXPECT_EQ(text->Angle, 900);

    // After the empty font field come pen width, colour, style, options, brush colour and zoom.
    // Width 3 makes a line solid, so the style 2 given here is dropped.
    const auto wideLine = load(QStringLiteral("T,7,0,0,0,100,3,,3,4,2,8,15,0"));
    EXPECT_EQ(wideLine->PenWidth, 3);
    EXPECT_EQ(wideLine->PenStyle, 0); // wider than 1 is solid
    EXPECT_EQ(wideLine->PenColor, qRgb(0, 0, 128));
    EXPECT_EQ(wideLine->Options, 8);
    // A width of -4 counts as 1, which is thin enough for style 2 to stay.
    const auto negativeWidth = load(QStringLiteral("T,7,0,0,0,100,3,,-4,0,2,8,15,0"));
    EXPECT_EQ(negativeWidth->PenWidth, 1);
    EXPECT_EQ(negativeWidth->PenStyle, 2);
    const auto wideRectangle = load(QStringLiteral("T,8,0,0,0,100,3,,3,0,2,0,11,4"));
    EXPECT_EQ(wideRectangle->PenStyle, 2); // only lines are forced solid
    EXPECT_EQ(wideRectangle->BrushColor, qRgb(255, 255, 0));
    EXPECT_EQ(wideRectangle->Zoom, 4);

    // The zoom of kind 13 is held between 1 and 6: 9 becomes 6, while 0 and -3 become 1.
    for (const auto &[line, zoom] :
         {std::pair{"T,13,0,0,0,10,10,,1,0,0,0,15,9", 6}, std::pair{"T,13,0,0,0,10,10,,1,0,0,0,15,0", 1},
          std::pair{"T,13,0,0,0,10,10,,1,0,0,0,15,-3", 1}, std::pair{"T,13,0,0,0,10,10,,1,0,0,0,15,4", 4}})
        EXPECT_EQ(load(QString::fromUtf8(line))->Zoom, zoom) << line;
}

TEST_F(ElementLine, WizardShortLinesReadTheirMissingFieldsAsZero)
{
    const auto field = load(QStringLiteral("T,2,1,0,0,300,20,Arial,10,0,0,1,0,238"));
    EXPECT_EQ(field->SourceIndex, 1);
    EXPECT_EQ(field->Alignment, 1);
    EXPECT_EQ(field->Font.charset, 238);
    EXPECT_EQ(field->Pitch, 0);
    const auto label = load(QStringLiteral("H,1,0,8,0,100,20,Arial,10,0,0,1,0,238,\"Stránka číslo:\""));
    EXPECT_EQ(label->Text, QStringLiteral("Stránka číslo:"));
    EXPECT_EQ(label->X, 8);
    // Writing fills in what the short line left out, so the result is longer than the line read by
    // three zeros.
    EXPECT_EQ(label->SaveToLine(QStringLiteral("H")),
              QStringLiteral("H,1,0,8,0,100,20,Arial,10,0,0,1,0,238,\"Stránka číslo:\",0,0,0"));
    const auto line = load(QStringLiteral("T,7,0,0,40,700,3,,1,0,0,8,15,0"));
    EXPECT_EQ(line->Height, 3);
    // Options 8 is the bit of the bottom frame line.
    EXPECT_TRUE(line->FrameBottom());
}

TEST_F(ElementLine, SystemValuesOfOldTemplatesMoveUpPastThePageCount)
{
    // Up to version 1.0.2, codes from 4 on move up by one: 4 becomes 5 and 6 becomes 7, while 3
    // stays. From 1.0.3 on they are taken as written. The parts compare from the left, so 6.40.1
    // and 2.0.0 count as newer although their last numbers are below 3.
    const struct {
        const char *version;
        const char *line;
        int code;
    } cases[] = {
        {"I,1,1,0,2", "T,5,4,0,0,10,10", 5},  {"I,1,1,0,2", "T,5,3,0,0,10,10", 3},
        {"I,1,0,9,0", "T,5,6,0,0,10,10", 7},  {"I,1,1,0,3", "T,5,4,0,0,10,10", 4},
        {"I,1,6,40,1", "T,5,4,0,0,10,10", 4}, {"I,1,2,0,0", "T,5,4,0,0,10,10", 4},
    };
    for (const auto &c : cases) {
        // The version has to be in the report before the element is loaded, because the code is
        // moved while its line is read.
        report.Apply(c.version);
        EXPECT_EQ(load(QString::fromUtf8(c.line))->SourceIndex, c.code) << c.version << " " << c.line;
    }
}

TEST_F(ElementLine, PicturesAreLookedUpAsGivenThenInTheTemplateFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath(QStringLiteral("pic.png"))));
    // The two pictures differ in size, so the size alone tells below which file was loaded.
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("own")));
    ASSERT_TRUE(blue.save(dir.filePath(QStringLiteral("own/blue.png"))));
    // No a.pts is created; the path only tells the report which folder to search.
    report.templatePath = dir.filePath(QStringLiteral("a.pts"));

    // The list is tried in order: none.png is not found, so the second item is used.
    const auto inFolder = load(QStringLiteral("T,11,0,0,0,10,10,,1,0,0,0,15,0,\"none.png,pic.png\""));
    EXPECT_EQ(inFolder->PictureFile, QStringLiteral("pic.png")); // the report looks in its folder itself
    ASSERT_TRUE(inFolder->Picture);
    EXPECT_EQ(inFolder->Picture->size(), QSize(4, 3));

    const QString absolute = dir.filePath(QStringLiteral("own/blue.png"));
    const auto asGiven = load(QStringLiteral("T,11,0,0,0,10,10,,1,0,0,0,15,0,\"%1,pic.png\"").arg(absolute));
    EXPECT_EQ(asGiven->PictureFile, absolute);
    EXPECT_EQ(asGiven->Picture->size(), QSize(2, 2));

    // When no item is found, the first name is kept and Picture is set but null. That differs from
    // an element without a picture, where Picture itself is empty, as after SetPicture(nullptr)
    // below.
    const auto missing = load(QStringLiteral("T,11,0,0,0,10,10,,1,0,0,0,15,0,\"none.png,other.png\""));
    EXPECT_EQ(missing->PictureFile, QStringLiteral("none.png"));
    ASSERT_TRUE(missing->Picture);
    EXPECT_TRUE(missing->Picture->isNull());

    // A picture set directly comes from no file, so the file name has to go.
    missing->SetPicture(&red);
    EXPECT_TRUE(missing->PictureFile.isEmpty());
    EXPECT_EQ(missing->Picture->size(), QSize(4, 3));
    missing->SetPicture(nullptr);
    EXPECT_FALSE(missing->Picture);
}

TEST_F(ElementLine, PictureListsAreCutToAFileNameOnlyWhenPlain)
{
    // All these texts come back unchanged. The plain paths are not expected to exist, so nothing
    // shows that the bare name would find the same picture. The others are a list or contain #, &,
    // @ or a single quote.
    const struct {
        const char *text;
        const char *written;
    } cases[] = {
        {"c:\\obr\\logo.png", "c:\\obr\\logo.png"},
        {"/srv/obr/logo.png", "/srv/obr/logo.png"},
        {"d:logo.png", "d:logo.png"},
        {"a\\x.png,b.png", "a\\x.png,b.png"},
        {"#3", "#3"},
        {"obr\\&1", "obr\\&1"},
        {"'c:\\a.png'", "'c:\\a.png'"},
        {"x@1\\b", "x@1\\b"},
    };
    for (const auto &c : cases) {
        TSiReportElement element(&report);
        element.Kind = TSiReportElement::kPicture;
        element.Text = QString::fromUtf8(c.text);
        // Apart from kind and text, the fields are those of a new element: no size, pen width 1
        // and brush 15.
        EXPECT_EQ(element.SaveToLine(QStringLiteral("T")),
                  QStringLiteral("T,11,0,0,0,0,0,,1,0,0,0,15,0,\"%1\"").arg(QString::fromUtf8(c.written)))
            << c.text;
    }
}

TEST_F(ElementLine, APictureFileIsCutToItsNameOnlyWhenTheNameFindsTheSamePicture)
{
    QTemporaryDir templates, elsewhere;
    ASSERT_TRUE(templates.isValid() && elsewhere.isValid());
    report.templatePath = templates.filePath(QStringLiteral("sestava.pts"));
    // Same size, different colour: logo.png lies in both folders with different content,
    // stejny.png in both with equal content, and jinde.png only elsewhere.
    QImage red(4, 3, QImage::Format_RGB32), blue(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    ASSERT_TRUE(red.save(templates.filePath(QStringLiteral("logo.png"))));
    ASSERT_TRUE(red.save(templates.filePath(QStringLiteral("stejny.png"))));
    ASSERT_TRUE(blue.save(elsewhere.filePath(QStringLiteral("logo.png"))));
    ASSERT_TRUE(red.save(elsewhere.filePath(QStringLiteral("stejny.png"))));
    ASSERT_TRUE(red.save(elsewhere.filePath(QStringLiteral("jinde.png"))));
    // The first two are cut, since the bare name leads from the template folder to an equal
    // picture. The other two keep the full path: a bare logo.png would turn the blue picture red,
    // and a bare jinde.png would not be found.
    const struct {
        QString text, written;
    } cases[] = {
        {templates.filePath(QStringLiteral("logo.png")), QStringLiteral("logo.png")},
        {elsewhere.filePath(QStringLiteral("stejny.png")), QStringLiteral("stejny.png")},
        {elsewhere.filePath(QStringLiteral("logo.png")), elsewhere.filePath(QStringLiteral("logo.png"))},
        {elsewhere.filePath(QStringLiteral("jinde.png")), elsewhere.filePath(QStringLiteral("jinde.png"))},
    };
    for (const auto &c : cases) {
        TSiReportElement element(&report);
        element.Kind = TSiReportElement::kPicture;
        element.Text = c.text;
        EXPECT_EQ(element.SaveToLine(QStringLiteral("T")),
                  QStringLiteral("T,11,0,0,0,0,0,,1,0,0,0,15,0,\"%1\"").arg(c.written))
            << c.text.toStdString();
    }
}

TEST_F(ElementLine, BarcodeValueIsTheFirstItemOfItsText)
{
    TSiReportElement element(&report);
    element.SetBarcodeText(QStringLiteral("'12345',x"));
    // Text keeps the list as given, quotes included, while the value gets its first item with the
    // quotes taken off.
    EXPECT_EQ(element.Text, QStringLiteral("'12345',x"));
    EXPECT_EQ(element.Value.Text, QStringLiteral("12345"));
    // An empty text has to clear the value left by the call before.
    element.SetBarcodeText(QString());
    EXPECT_EQ(element.Value.Text, QString());
}

} // namespace

// Layouts that real fonts decide, against golden data: the test's environment
// pins fontconfig to the Liberation and DejaVu fonts (tests/fixtures/fonts), so
// every machine measures with the same outlines. POLNAR_UPDATE_GOLDEN=1 writes
// the golden files anew; POLNAR_SAMPLE_PNG names a file to render the sample to.

#include "platform/gfx/QtFont.h"
#include "platform/gfx/RecordingPlayer.h"
#include "report/engine/page/TMirelCanvas.h"
#include "report/engine/page/TemplateFonts.h"
#include "report/engine/rtf/RtfDrawing.h"
#include "report/engine/rtf/RtfLayout.h"
#include "report/engine/rtf/RtfReader.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace
{

// A change to this text or to kMemo changes the counts and positions that the golden files hold,
// so they have to be written anew.
const QString kParagraph =
    QStringLiteral("Přihláška k uznávacímu řízení porostu: pšenice ozimá, odrůda Bohemia, kategorie C1, "
                   "plocha 12,5 ha. Množitel žádá o přehlídku do 15. června; vzorek osiva předá "
                   "zkušebně nejpozději týden po sklizni.");

// Bold and colour switched on and off as the engine's own memos do, a list
// item with a hanging indent and a tab, and a paragraph indented on both sides.
const QString kMemo =
    QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}"
                   "{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue160;}"
                   "\\f0\\fs20 Porost byl \\b prohl\\'e9dnut\\b0  dne 3. 6. a \\cf1 nevyhovuje\\cf0  pro "
                   "\\'9akodlivou p\\'f8\\'edm\\'ecs.\\par"
                   "\\li720\\fi-360\\cf2\\b 1.\\b0\\cf0\\tab Ohnisko plev\\'e1 ovsa na okraji pozemku, "
                   "asi 20 m od cesty.\\par"
                   "\\li1440\\ri720\\fi0\\fs24 Odsazen\\'fd odstavec ve 12 bodech, zleva i zprava, "
                   "aby se zalomil v\\'edcekr\\'e1t.\\par}");

// One text with the font and pitch to lay it out. The name also picks the golden file, so renaming
// a case means renaming its file.
struct GoldenCase {
    const char *name;
    QString text;
    bool rtf;
    plat::Font font;
    double charWidth;
    double lineHeight;
};

// The golden layouts and the drawn sample share this width, which is 300 x 72 = 21600 layout
// units.
constexpr int kBoxWidth = 300; // 1/100 inch

plat::Font templateFont(const QString &name, int size)
{
    plat::Font font;
    ApplyTemplateFont(font, name, size, 0, 0, 238);
    return font;
}

std::vector<GoldenCase> goldenCases()
{
    const plat::Font arial = templateFont(QStringLiteral("Arial"), 10);
    // A printer-resident font on a graphic page: Courier New at a fixed pitch.
    const QString roman = QStringLiteral("Roman 12cpi");
    // ReplaceRomanFont gets nothing but the font, so templateFont has to fill it first. The width
    // and line height below are still taken from the Roman name, not from the font that replaced
    // it.
    plat::Font courier = templateFont(roman, 10);
    ReplaceRomanFont(courier);
    return {
        {"arial10", kParagraph, false, arial, 0, 0},
        {"roman12cpi", kParagraph, false, courier, RomanCharWidth(roman, 0), RomanLineHeight(roman, 0)},
        {"rtfmemo", kMemo, true, arial, 0, 0},
    };
}

// The recording serves only as something to measure on and is thrown away. The lines are returned
// by value and outlive it.
TRadky layoutOf(const GoldenCase &c)
{
    plat::Recording recording(1000, 1000);
    TMirelCanvas canvas(recording, 0, 100);
    TRadky lines;
    LayoutText(canvas, TRect{0, 0, kBoxWidth, 1000}, c.text, lines, c.font,
               {.Wrap = true,
                .LineHeight = c.lineHeight,
                .CharWidth = c.charWidth,
                .Alignment = taLeft,
                .IsRtf = c.rtf});
    return lines;
}

// One text line per laid-out line: its extent, then the x of every character.
QStringList dump(const TRadky &lines)
{
    QStringList text;
    for (int i = 0; i < lines.Count(); ++i) {
        const TRadek &line = lines.GetLine(i);
        // Each arg call fills the lowest marker still open, so the calls must stay in the order of
        // %1 to %6.
        QString row = QStringLiteral("count %1 width %2 height %3 x %4 wrapped %5 first %6 :")
                          .arg(line.Count)
                          .arg(line.Width)
                          .arg(line.Height)
                          .arg(line.XOffset)
                          .arg(int(line.Wrapped))
                          .arg(int(line.FirstOfParagraph));
        // Positions are whole layout units of 1/7200 inch, so the golden data catch shifts far
        // smaller than a pixel.
        for (std::int32_t position : line.Positions)
            row += u' ' + QString::number(position);
        text.append(row);
    }
    return text;
}

// Without POLNAR_FIXTURES the path starts at the root directory. The read then normally finds
// nothing, and the test reports missing golden data.
QString goldenPath(const char *name)
{
    return qEnvironmentVariable("POLNAR_FIXTURES") + QStringLiteral("/rtf-golden/") + QLatin1String(name) +
           QStringLiteral(".txt");
}

// A file that cannot be opened and an empty one both give an empty list, which the caller takes as
// missing data. Skipping empty parts drops the piece after the final line break. No real row is
// lost, since each row starts with "count".
QStringList readGolden(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Checks the ground the golden comparison stands on. If this test fails, differences in the
// layouts below may come from other fonts rather than from the layout code.
TEST(GoldenLayouts, PinnedFontsStandForTheTemplateNames)
{
    ASSERT_FALSE(qEnvironmentVariable("FONTCONFIG_FILE").isEmpty()) << "run through ctest";
    const struct {
        const char *name;
        bool fixedPitch;
        const char *family;
    } cases[] = {{"Arial", false, "Liberation Sans"},
                 {"Courier New", true, "Liberation Mono"},
                 {"Times New Roman", false, "Liberation Serif"},
                 {"DejaVu Sans", false, "DejaVu Sans"}};
    // QFontInfo tells the family that was actually matched, while the QFont itself would only
    // repeat the name asked for.
    for (const auto &c : cases)
        EXPECT_EQ(QFontInfo(plat::qtFont(QString::fromLatin1(c.name), 0, c.fixedPitch)).family(),
                  QString::fromLatin1(c.family))
            << c.name;
}

TEST(GoldenLayouts, LineBreaksAndPositionsMatchTheGoldenData)
{
    // An unset variable or a value that is no number reads as 0, so only a value of 1 overwrites
    // the files.
    const bool update = qEnvironmentVariableIntValue("POLNAR_UPDATE_GOLDEN") == 1;
    for (const GoldenCase &c : goldenCases()) {
        SCOPED_TRACE(c.name);
        const QStringList laidOut = dump(layoutOf(c));
        const QString path = goldenPath(c.name);
        if (update) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
            file.write(laidOut.join(u'\n').toUtf8() + '\n');
            // An updating run compares nothing: it passes once the files can be opened for
            // writing. A second run without the variable does the checking.
            continue;
        }
        const QStringList golden = readGolden(path);
        // An ASSERT leaves the whole test, so a case without data also keeps the later cases from
        // being compared.
        ASSERT_FALSE(golden.isEmpty()) << "no golden data in " << path.toStdString();
        // The loop indexes both lists up to golden.size(), so the sizes must be equal before it
        // starts. Single rows are only EXPECTed, which shows every differing line in one run.
        ASSERT_EQ(laidOut.size(), golden.size()) << "line count";
        for (int i = 0; i < golden.size(); ++i)
            EXPECT_EQ(laidOut[i], golden[i]) << "line " << i;
    }
}

// The three texts drawn as a page draws them (six device units per 1/100 inch):
// all ink falls inside the boxes, and each box has some.
TEST(GoldenLayouts, SampleDrawsInsideItsBoxes)
{
    constexpr int kScale = 6;
    constexpr int kBoxHeight = 200;
    const std::vector<GoldenCase> cases = goldenCases();
    // A margin of 20 on top and a gap of 20 below each box: three cases give 3 x 220 + 20 = 680,
    // with boxes starting at 20, 240 and 460.
    const int pageHeight = int(cases.size()) * (kBoxHeight + 20) + 20;
    plat::Recording page((kBoxWidth + 40) * kScale, pageHeight * kScale);
    std::vector<TRect> boxes;
    {
        TMirelCanvas canvas(page, 0, 100);
        int top = 20;
        for (const GoldenCase &c : cases) {
            const TRect box{20, top, 20 + kBoxWidth, top + kBoxHeight};
            DrawTextBox(canvas, box, c.text, true, c.lineHeight, c.charWidth, kScale, kScale, kScale, taLeft,
                        c.font, c.rtf);
            // Boxes are kept in the order of the cases, as the last loop names a box by the case
            // of the same index.
            boxes.push_back(box);
            top += kBoxHeight + 20;
        }
    }
    // 200 dpi: two pixels per 1/100 inch.
    QImage image((kBoxWidth + 40) * 2, pageHeight * 2, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The ink count below needs a background of pure white.
    image.fill(Qt::white);
    {
        // The painter's scope ends before the image is saved or read, which finishes the painting.
        QPainter painter(&image);
        // The page of 2040 x 4080 device units is fitted to 680 x 1360 pixels, three units to a
        // pixel.
        plat::playRecording(painter, QRectF(image.rect()), page);
    }
    // Saved ahead of the checks, so a failing run leaves its picture too.
    if (const QString sample = qEnvironmentVariable("POLNAR_SAMPLE_PNG"); !sample.isEmpty())
        image.save(sample);

    std::vector<int> inkPerBox(boxes.size(), 0);
    int inkOutside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Any pixel that is not pure white counts as ink, even the palest edge of a smoothed
            // letter.
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            bool inside = false;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                // One pixel of anti-aliasing around the box.
                const TRect &b = boxes[i];
                // A box from 20 to 320 covers pixels 40 to 639, and 39 to 640 are accepted.
                // Neighbouring boxes are 40 pixels apart, so these borders never overlap and a
                // pixel counts for one box at most.
                if (x >= b.Left * 2 - 1 && x <= b.Right * 2 && y >= b.Top * 2 - 1 && y <= b.Bottom * 2) {
                    ++inkPerBox[i];
                    inside = true;
                }
            }
            inkOutside += inside ? 0 : 1;
        }
    }
    // A blank page would pass this check alone, so the loop after it also asks for ink in every
    // box.
    EXPECT_EQ(inkOutside, 0);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_GT(inkPerBox[i], 500) << cases[i].name;
}

} // namespace

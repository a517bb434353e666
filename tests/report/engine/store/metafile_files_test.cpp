// Pages of every element kind saved as EMF and WMF files: their structure checked
// here, then read by independent readers (emf2svg, libwmf), whose pictures must
// hold the page's texts and shapes and look like our own drawing of the page.

#include "MetafileReaders.h"
#include "StoreTestSupport.h"
#include "report/engine/page/PageSetup.h"
#include "tests/platform/gfx/MetafileChecks.h"
#include "tests/report/engine/page/PageSetupGuard.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// `enhanced` chooses the format: true gives EMF, false WMF. Pages count from 0.
QByteArray savedPage(TSestVystup &store, int page, bool enhanced)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(store.SavePageMetafile(buffer, page, enhanced));
    return buffer.data();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure. The file is closed on return, so the outside tools find
    // all the bytes on disk.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The share of the dark pixels of `a` that have a dark pixel of `b` within `radius`.
double inkFoundIn(const QImage &a, const QImage &b, int radius)
{
    const auto dark = [](const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    qint64 ink = 0, found = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!dark(a, x, y))
                continue;
            ++ink;
            bool near = false;
            for (int dy = -radius; dy <= radius && !near; ++dy)
                for (int dx = -radius; dx <= radius && !near; ++dx) {
                    const int bx = x + dx, by = y + dy;
                    // Points outside `b` count as not dark; the bounds are tested first, so
                    // pixel() is never asked for them.
                    near = bx >= 0 && by >= 0 && bx < b.width() && by < b.height() && dark(b, bx, by);
                }
            found += near;
        }
    return ink ? double(found) / double(ink) : 0;
}

class MetafileFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // folder.
        ASSERT_TRUE(dir.isValid());
        addEveryKindPage(b, 0);
        // The second page shows that the page number given to the save is respected, and gives the
        // loops more than one page.
        addEveryKindPage(b, 1);
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    PageSetupGuard guard;
    QTemporaryDir dir;
    StoreBuilder b;
};

const QStringList kPageTexts = {"Nadpis", "Hodnota", "Popisek", "Parametr", "Datum", "Funkce"};

TEST_F(MetafileFiles, EveryPageAsEmfIsReadByEmf2svg)
{
    for (int page = 0; page < b.store.PageCount(); ++page) {
        SCOPED_TRACE(page);
        const QByteArray emf = savedPage(b.store, page, true);
        // The sheet is measured in hundredths of an inch, so the factor 6 gives 600 units an inch.
        EXPECT_TRUE(gfxtest::IsWellFormedEmf(emf, b.store.SheetWidth() * 6, b.store.SheetHeight() * 6));
        const QString name = path(QStringLiteral("vystup%1.emf").arg(page + 1));
        ASSERT_TRUE(writeFile(name, emf));
        const ToolRun conversion = runTool(QStringLiteral("emf2svg-conv"), {"-i", name, "-o", name + ".svg"});
        // Fatal, since without the SVG all the checks below would only repeat the same failure.
        ASSERT_EQ(conversion.exitCode, 0) << conversion.output.toStdString();
        const QString svg = fileText(name + ".svg");
        for (const QString &text : kPageTexts)
            EXPECT_TRUE(svg.contains(text)) << text.toStdString();
        EXPECT_TRUE(svg.contains(QString::fromUtf8("Otočeno")));
        // An ellipse may come out as an element of its own or as a path with arc commands, so
        // either will do.
        EXPECT_TRUE(svg.contains(QStringLiteral("<ellipse")) || svg.contains(QStringLiteral("A ")));
        EXPECT_GE(svg.count(QStringLiteral("<image")), 3) << "picture, field picture, paint box";
        EXPECT_GE(svg.count(QStringLiteral("<path")), 60) << "frame, shapes and the bars";
    }
}

TEST_F(MetafileFiles, EveryPageAsWmfIsReadByLibwmf)
{
    for (int page = 0; page < b.store.PageCount(); ++page) {
        SCOPED_TRACE(page);
        const QByteArray wmf = savedPage(b.store, page, false);
        EXPECT_TRUE(gfxtest::IsWellFormedWmf(wmf));
        const QString name = path(QStringLiteral("vystup%1.wmf").arg(page + 1));
        ASSERT_TRUE(writeFile(name, wmf));
        const ToolRun conversion = runTool(QStringLiteral("wmf2svg"), {"-o", name + ".svg", name});
        ASSERT_EQ(conversion.exitCode, 0) << conversion.output.toStdString();
        const QString svg = fileText(name + ".svg");
        const QString characters = charactersOfSvgTexts(svg);
        // The texts are sought in the characters collected from the SVG and not in its markup as
        // for EMF.
        for (const QString &text : kPageTexts)
            EXPECT_TRUE(characters.contains(text))
                << text.toStdString() << " in " << characters.toStdString();
        EXPECT_TRUE(svg.contains(QStringLiteral("<ellipse")));
        EXPECT_TRUE(svg.contains(QStringLiteral("<rect")) || svg.contains(QStringLiteral("<path")));
        EXPECT_GE(svg.count(QStringLiteral("<image")), 3) << "picture, field picture, paint box";
        EXPECT_GE(svg.count(QStringLiteral("<polygon")), 59) << "the bars and spaces of the code";
    }
}

// libwmf's own drawing of a page at 100 dpi against our player's: the same ink in
// the same places. Texts are left out: libwmf draws them with its own fonts and
// ignores the baseline alignment, so they land a font height lower.
TEST_F(MetafileFiles, LibwmfPictureOfAPageMatchesOurDrawing)
{
    // SetUp has already filled two pages; they are dropped so that page 0 holds only the shapes
    // and pictures.
    b.store.Clear();
    addEveryKindPage(b, 0, false);
    const QString name = path(QStringLiteral("vystup.wmf"));
    ASSERT_TRUE(writeFile(name, savedPage(b.store, 0, false)));
    // At 100 dpi one hundredth of an inch is one pixel, so the sheet's size serves directly as the
    // size of the picture.
    const int width = b.store.SheetWidth();
    const int height = b.store.SheetHeight();
    const ToolRun conversion =
        runTool(QStringLiteral("wmf2gd"),
                {QStringLiteral("--maxwidth=%1").arg(width), QStringLiteral("--maxheight=%1").arg(height),
                 "--maxpect", "-o", name + ".png", name});
    ASSERT_EQ(conversion.exitCode, 0) << conversion.output.toStdString();
    QImage theirs(name + ".png");
    ASSERT_FALSE(theirs.isNull());
    // The tool fits the picture into the limits and keeps its proportions, so rounding may cost a
    // pixel.
    EXPECT_LE(std::abs(theirs.width() - width), 1);
    EXPECT_LE(std::abs(theirs.height() - height), 1);
    // Laid on white: libwmf leaves the paper transparent.
    QImage flat(theirs.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, theirs);

    b.store.SelectPage(0);
    const QImage ours = renderedPage(b.store, 100);
    // The first check finds shapes that libwmf's picture lacks, the second those it has too many.
    // The radius of 2 allows for different rounding of edges.
    EXPECT_GT(inkFoundIn(ours, flat, 2), 0.9);
    EXPECT_GT(inkFoundIn(flat, ours, 2), 0.9);
}

TEST_F(MetafileFiles, SixtyInchWidePageGivesAScaledWmfThatLibwmfReads)
{
    // Set before the builder, whose sheet has to come out 60 inches wide. At 600 units an inch
    // that would be 36000, more than the 32767 a signed 16-bit WMF coordinate can hold; at 300 it
    // is 18000.
    PageSetup().PageWidth = 6100;
    PageSetup().PageHeight = 1000;
    PageSetup().PageOrientation = 0;
    StoreBuilder wide;
    ASSERT_EQ(wide.store.SheetWidth(), 6000);
    addEveryKindPage(wide, 0);
    const QByteArray wmf = savedPage(wide.store, 0, false);
    EXPECT_TRUE(gfxtest::IsWellFormedWmf(wmf));
    // Bytes 14 and 10 of the placeable header hold the units per inch and the right edge of the
    // frame.
    EXPECT_EQ(gfxtest::u16At(wmf, 14), 300) << "units per inch";
    EXPECT_EQ(gfxtest::u16At(wmf, 10), 18000) << "the sheet's width at 300 per inch";
    const QString name = path(QStringLiteral("siroka.wmf"));
    ASSERT_TRUE(writeFile(name, wmf));
    const ToolRun conversion = runTool(QStringLiteral("wmf2svg"), {"-o", name + ".svg", name});
    ASSERT_EQ(conversion.exitCode, 0) << conversion.output.toStdString();
    EXPECT_TRUE(charactersOfSvgTexts(fileText(name + ".svg")).contains(QStringLiteral("Nadpis")));
}

} // namespace

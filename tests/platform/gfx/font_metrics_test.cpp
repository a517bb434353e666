/*
 * Checks that measured text grows in proportion to the requested height, agrees with Qt within a
 * unit or two, and stays the same once its typeface has left the cache. Metrics are built either
 * from a name, style bits, a fixed-pitch flag and a height, or from a Font whose points and pixels
 * per inch give that height.
 */
#include "platform/gfx/FontMetrics.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using plat::Font;
using plat::FontMetrics;

TEST(FontMetrics, WidthsScaleExactlyWithTheHeightUpToHugeSizes)
{
    const QString sample = QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy W");
    const FontMetrics small(QStringLiteral("DejaVu Sans"), 0, false, 100);
    for (int factor : {72, 720, 7200}) {
        const FontMetrics big(QStringLiteral("DejaVu Sans"), 0, false, 100 * factor);
        // Exact widths are fractional, so they may be multiplied without rounding; the tolerance
        // grows with the factor, to 0.0072 at 7200.
        for (QChar ch : sample)
            EXPECT_NEAR(big.exactCharWidth(ch.unicode()), small.exactCharWidth(ch.unicode()) * factor,
                        1e-6 * factor);
        EXPECT_GT(big.textHeight(), 100 * factor) << "no overflow at " << 100 * factor << " units";
        // The cast keeps the quotient fractional; one percent lets a factor of 72 come out between
        // 71.28 and 72.72.
        EXPECT_NEAR(double(big.textWidth(sample)) / small.textWidth(sample), factor, 0.01 * factor);
    }
}

TEST(FontMetrics, AgreesWithQtAtAnOrdinarySize)
{
    QFont reference(QStringLiteral("DejaVu Sans"));
    reference.setPixelSize(200);
    // Hinting may fit advances to whole pixels, which unhinted widths would not match.
    reference.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF qt(reference);
    const FontMetrics ours(QStringLiteral("DejaVu Sans"), 0, false, 200);
    for (char16_t ch : {u'W', u'i', u'ř', u' '})
        EXPECT_NEAR(ours.exactCharWidth(ch), qt.horizontalAdvance(QChar(ch)), 1.0) << int(ch);
    EXPECT_NEAR(ours.ascent(), qt.ascent(), 1.0);
    // Ascent and descent may each be off by one, hence twice the tolerance.
    EXPECT_NEAR(ours.textHeight(), qt.ascent() + qt.descent(), 2.0);
}

TEST(FontMetrics, HeightFollowsPointsAndPixelsPerInch)
{
    struct Case {
        int size;
        int ppi;
        int height;
    };
    // The height is size * ppi / 72, rounded: 10 * 600 / 72 = 83.33 gives 83. Sizes below one
    // count as one, so -5 at 720 gives 720 / 72 = 10.
    const Case cases[] = {
        {10, 100, 14},  // 13.89
        {10, 600, 83},  // 83.33
        {72, 100, 100}, //
        {9, 96, 12},    //
        {0, 100, 1},    // below one point: drawn at one point (1.39)
        {-5, 720, 10},  //
    };
    for (const Case &c : cases) {
        Font font;
        font.size = c.size;
        font.pixelsPerInch = c.ppi;
        EXPECT_EQ(font.height(), c.height) << c.size << " pt at " << c.ppi;
        EXPECT_EQ(FontMetrics(font).height(), c.height);
    }
}

TEST(FontMetrics, BoldIsWiderAndFixedPitchIsEven)
{
    const FontMetrics regular(QStringLiteral("DejaVu Sans"), 0, false, 1000);
    const FontMetrics bold(QStringLiteral("DejaVu Sans"), plat::fsBold, false, 1000);
    EXPECT_GT(bold.charWidth(u'm'), regular.charWidth(u'm'));
    const FontMetrics mono(QStringLiteral("Courier New"), 0, true, 1000);
    EXPECT_EQ(mono.charWidth(u'i'), mono.charWidth(u'W'));
}

TEST(FontMetrics, ManyTypefaceNamesKeepTheCacheBoundedAndResultsEqual)
{
    const QString sample = QStringLiteral("Wiřž Ů");
    const auto measured = [&](const FontMetrics &metrics) {
        std::vector<double> values{double(metrics.ascent()), double(metrics.descent())};
        for (QChar ch : sample)
            values.push_back(metrics.exactCharWidth(ch.unicode()));
        return values;
    };
    // Built before the loop and kept alive through it, while newer names push its typeface out of
    // the cache.
    const FontMetrics held(QStringLiteral("DejaVu Sans"), plat::fsBold, false, 7200);
    const std::vector<double> first = measured(held);

    // Names as an RTF font table may bring them, each asked for once.
    for (int i = 0; i < 200; ++i) {
        const FontMetrics other(QStringLiteral("Face %1").arg(i), i % 4 == 0 ? plat::fsItalic : 0, false,
                                7200);
        ASSERT_GT(other.charWidth(u'x'), 0);
        ASSERT_LE(FontMetrics::cachedTypefaces(), FontMetrics::kCachedTypefaces);
    }
    // Exactly full, which holds only while the loop asks for at least kCachedTypefaces different
    // names.
    EXPECT_EQ(FontMetrics::cachedTypefaces(), FontMetrics::kCachedTypefaces);

    EXPECT_EQ(measured(held), first) << "a face in use outlives its place in the cache";
    // Neither the case of the name nor the underline may change a measure, so the values must be
    // equal to the last bit.
    EXPECT_EQ(
        measured(FontMetrics(QStringLiteral("dejavu sans"), plat::fsBold | plat::fsUnderline, false, 7200)),
        first)
        << "measured again after it left the cache";
}

} // namespace

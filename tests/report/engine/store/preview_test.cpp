// The preview's path through the store: a page selected, then drawn into the
// preview's printable area at a zoom.

#include "StoreTestSupport.h"
#include "report/engine/page/PageSetup.h"
#include "report/engine/page/Zoom.h"
#include "tests/platform/gfx/gfx_test_support.h"
#include "tests/report/engine/page/PageSetupGuard.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

// The page panel at `zoom`: white paper with the selected page in its printable area.
QImage previewAt(const TSestVystup &store, double zoom)
{
    const auto px = [zoom](int units) { return int(std::nearbyint(units * zoom)); };
    QImage panel(px(GetPageWidth()), px(GetPageHeight()), QImage::Format_RGB32);
    panel.fill(Qt::white);
    QPainter painter(&panel);
    const TPageSetup &setup = PageSetup();
    store.DrawPage(painter,
                   TRect{px(setup.MarginLeft), px(setup.MarginTop), px(setup.MarginLeft + GetPrintWidth()),
                         px(setup.MarginTop + GetPrintHeight())});
    return panel;
}

// The first dark pixel, row by row from the top.
QPoint frameCorner(const QImage &image)
{
    for (int y = 0; y < image.height() / 2; ++y)
        for (int x = 0; x < image.width() / 2; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return QPoint(x, y);
    return QPoint(-1, -1);
}

TEST(PreviewPath, SelectedPageIsDrawnInThePrintableAreaAtEachZoom)
{
    PageSetupGuard guard;
    StoreBuilder b;
    addEveryKindPage(b, 0);
    b.text(100, 100, QStringLiteral("Druha strana"), 1);
    for (const double zoom : {1.0, 0.5}) {
        SCOPED_TRACE(zoom);
        b.store.SelectPage(0);
        const QImage first = previewAt(b.store, zoom);
        EXPECT_EQ(frameCorner(first), QPoint(int(50 * zoom), int(70 * zoom)))
            << "the sheet's frame at the margins";
        b.store.SelectPage(1);
        const QImage second = previewAt(b.store, zoom);
        EXPECT_EQ(b.store.CurrentPage(), 1);
        EXPECT_NE(first, second);
        const QRect text = gfxtest::inkBounds(second);
        EXPECT_NEAR(text.left(), 150 * zoom, 3) << "the text of page 2, no frame";
        EXPECT_GT(text.top(), 170 * zoom);
    }
}

} // namespace

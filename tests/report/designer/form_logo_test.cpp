/*
 * Takes the single notice window through show, show again and hide, then through the guard,
 * reading the shared state with FormLogo(), which is null whenever nothing is shown and gives the
 * same window after a second show.
 */
#include "report/designer/TFormLogo.h"
#include "tests/report/engine/ui/UiTestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

TEST(FormLogo, ShowsOnceCentredAndPaintedUntilHidden)
{
    EXPECT_EQ(FormLogo(), nullptr);
    HideFormLogo(); // nothing shown: nothing happens
    ShowFormLogo();
    TFormLogo *notice = FormLogo();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->Painted());
    EXPECT_EQ(notice->size(), QSize(250, 96));
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    const QPoint offCentre = notice->geometry().center() - centre;
    // An even size such as 250 by 96 has no middle pixel and QRect::center() gives whole pixels,
    // so one pixel off still counts as centred.
    EXPECT_LE(std::abs(offCentre.x()), 1);
    EXPECT_LE(std::abs(offCentre.y()), 1);
    saveScreenshot(*notice, QStringLiteral("designer-notice"));
    // Both lines are painted: dark text pixels in the upper and the lower half of the text area.
    const QImage image = notice->grab().toImage();
    int upper = 0, lower = 0;
    for (int y = 10; y < 86; ++y)
        for (int x = 60; x < 240; ++x)
            (y < 48 ? upper : lower) += qGray(image.pixel(x, y)) < 80;
    EXPECT_GT(upper, 20);
    EXPECT_GT(lower, 20);

    ShowFormLogo();
    EXPECT_EQ(FormLogo(), notice);
    HideFormLogo();
    EXPECT_EQ(FormLogo(), nullptr);

    auto guard = ShowFormLogoUntilDestroyed();
    EXPECT_NE(FormLogo(), nullptr);
    guard.reset();
    EXPECT_EQ(FormLogo(), nullptr);
}

/*
 * Composes the start dialog's picture on a plain white bitmap and searches rectangles of it for
 * blue pixels, so the position of the texts is tested without comparing whole images. Further
 * tests follow the dialog's life from Show through Close to the deletion of the component, with
 * and without FreeOnClose and AutoZmiz. The last test checks that the register's own picture is
 * pale at three sample points where blue text has to be readable.
 */
#include "register/mainwindow/SplashPicture.h"
#include "register/mainwindow/VStartDlgPol.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace dunra
{
namespace
{

// Whether any pixel of the rectangle is clearly blue.
bool hasBlueInk(const QImage &image, const QRect &area)
{
    // The intersection keeps pixelColor inside the image. An area wholly outside it gives an empty
    // rectangle, whose bottom lies above its top, so the loops do not run and the answer is false.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // White has a blue part of 255 too, so red and green must also be low: (255, 255, 255)
            // fails on red, (0, 0, 255) passes. Pale edge pixels of smoothed letters do not count.
            if (pixel.blue() > 150 && pixel.red() < 120 && pixel.green() < 120)
                return true;
        }
    }
    return false;
}

QImage whitePicture()
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

TEST(StartDialog, TextsRightAlignedTwentyPixelsFromTheEdge)
{
    TStartDialogPol dialog;
    dialog.setBitmap(whitePicture());
    dialog.setText1("Evidence");
    dialog.setText1Position(0, 200);
    dialog.setText2("evidence přihlášek žadatelů");
    dialog.setText2Position(0, 245);
    const QImage picture = dialog.composedPicture();
    // The picture is 400 wide, so a margin of 20 ends the text at x = 380. This area covers x from
    // 200 to 379, and the text's top is at y = 200.
    EXPECT_TRUE(hasBlueInk(picture, QRect(200, 200, 180, 45)));
    EXPECT_TRUE(hasBlueInk(picture, QRect(100, 245, 280, 30)));
    EXPECT_FALSE(hasBlueInk(picture, QRect(382, 0, 18, 300))) << "a margin of 20 pixels";
    EXPECT_FALSE(hasBlueInk(picture, QRect(0, 0, 400, 195))) << "nothing above the title";
    EXPECT_FALSE(hasBlueInk(picture, QRect(0, 0, 90, 300))) << "texts of this length stay right";
}

TEST(StartDialog, TextWiderThanThePictureIsCutOffOnTheLeft)
{
    TStartDialogPol dialog;
    dialog.setBitmap(whitePicture());
    // Sixty wide letters need more than 400 pixels. The right end stays at the margin, so the
    // surplus runs out past x = 0 and ink must reach the first three columns.
    dialog.setText2(QString(60, u'W'));
    dialog.setText2Position(0, 100);
    const QImage picture = dialog.composedPicture();
    EXPECT_TRUE(hasBlueInk(picture, QRect(0, 100, 3, 30)));
    EXPECT_FALSE(hasBlueInk(picture, QRect(382, 0, 18, 300)));
}

TEST(StartDialog, VersionInTheTopLeftCornerOnlyWhenAsked)
{
    EXPECT_EQ(startDialogVersionText(), "Verze5.0.1.0");
    TStartDialogPol dialog;
    dialog.setBitmap(whitePicture());
    // No text is set and the version is off, so the picture must be free of blue. The ink found
    // after setVypisverze(true) is therefore the version's.
    EXPECT_FALSE(hasBlueInk(dialog.composedPicture(), QRect(0, 0, 400, 300)));
    dialog.setVypisverze(true);
    const QImage picture = dialog.composedPicture();
    EXPECT_TRUE(hasBlueInk(picture, QRect(12, 10, 60, 12)));
    EXPECT_FALSE(hasBlueInk(picture, QRect(0, 0, 11, 300)));
}

TEST(StartDialog, ComponentKeepsItsOwnCopyOfThePicture)
{
    QImage picture = whitePicture();
    TStartDialogPol dialog;
    dialog.setBitmap(picture);
    // QImage shares its pixels between copies until one of them is changed. Filling the caller's
    // image must leave the dialog's picture white.
    picture.fill(Qt::blue);
    EXPECT_EQ(dialog.bitmap().pixelColor(0, 0), QColor(Qt::white));
}

TEST(StartDialog, CloseCallsOnCloseAndFreesTheComponent)
{
    QObject owner;
    // The QPointer turns null when the component is destroyed, which lets the test see the
    // deletion without touching freed memory.
    QPointer<TStartDialogPol> dialog = new TStartDialogPol(&owner);
    dialog->setBitmap(whitePicture());
    dialog->setRamecek(TStartDialogPol::TBevelStyle::Lowered);
    int closes = 0;
    dialog->setOnClose([&](TStartDialogPol &sender) {
        EXPECT_NE(sender.window(), nullptr) << "called before the window goes";
        ++closes;
    });
    dialog->Show();
    ASSERT_NE(dialog->window(), nullptr);
    EXPECT_TRUE(dialog->window()->isVisible());
    EXPECT_EQ(dialog->window()->size(), QSize(404, 304)) << "a frame adds 4 pixels each way";
    dialog->Close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(dialog->window(), nullptr);
    // The component outlives Close, as its window() is still read above. The deletion is a queued
    // event, and as no event loop runs here, the test delivers it by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(owner.children().isEmpty());
}

TEST(StartDialog, WithoutFreeOnCloseTheComponentStays)
{
    QObject owner;
    QPointer<TStartDialogPol> dialog = new TStartDialogPol(&owner);
    dialog->setBitmap(whitePicture());
    // The queued deletions are delivered below just as in the test before, so a pointer that is
    // still set shows that Close queued none. The owner frees the component at the end.
    dialog->setFreeOnClose(false);
    dialog->Show();
    EXPECT_EQ(dialog->window()->size(), QSize(400, 300));
    dialog->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->window(), nullptr);
}

// With AutoZmiz the window goes by itself once events are processed; Close does nothing.
TEST(StartDialog, AutoZmizClosesWhenTheProgramIsReady)
{
    TStartDialogPol dialog;
    dialog.setBitmap(whitePicture());
    dialog.setAutoZmiz(true);
    // The component lives on the stack here, so it must not delete itself when its window closes.
    dialog.setFreeOnClose(false);
    int closes = 0;
    dialog.setOnClose([&](TStartDialogPol &) { ++closes; });
    dialog.Show();
    // This Close comes before any event is processed and must leave the window open and the
    // handler uncalled. The processEvents below is what brings the one call of the handler.
    dialog.Close();
    EXPECT_EQ(closes, 0);
    ASSERT_NE(dialog.window(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(dialog.window(), nullptr);
}

TEST(SplashPicture, LeavesTheTextAreaPale)
{
    const QImage picture = registerSplashPicture();
    EXPECT_EQ(picture.size(), QSize(480, 300));
    // Blue text must read well where the register puts it.
    for (const QPoint point : {QPoint(300, 215), QPoint(420, 230), QPoint(200, 260)})
        EXPECT_GT(picture.pixelColor(point).lightness(), 190) << point.x() << "," << point.y();
}

} // namespace
} // namespace dunra

/*
 * Draws through a TMirelCanvas into a plat::Recording and checks either the recorded operations or
 * the page replayed as an image. The text tests pin down that font sizes follow the resolution
 * given to the canvas, not the one the font carries. The picture tests cover when waiting events
 * may run during drawing and what an unreadable picture leaves in the recording.
 */
#include "platform/gfx/RecordingPlayer.h"
#include "report/engine/page/Pictures.h"
#include "report/engine/page/TMirelCanvas.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRawFont>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// Multiplying before dividing keeps the whole-number sizes exact: 4956 units at 100 dpi give 826
// pixels.
QImage replayAt(const plat::Recording &page, int dpi)
{
    // The recording is 1/600 inch per unit.
    QImage image(page.width() * dpi / 600, page.height() * dpi / 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::playRecording(painter, QRectF(image.rect()), page);
    return image;
}

// Measures from the first dark row to the last inclusive, so gaps between them count as height. An
// image without ink gives 0.
int inkRows(const QImage &image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

// A 10-point text on a page drawn at six units per 1/100 inch (font scale 6) comes
// out 10 points high at any replay resolution: the canvas pins the font to 100 dpi.
TEST(TMirelCanvas, TenPointTextIsTenPointsHighAtEveryResolution)
{
    plat::Recording page(826 * 6, 300 * 6);
    {
        // The block ends the canvas before the recording is replayed.
        TMirelCanvas canvas(page, 0, 100);
        canvas.font().name = QStringLiteral("DejaVu Sans");
        // 60 points at 100 dpi are 83.3 units, and at 600 units per inch that is 0.139 inch, or 10
        // points.
        canvas.font().size = 10 * 6;
        canvas.textOut(600, 1200, u"HHHH");
    }
    QRawFont reference = QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans")));
    // H is as tall as the font's capital height, so the expected ink is this share of the em.
    const double capPerEm = reference.capHeight() / reference.pixelSize();
    for (int dpi : {100, 600}) {
        const double em = 10.0 * dpi / 72.0; // 10 points in device pixels
        const int height = inkRows(replayAt(page, dpi));
        EXPECT_NEAR(height, capPerEm * em, 1.0 + em * 0.01) << dpi << " dpi";
    }
}

TEST(TMirelCanvas, FontResolutionStaysFixedWhateverTheFontSays)
{
    plat::Recording page(1000, 1000);
    TMirelCanvas canvas(page, 0, 100);
    EXPECT_EQ(canvas.font().pixelsPerInch, 100);
    canvas.font().pixelsPerInch = 96;
    canvas.font().size = 72;
    canvas.textOut(0, 500, u"x");
    EXPECT_EQ(canvas.font().pixelsPerInch, 100) << "drawing fixes the resolution first";
    EXPECT_EQ(canvas.font().size, 72);
    ASSERT_EQ(page.fonts().size(), 1u);
    // 72 points at the fixed 100 per inch make 100 units; the 96 set above would have given 96.
    EXPECT_EQ(page.fonts().front().height, 100);

    // A paint box at 150 %: 100 x 1.5 pixels per inch.
    plat::Recording box(100, 100);
    TMirelCanvas zoomed(box, 0, 150);
    zoomed.font().size = 12;
    // 12 points at 150 per inch are 25 pixels.
    EXPECT_EQ(zoomed.fontMetrics().height(), 25);
}

TEST(TMirelCanvas, DrawPictureLetsEventsRunOnlyOutsidePaintEvents)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (auto events :
         {plat::RecordingCanvas::EventProcessing::Allowed, plat::RecordingCanvas::EventProcessing::Never}) {
        plat::Recording page(100, 100);
        TMirelCanvas canvas(page, 0, 100, events);
        bool ran = false;
        // A zero timer fires only when events are processed, so ran tells whether DrawPicture did
        // that. The lambda refers to this round's ran, so the timer must be used up before the
        // round ends.
        QTimer::singleShot(0, [&ran] { ran = true; });
        DrawPicture(canvas, TRect{10, 10, 50, 50}, picture);
        EXPECT_EQ(ran, events == plat::RecordingCanvas::EventProcessing::Allowed);
        ASSERT_EQ(page.images().size(), 1u);
        EXPECT_EQ(page.operations().back().kind, plat::OpKind::Image);
        QCoreApplication::processEvents(); // leaves no timer behind
    }
}

TEST(TMirelCanvas, DrawPictureOfAnUnreadablePictureDrawsNothing)
{
    QImage corrupt;
    // The signature is valid but the data after it is not, so loading fails and the image stays
    // null.
    EXPECT_FALSE(corrupt.loadFromData(QByteArray("\x89PNG\r\n\x1a\nnot really a picture")));
    plat::Recording page(100, 100);
    TMirelCanvas canvas(page, 0, 100);
    DrawPicture(canvas, TRect{0, 0, 100, 100}, corrupt);
    EXPECT_EQ(page.operationCount(), 0u);
}

} // namespace

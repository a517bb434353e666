/*
 * Renders a picture or barcode element off-screen for use beside an HTML page. Each function
 * records the drawing on a canvas, lets that canvas go out of scope, and only then plays the
 * recording onto a white image. Pictures are recorded at element size, while barcodes are recorded
 * enlarged and reduced afterwards to pure black and white.
 */
#include "report/engine/store/HtmlBitmaps.h"

#include "platform/gfx/Recording.h"
#include "platform/gfx/RecordingPlayer.h"
#include "report/engine/page/Pictures.h"
#include "report/engine/page/TMirelCanvas.h"
#include "report/engine/store/DrawElement.h"
#include "report/engine/store/TSestVystup.h"
#include "report/engine/template/TSiReportElement.h"

#include <QPainter>
#include <cstdint>

namespace
{

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The recording played one to one onto a white image of its size; a null image
// when that would exceed 64 million pixels and not fit in memory.
QImage played(const plat::Recording &recording)
{
    constexpr std::int64_t kMaxPixels = std::int64_t(1) << 26;
    // One side is widened to 64 bits before multiplying, so two large sides cannot overflow int.
    // At four bytes a pixel the limit of 2^26 pixels means 256 MiB.
    if (std::int64_t(recording.width()) * recording.height() > kMaxPixels)
        return QImage();
    QImage image = whiteImage(recording.width(), recording.height());
    QPainter painter(&image);
    plat::playRecording(painter, QRectF(0, 0, recording.width(), recording.height()), recording);
    return image;
}

bool isDark(QRgb pixel)
{
    // Splits the grey range 0..255 in the middle: 127 is dark, 128 is not.
    return qGray(pixel) < 128;
}

} // namespace

QImage HtmlPictureBitmap(const TVystPrvek &element, const QImage &picture)
{
    const TSiReportElement &e = *element.Element;
    plat::Recording recording(element.Width, element.Height);
    {
        TMirelCanvas canvas(recording, 0, 100, plat::RecordingCanvas::EventProcessing::Never);
        TRect fitted{0, 0, element.Width, element.Height};
        const int align = e.Kind == TSiReportElement::kFieldValue ? e.Alignment : int(paLeft);
        FitPictureRect(fitted, e.Option4(), e.Option5(), 1, 1, align, picture);
        DrawPicture(canvas, fitted, picture);
    }
    return played(recording);
}

QImage HtmlBarcodeBitmap(const TVystPrvek &element)
{
    constexpr int scale = TSestVystup::kRenderScale;
    plat::Recording recording(element.Width * scale, element.Height * scale);
    {
        TMirelCanvas canvas(recording, 0, 100, plat::RecordingCanvas::EventProcessing::Never);
        // The negative offsets bring the element's corner to 0, 0 of the recording. Line height
        // and character width can be 0 because the barcode branch of DrawElement does not read
        // them.
        DrawElement(element, canvas, -element.Left, -element.Top, scale, scale, scale, 0, 0);
    }
    const QImage large = played(recording);
    // Must come before the reduction, since a null image has no scan lines to read.
    if (large.isNull())
        return large;
    QImage small = whiteImage(element.Width, element.Height);
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            bool dark = false;
            // At a scale of 6, target pixel (2, 1) covers columns 12..17 and rows 6..11 of the
            // large image; both loops stop at the first dark pixel.
            for (int dy = 0; dy < scale && !dark; ++dy) {
                // Reading a row as QRgb values relies on the 32-bit format that whiteImage
                // chooses.
                const QRgb *row = reinterpret_cast<const QRgb *>(large.constScanLine(y * scale + dy));
                for (int dx = 0; dx < scale && !dark; ++dx)
                    dark = isDark(row[x * scale + dx]);
            }
            if (dark)
                small.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    return small;
}

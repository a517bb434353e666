/*
 * Places and paints a picture in two separate steps: FitPictureRect changes the caller's rectangle
 * in place, and DrawPicture stretches the image into whatever rectangle it is given.
 */
#include "report/engine/page/Pictures.h"

#include "platform/gfx/RecordingCanvas.h"

#include <QCoreApplication>
#include <cmath>

namespace
{

// Places a run of `length` on the span [start, end) by the alignment.
void alignSpan(int &start, int &end, int length, int align)
{
    if (align == paRight) {
        start = end - length;
    } else if (align == paCentre) {
        // A length of 40 on 0-100 gives 30-70; a length of 140 overhangs both ends, -20 to 120.
        start = (start + end - length) / 2; // C++ division truncates toward zero
        end = start + length;
    } else {
        end = start + length;
    }
}

void processPendingEvents(const plat::RecordingCanvas &canvas)
{
    // Handling events inside a paint event could start another paint, so the canvas decides;
    // without an application object there is nothing to process.
    if (canvas.allowsEventProcessing() && QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

void FitPictureRect(TRect &rect, bool stretch, bool keepAspect, float scaleX, float scaleY, int align,
                    const QImage &picture)
{
    const int w = int(std::nearbyint(picture.width() * double(scaleX)));
    const int h = int(std::nearbyint(picture.height() * double(scaleY)));
    if (!stretch) {
        rect.Bottom = rect.Top + h;
        alignSpan(rect.Left, rect.Right, w, align);
        return;
    }
    if (!keepAspect)
        return;
    const int rectWidth = rect.Width();
    const int rectHeight = rect.Height();
    if (rectWidth == 0 || rectHeight == 0 || w == 0 || h == 0)
        return;
    // The tighter side decides. In a 100 x 100 rectangle, a 50 x 200 picture becomes 25 wide and
    // is aligned; a 200 x 50 one becomes 25 high and stays at the top.
    if (double(h) / rectHeight > double(w) / rectWidth)
        alignSpan(rect.Left, rect.Right, rectHeight * w / h, align);
    else
        rect.Bottom = rect.Top + rectWidth * h / w;
}

void DrawPicture(plat::RecordingCanvas &canvas, const TRect &rect, const QImage &picture)
{
    processPendingEvents(canvas);
    if (!picture.isNull())
        canvas.stretchDraw(rect.toQRect(), picture);
    processPendingEvents(canvas);
}

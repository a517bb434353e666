#pragma once
// Fitting a picture into an element's rectangle and drawing it there.

#include "report/engine/page/TRect.h"

#include <QImage>

namespace plat
{
class RecordingCanvas;
}

// Alignment of a picture in its rectangle.
enum PictureAlign : int { paLeft = 0, paRight = 1, paCentre = 2 };

// Where `picture` is drawn inside `rect` (in the rectangle's units; the picture's
// pixels times the scales): its natural size, the whole rectangle when stretched, or
// the largest part of the rectangle with the picture's proportions.
void FitPictureRect(TRect &rect, bool stretch, bool keepAspect, float scaleX, float scaleY, int align,
                    const QImage &picture);
// Stretches the picture into `rect`. A missing or unreadable picture draws nothing.
// Pending window events run before and after, unless the canvas is painted inside a
// paint event.
void DrawPicture(plat::RecordingCanvas &canvas, const TRect &rect, const QImage &picture);
